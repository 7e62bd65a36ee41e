#include "host/sdl/key_mapping.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace host {
namespace {

struct KeyCase {
    SDL_Scancode scancode;
    Uint16 modifiers;
    std::optional<pc::BiosKey> expected;
};

TEST(KeyMapping, GivesScanCodeSet1AndTheBiosCharacter)
{
    const std::vector<KeyCase> cases = {
        {SDL_SCANCODE_A, KMOD_NONE, pc::BiosKey{0x1E, 'a'}},
        {SDL_SCANCODE_A, KMOD_LSHIFT, pc::BiosKey{0x1E, 'A'}},
        {SDL_SCANCODE_A, KMOD_CAPS, pc::BiosKey{0x1E, 'A'}},
        {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, pc::BiosKey{0x1E, 'a'}},
        {SDL_SCANCODE_Q, KMOD_NONE, pc::BiosKey{0x10, 'q'}},
        {SDL_SCANCODE_Z, KMOD_NONE, pc::BiosKey{0x2C, 'z'}},
        {SDL_SCANCODE_C, KMOD_LCTRL, pc::BiosKey{0x2E, 0x03}},
        {SDL_SCANCODE_X, KMOD_LALT, pc::BiosKey{0x2D, 0}},
        {SDL_SCANCODE_1, KMOD_NONE, pc::BiosKey{0x02, '1'}},
        {SDL_SCANCODE_1, KMOD_LSHIFT, pc::BiosKey{0x02, '!'}},
        {SDL_SCANCODE_0, KMOD_NONE, pc::BiosKey{0x0B, '0'}},
        {SDL_SCANCODE_2, KMOD_RALT, pc::BiosKey{0x79, 0}},
        {SDL_SCANCODE_CAPSLOCK, KMOD_NONE, std::nullopt},
        {SDL_SCANCODE_RETURN, KMOD_NONE, pc::BiosKey{0x1C, 0x0D}},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, pc::BiosKey{0x1C, 0x0D}},
        {SDL_SCANCODE_SPACE, KMOD_NONE, pc::BiosKey{0x39, ' '}},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, pc::BiosKey{0x01, 0x1B}},
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, pc::BiosKey{0x0E, 0x08}},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, pc::BiosKey{0x0F, 0}},
        {SDL_SCANCODE_SLASH, KMOD_LSHIFT, pc::BiosKey{0x35, '?'}},
        {SDL_SCANCODE_GRAVE, KMOD_NONE, pc::BiosKey{0x29, '`'}},
        {SDL_SCANCODE_F1, KMOD_NONE, pc::BiosKey{0x3B, 0}},
        {SDL_SCANCODE_F10, KMOD_NONE, pc::BiosKey{0x44, 0}},
        {SDL_SCANCODE_F1, KMOD_LSHIFT, pc::BiosKey{0x54, 0}},
        {SDL_SCANCODE_F1, KMOD_LCTRL, pc::BiosKey{0x5E, 0}},
        {SDL_SCANCODE_F10, KMOD_LALT, pc::BiosKey{0x71, 0}},
        {SDL_SCANCODE_F11, KMOD_NONE, pc::BiosKey{0x85, 0}},
        {SDL_SCANCODE_F12, KMOD_LALT, pc::BiosKey{0x8C, 0}},
        {SDL_SCANCODE_UP, KMOD_NONE, pc::BiosKey{0x48, 0}},
        {SDL_SCANCODE_LEFT, KMOD_LSHIFT, pc::BiosKey{0x4B, 0}},
        {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, pc::BiosKey{0x51, 0}},
        {SDL_SCANCODE_DELETE, KMOD_NONE, pc::BiosKey{0x53, 0}},
        {SDL_SCANCODE_KP_8, KMOD_NUM, pc::BiosKey{0x48, '8'}},
        {SDL_SCANCODE_KP_8, KMOD_NONE, pc::BiosKey{0x48, 0}},
        {SDL_SCANCODE_KP_5, KMOD_NONE, std::nullopt},
        {SDL_SCANCODE_KP_0, KMOD_NUM, pc::BiosKey{0x52, '0'}},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, pc::BiosKey{0x53, '.'}},
        {SDL_SCANCODE_KP_MINUS, KMOD_NONE, pc::BiosKey{0x4A, '-'}},
        {SDL_SCANCODE_VOLUMEUP, KMOD_NONE, std::nullopt},
    };
    for (const KeyCase& key : cases) {
        EXPECT_EQ(bios_key_for(key.scancode, key.modifiers), key.expected)
            << SDL_GetScancodeName(key.scancode) << " with modifiers " << key.modifiers;
    }
}

TEST(KeyMapping, AModifierOrLockKeyAloneIsNoKey)
{
    for (const SDL_Scancode scancode :
         {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT,
          SDL_SCANCODE_RALT, SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI, SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_NUMLOCKCLEAR,
          SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_MODE}) {
        for (const Uint16 modifiers : {Uint16{KMOD_NONE}, Uint16{KMOD_LSHIFT}, Uint16{KMOD_LALT | KMOD_LCTRL}}) {
            EXPECT_EQ(bios_key_for(scancode, modifiers), std::nullopt) << SDL_GetScancodeName(scancode);
        }
    }
}

TEST(KeyMapping, TheFrontEndKeepsItsOwnKeys)
{
    // Which of the front end's keys a key is, if any: one at most.
    const auto host_key = [](SDL_Scancode scancode, Uint16 modifiers) {
        SDL_Keysym key{};
        key.scancode = scancode;
        key.mod = modifiers;
        std::string found;
        const std::pair<const char*, bool> kinds[] = {
            {"full screen", is_full_screen_toggle(key)}, {"screenshot", is_screenshot(key)},
            {"pause", is_pause_toggle(key)},             {"step", is_frame_step(key)},
            {"inspector", is_inspector_toggle(key)},
        };
        for (const auto& [name, is] : kinds) {
            if (is) {
                found += found.empty() ? name : std::string("+") + name;
            }
        }
        return found;
    };
    struct Case {
        SDL_Scancode scancode;
        Uint16 modifiers;
        std::string expected;
    };
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_LALT, "full screen"},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT | KMOD_NUM, "full screen"},
        {SDL_SCANCODE_RETURN, KMOD_NONE, ""},
        {SDL_SCANCODE_SPACE, KMOD_LALT, ""},
        {SDL_SCANCODE_F5, KMOD_LCTRL, "screenshot"},
        {SDL_SCANCODE_F5, KMOD_RCTRL | KMOD_CAPS, "screenshot"},
        {SDL_SCANCODE_F5, KMOD_NONE, ""},
        {SDL_SCANCODE_F5, KMOD_LALT, ""},
        {SDL_SCANCODE_PAUSE, KMOD_NONE, "pause"},
        {SDL_SCANCODE_F9, KMOD_LCTRL, "pause"},
        {SDL_SCANCODE_F9, KMOD_NONE, ""},
        {SDL_SCANCODE_F10, KMOD_LCTRL, "step"},
        {SDL_SCANCODE_F12, KMOD_RCTRL, "inspector"},
        {SDL_SCANCODE_F10, KMOD_NONE, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host_key(c.scancode, c.modifiers), c.expected)
            << SDL_GetScancodeName(c.scancode) << " with " << c.modifiers;
    }
}

}  // namespace
}  // namespace host
