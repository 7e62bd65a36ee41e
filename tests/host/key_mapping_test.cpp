#include "host/sdl/key_mapping.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

// SDL's keys reach the key map as their usages, either hand's modifiers
// and the locks as the map's bits.
TEST(KeyMapping, SdlKeysReachTheKeyMapWithTheirModifiers)
{
    struct Case {
        SDL_Scancode scancode;
        Uint16 modifiers;
        pc::BiosKey expected;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, KMOD_NONE, {0x1E, 'a'}},
        {SDL_SCANCODE_A, KMOD_RSHIFT, {0x1E, 'A'}},
        {SDL_SCANCODE_A, KMOD_CAPS | KMOD_LSHIFT, {0x1E, 'a'}},
        {SDL_SCANCODE_C, KMOD_RCTRL, {0x2E, 0x03}},
        {SDL_SCANCODE_2, KMOD_RALT, {0x79, 0}},
        {SDL_SCANCODE_F1, KMOD_LALT, {0x68, 0}},
        {SDL_SCANCODE_KP_8, KMOD_NUM, {0x48, '8'}},
        {SDL_SCANCODE_KP_8, KMOD_NONE, {0x48, 0}},
        {SDL_SCANCODE_NONUSBACKSLASH, KMOD_NONE, {0x56, '\\'}},
    };
    for (const Case& c : cases) {
        SDL_Keysym key{};
        key.scancode = c.scancode;
        key.mod = c.modifiers;
        EXPECT_EQ(run::bios_key_for(host_key_for(key)), c.expected)
            << SDL_GetScancodeName(c.scancode) << " with modifiers " << c.modifiers;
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
}  // namespace host::sdl
