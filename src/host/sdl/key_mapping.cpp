#include "host/sdl/key_mapping.h"

#include <array>
#include <cstdint>

namespace host {
namespace {

struct KeyCodes {
    std::uint8_t scan_code;
    char plain;    // 0 when the key gives no character
    char shifted;
};

constexpr KeyCodes NO_KEY{0, 0, 0};

// Keys that type characters, by SDL scancode (USB usage order).
KeyCodes main_block_key(SDL_Scancode scancode)
{
    static constexpr std::array<std::uint8_t, 26> LETTER_SCAN_CODES = {
        0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        const int letter = scancode - SDL_SCANCODE_A;
        return {LETTER_SCAN_CODES[static_cast<std::size_t>(letter)], static_cast<char>('a' + letter),
                static_cast<char>('A' + letter)};
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        static constexpr char DIGITS[] = "1234567890";
        static constexpr char SHIFTED_DIGITS[] = "!@#$%^&*()";
        const int key = scancode - SDL_SCANCODE_1;
        return {static_cast<std::uint8_t>(0x02 + key), DIGITS[key], SHIFTED_DIGITS[key]};
    }
    switch (scancode) {
    case SDL_SCANCODE_RETURN: return {0x1C, '\r', '\r'};
    case SDL_SCANCODE_ESCAPE: return {0x01, 0x1B, 0x1B};
    case SDL_SCANCODE_BACKSPACE: return {0x0E, 0x08, 0x08};
    case SDL_SCANCODE_TAB: return {0x0F, '\t', 0};
    case SDL_SCANCODE_SPACE: return {0x39, ' ', ' '};
    case SDL_SCANCODE_MINUS: return {0x0C, '-', '_'};
    case SDL_SCANCODE_EQUALS: return {0x0D, '=', '+'};
    case SDL_SCANCODE_LEFTBRACKET: return {0x1A, '[', '{'};
    case SDL_SCANCODE_RIGHTBRACKET: return {0x1B, ']', '}'};
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH: return {0x2B, '\\', '|'};
    case SDL_SCANCODE_SEMICOLON: return {0x27, ';', ':'};
    case SDL_SCANCODE_APOSTROPHE: return {0x28, '\'', '"'};
    case SDL_SCANCODE_GRAVE: return {0x29, '`', '~'};
    case SDL_SCANCODE_COMMA: return {0x33, ',', '<'};
    case SDL_SCANCODE_PERIOD: return {0x34, '.', '>'};
    case SDL_SCANCODE_SLASH: return {0x35, '/', '?'};
    case SDL_SCANCODE_NONUSBACKSLASH: return {0x56, '\\', '|'};
    case SDL_SCANCODE_KP_DIVIDE: return {0x35, '/', '/'};
    case SDL_SCANCODE_KP_MULTIPLY: return {0x37, '*', '*'};
    case SDL_SCANCODE_KP_MINUS: return {0x4A, '-', '-'};
    case SDL_SCANCODE_KP_PLUS: return {0x4E, '+', '+'};
    case SDL_SCANCODE_KP_ENTER: return {0x1C, '\r', '\r'};
    default: return NO_KEY;
    }
}

// Cursor-block keys, and the keypad's digits when Num Lock is off.
std::uint8_t cursor_key_scan_code(SDL_Scancode scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_INSERT: return 0x52;
    case SDL_SCANCODE_DELETE: return 0x53;
    case SDL_SCANCODE_HOME: return 0x47;
    case SDL_SCANCODE_END: return 0x4F;
    case SDL_SCANCODE_PAGEUP: return 0x49;
    case SDL_SCANCODE_PAGEDOWN: return 0x51;
    case SDL_SCANCODE_UP: return 0x48;
    case SDL_SCANCODE_DOWN: return 0x50;
    case SDL_SCANCODE_LEFT: return 0x4B;
    case SDL_SCANCODE_RIGHT: return 0x4D;
    default: return 0;
    }
}

// The keypad's 1-9, 0 and the decimal point by SDL scancode order, with the
// scan codes of the keys they share with the cursor block.
constexpr std::array<std::uint8_t, 11> KEYPAD_SCAN_CODES = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D,
                                                            0x47, 0x48, 0x49, 0x52, 0x53};
constexpr char KEYPAD_CHARACTERS[] = "1234567890.";

