#include "host/run/key_map.h"

#include <array>
#include <cstdint>

namespace host::run {
namespace {

// Usages of the keyboard page (HID usage tables, 0x07) that the map names.
constexpr int LETTER_A = 0x04;
constexpr int LETTER_Z = 0x1D;
constexpr int DIGIT_1 = 0x1E;
constexpr int DIGIT_0 = 0x27;
constexpr int ENTER = 0x28;
constexpr int ESCAPE = 0x29;
constexpr int BACKSPACE = 0x2A;
constexpr int TAB = 0x2B;
constexpr int SPACE = 0x2C;
constexpr int MINUS = 0x2D;
constexpr int EQUALS = 0x2E;
constexpr int LEFT_BRACKET = 0x2F;
constexpr int RIGHT_BRACKET = 0x30;
constexpr int BACKSLASH = 0x31;
constexpr int NON_US_HASH = 0x32;
constexpr int SEMICOLON = 0x33;
constexpr int APOSTROPHE = 0x34;
constexpr int GRAVE = 0x35;
constexpr int COMMA = 0x36;
constexpr int PERIOD = 0x37;
constexpr int SLASH = 0x38;
constexpr int F1 = 0x3A;
constexpr int F12 = 0x45;
constexpr int INSERT = 0x49;
constexpr int HOME = 0x4A;
constexpr int PAGE_UP = 0x4B;
constexpr int DELETE = 0x4C;
constexpr int END = 0x4D;
constexpr int PAGE_DOWN = 0x4E;
constexpr int RIGHT = 0x4F;
constexpr int LEFT = 0x50;
constexpr int DOWN = 0x51;
constexpr int UP = 0x52;
constexpr int KEYPAD_DIVIDE = 0x54;
constexpr int KEYPAD_MULTIPLY = 0x55;
constexpr int KEYPAD_MINUS = 0x56;
constexpr int KEYPAD_PLUS = 0x57;
constexpr int KEYPAD_ENTER = 0x58;
constexpr int KEYPAD_1 = 0x59;
constexpr int KEYPAD_5 = 0x5D;
constexpr int KEYPAD_PERIOD = 0x63;
constexpr int NON_US_BACKSLASH = 0x64;

struct KeyCodes {
    std::uint8_t scan_code;
    char plain;    // 0 when the key gives no character
    char shifted;
};

constexpr KeyCodes NO_KEY{0, 0, 0};

// Keys that type characters, by usage.
KeyCodes main_block_key(int usage)
{
    static constexpr std::array<std::uint8_t, 26> LETTER_SCAN_CODES = {
        0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (usage >= LETTER_A && usage <= LETTER_Z) {
        const int letter = usage - LETTER_A;
        return {LETTER_SCAN_CODES[static_cast<std::size_t>(letter)], static_cast<char>('a' + letter),
                static_cast<char>('A' + letter)};
    }
    if (usage >= DIGIT_1 && usage <= DIGIT_0) {
        static constexpr char DIGITS[] = "1234567890";
        static constexpr char SHIFTED_DIGITS[] = "!@#$%^&*()";
        const int key = usage - DIGIT_1;
        return {static_cast<std::uint8_t>(0x02 + key), DIGITS[key], SHIFTED_DIGITS[key]};
    }
    switch (usage) {
    case ENTER: return {0x1C, '\r', '\r'};
    case ESCAPE: return {0x01, 0x1B, 0x1B};
    case BACKSPACE: return {0x0E, 0x08, 0x08};
    case TAB: return {0x0F, '\t', 0};
    case SPACE: return {0x39, ' ', ' '};
    case MINUS: return {0x0C, '-', '_'};
    case EQUALS: return {0x0D, '=', '+'};
    case LEFT_BRACKET: return {0x1A, '[', '{'};
    case RIGHT_BRACKET: return {0x1B, ']', '}'};
    case BACKSLASH:
    case NON_US_HASH: return {0x2B, '\\', '|'};
    case SEMICOLON: return {0x27, ';', ':'};
    case APOSTROPHE: return {0x28, '\'', '"'};
    case GRAVE: return {0x29, '`', '~'};
    case COMMA: return {0x33, ',', '<'};
    case PERIOD: return {0x34, '.', '>'};
    case SLASH: return {0x35, '/', '?'};
    case NON_US_BACKSLASH: return {0x56, '\\', '|'};
    case KEYPAD_DIVIDE: return {0x35, '/', '/'};
    case KEYPAD_MULTIPLY: return {0x37, '*', '*'};
    case KEYPAD_MINUS: return {0x4A, '-', '-'};
    case KEYPAD_PLUS: return {0x4E, '+', '+'};
    case KEYPAD_ENTER: return {0x1C, '\r', '\r'};
    default: return NO_KEY;
    }
}

// Cursor-block keys, and the keypad's digits when Num Lock is off.
std::uint8_t cursor_key_scan_code(int usage)
{
    switch (usage) {
    case INSERT: return 0x52;
    case DELETE: return 0x53;
    case HOME: return 0x47;
    case END: return 0x4F;
    case PAGE_UP: return 0x49;
    case PAGE_DOWN: return 0x51;
    case UP: return 0x48;
    case DOWN: return 0x50;
    case LEFT: return 0x4B;
    case RIGHT: return 0x4D;
    default: return 0;
    }
}

// The keypad's 1-9, 0 and the decimal point in usage order, with the
// scan codes of the keys they share with the cursor block.
constexpr std::array<std::uint8_t, 11> KEYPAD_SCAN_CODES = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D,
                                                            0x47, 0x48, 0x49, 0x52, 0x53};
constexpr char KEYPAD_CHARACTERS[] = "1234567890.";

std::optional<pc::BiosKey> function_key(int usage, unsigned modifiers)
{
    if (usage < F1 || usage > F12) {
        return std::nullopt;
    }
    const int number = usage - F1 + 1;
    // The BIOS gives each shift state of F1-F10 its own run of scan codes,
    // and F11/F12 theirs at 0x85.
    const int state = (modifiers & MODIFIER_ALT) != 0    ? 3
                      : (modifiers & MODIFIER_CTRL) != 0 ? 2
                      : (modifiers & MODIFIER_SHIFT) != 0 ? 1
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

std::optional<pc::BiosKey> bios_key_for(const HostKey& key)
{
    const int usage = key.usage;
    const unsigned modifiers = key.modifiers;
    if (const auto function = function_key(usage, modifiers)) {
        return function;
    }
    if (const std::uint8_t scan_code = cursor_key_scan_code(usage); scan_code != 0) {
        return pc::BiosKey{scan_code, 0};
    }
    if (usage >= KEYPAD_1 && usage <= KEYPAD_PERIOD) {
        const auto index = static_cast<std::size_t>(usage - KEYPAD_1);
        const bool digits = ((modifiers & MODIFIER_NUM_LOCK) != 0) != ((modifiers & MODIFIER_SHIFT) != 0);
        if (!digits && usage == KEYPAD_5) {
            return std::nullopt;
        }
        return pc::BiosKey{KEYPAD_SCAN_CODES[index],
                           digits ? static_cast<std::uint8_t>(KEYPAD_CHARACTERS[index]) : std::uint8_t{0}};
    }
    const KeyCodes codes = main_block_key(usage);
    if (codes.scan_code == 0) {
        return std::nullopt;
    }
    if ((modifiers & MODIFIER_ALT) != 0) {
        // Alt with a top-row digit has scan codes of its own from 0x78.
        const bool top_row_digit = usage >= DIGIT_1 && usage <= DIGIT_0;
        const int scan_code = top_row_digit ? 0x78 + (usage - DIGIT_1) : codes.scan_code;
        return pc::BiosKey{static_cast<std::uint8_t>(scan_code), 0};
    }
    if ((modifiers & MODIFIER_CTRL) != 0) {
        return control_key(codes);
    }
    bool shifted = (modifiers & MODIFIER_SHIFT) != 0;
    if ((modifiers & MODIFIER_CAPS_LOCK) != 0 && codes.plain >= 'a' && codes.plain <= 'z') {
        shifted = !shifted;
    }
    return pc::BiosKey{codes.scan_code, static_cast<std::uint8_t>(shifted ? codes.shifted : codes.plain)};
}

}  // namespace host::run