std::optional<pc::BiosKey> function_key(SDL_Scancode scancode, Uint16 modifiers)
{
    if (scancode < SDL_SCANCODE_F1 || scancode > SDL_SCANCODE_F12) {
        return std::nullopt;
    }
    const int number = scancode - SDL_SCANCODE_F1 + 1;
    // The BIOS gives each shift state of F1-F10 its own run of scan codes,
    // and F11/F12 theirs at 0x85.
    const int state = (modifiers & KMOD_ALT) != 0    ? 3
                      : (modifiers & KMOD_CTRL) != 0 ? 2
                      : (modifiers & KMOD_SHIFT) != 0 ? 1
                                                      : 0;
    static constexpr std::array<int, 4> F1_BASES = {0x3B, 0x54, 0x5E, 0x68};
    const int scan_code = number <= 10 ? F1_BASES[static_cast<std::size_t>(state)] + number - 1
                                       : 0x85 + state * 2 + number - 11;
    return pc::BiosKey{static_cast<std::uint8_t>(scan_code), 0};
}

std::optional<pc::BiosKey> control_key(const KeyCodes& codes)
{
    if (codes.plain >= 'a' && codes.plain <= 'z') {
        return pc::BiosKey{codes.scan_code, static_cast<std::uint8_t>(codes.plain - 'a' + 1)};
    }
    switch (codes.plain) {
    case '\r': return pc::BiosKey{codes.scan_code, '\n'};
    case 0x08: return pc::BiosKey{codes.scan_code, 0x7F};
    case 0x1B: return pc::BiosKey{codes.scan_code, 0x1B};
    case ' ': return pc::BiosKey{codes.scan_code, ' '};
    case '[': return pc::BiosKey{codes.scan_code, 0x1B};
    case '\\': return pc::BiosKey{codes.scan_code, 0x1C};
    case ']': return pc::BiosKey{codes.scan_code, 0x1D};
    case '-': return pc::BiosKey{codes.scan_code, 0x1F};
    default: return std::nullopt;  // the BIOS drops the other Ctrl combinations
    }
}

}  // namespace

std::optional<pc::BiosKey> bios_key_for(SDL_Scancode scancode, Uint16 modifiers)
{
    if (const auto key = function_key(scancode, modifiers)) {
        return key;
    }
    if (const std::uint8_t scan_code = cursor_key_scan_code(scancode); scan_code != 0) {
        return pc::BiosKey{scan_code, 0};
    }
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD) {
        const auto index = static_cast<std::size_t>(scancode - SDL_SCANCODE_KP_1);
        const bool digits = ((modifiers & KMOD_NUM) != 0) != ((modifiers & KMOD_SHIFT) != 0);
        if (!digits && scancode == SDL_SCANCODE_KP_5) {
            return std::nullopt;
        }
        return pc::BiosKey{KEYPAD_SCAN_CODES[index],
                           digits ? static_cast<std::uint8_t>(KEYPAD_CHARACTERS[index]) : std::uint8_t{0}};
    }
    const KeyCodes codes = main_block_key(scancode);
    if (codes.scan_code == 0) {
        return std::nullopt;
    }
    if ((modifiers & KMOD_ALT) != 0) {
        // Alt with a top-row digit has scan codes of its own from 0x78.
        const bool top_row_digit = scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0;
        const int scan_code = top_row_digit ? 0x78 + (scancode - SDL_SCANCODE_1) : codes.scan_code;
        return pc::BiosKey{static_cast<std::uint8_t>(scan_code), 0};
    }
    if ((modifiers & KMOD_CTRL) != 0) {
        return control_key(codes);
    }
    bool shifted = (modifiers & KMOD_SHIFT) != 0;
    if ((modifiers & KMOD_CAPS) != 0 && codes.plain >= 'a' && codes.plain <= 'z') {
        shifted = !shifted;
    }
    return pc::BiosKey{codes.scan_code, static_cast<std::uint8_t>(shifted ? codes.shifted : codes.plain)};
}

namespace {

bool with_ctrl(const SDL_Keysym& key, SDL_Scancode scancode)
{
    return key.scancode == scancode && (key.mod & KMOD_CTRL) != 0;
}

}  // namespace

bool is_full_screen_toggle(const SDL_Keysym& key)
{
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (key.mod & KMOD_ALT) != 0;
}

bool is_screenshot(const SDL_Keysym& key)
{
    return with_ctrl(key, SDL_SCANCODE_F5);
}

bool is_pause_toggle(const SDL_Keysym& key)
{
    return key.scancode == SDL_SCANCODE_PAUSE || with_ctrl(key, SDL_SCANCODE_F9);
}

bool is_frame_step(const SDL_Keysym& key)
{
    return with_ctrl(key, SDL_SCANCODE_F10);
}

bool is_inspector_toggle(const SDL_Keysym& key)
{
    return with_ctrl(key, SDL_SCANCODE_F12);
}

}  // namespace host
