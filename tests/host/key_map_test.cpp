#include "host/run/key_map.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace host::run {
namespace {

struct KeyCase {
    int usage;  // the USB HID usage tables' keyboard page
    unsigned modifiers;
    std::optional<pc::BiosKey> expected;
};

TEST(KeyMap, GivesScanCodeSet1AndTheBiosCharacter)
{
    const std::vector<KeyCase> cases = {
        {0x04, 0, pc::BiosKey{0x1E, 'a'}},  // A
        {0x04, MODIFIER_SHIFT, pc::BiosKey{0x1E, 'A'}},  // A
        {0x04, MODIFIER_CAPS_LOCK, pc::BiosKey{0x1E, 'A'}},  // A
        {0x04, MODIFIER_CAPS_LOCK | MODIFIER_SHIFT, pc::BiosKey{0x1E, 'a'}},  // A
        {0x14, 0, pc::BiosKey{0x10, 'q'}},  // Q
        {0x1D, 0, pc::BiosKey{0x2C, 'z'}},  // Z
        {0x06, MODIFIER_CTRL, pc::BiosKey{0x2E, 0x03}},  // C
        {0x1B, MODIFIER_ALT, pc::BiosKey{0x2D, 0}},  // X
        {0x1E, 0, pc::BiosKey{0x02, '1'}},  // 1
        {0x1E, MODIFIER_SHIFT, pc::BiosKey{0x02, '!'}},  // 1
        {0x27, 0, pc::BiosKey{0x0B, '0'}},  // 0
        {0x1F, MODIFIER_ALT, pc::BiosKey{0x79, 0}},  // 2
        {0x39, 0, std::nullopt},  // Caps Lock
        {0x28, 0, pc::BiosKey{0x1C, 0x0D}},  // Enter
        {0x58, 0, pc::BiosKey{0x1C, 0x0D}},  // keypad Enter
        {0x2C, 0, pc::BiosKey{0x39, ' '}},  // Space
        {0x29, 0, pc::BiosKey{0x01, 0x1B}},  // Escape
        {0x2A, 0, pc::BiosKey{0x0E, 0x08}},  // Backspace
        {0x2B, MODIFIER_SHIFT, pc::BiosKey{0x0F, 0}},  // Tab
        {0x38, MODIFIER_SHIFT, pc::BiosKey{0x35, '?'}},  // Slash
        {0x35, 0, pc::BiosKey{0x29, '`'}},  // Grave
        {0x3A, 0, pc::BiosKey{0x3B, 0}},  // F1
        {0x43, 0, pc::BiosKey{0x44, 0}},  // F10
        {0x3A, MODIFIER_SHIFT, pc::BiosKey{0x54, 0}},  // F1
        {0x3A, MODIFIER_CTRL, pc::BiosKey{0x5E, 0}},  // F1
        {0x43, MODIFIER_ALT, pc::BiosKey{0x71, 0}},  // F10
        {0x44, 0, pc::BiosKey{0x85, 0}},  // F11
        {0x45, MODIFIER_ALT, pc::BiosKey{0x8C, 0}},  // F12
        {0x52, 0, pc::BiosKey{0x48, 0}},  // Up
        {0x50, MODIFIER_SHIFT, pc::BiosKey{0x4B, 0}},  // Left
        {0x4E, 0, pc::BiosKey{0x51, 0}},  // Page Down
        {0x4C, 0, pc::BiosKey{0x53, 0}},  // Delete
        {0x60, MODIFIER_NUM_LOCK, pc::BiosKey{0x48, '8'}},  // keypad 8
        {0x60, 0, pc::BiosKey{0x48, 0}},  // keypad 8
        {0x5D, 0, std::nullopt},  // keypad 5
        {0x62, MODIFIER_NUM_LOCK, pc::BiosKey{0x52, '0'}},  // keypad 0
        {0x63, MODIFIER_NUM_LOCK, pc::BiosKey{0x53, '.'}},  // keypad .
        {0x56, 0, pc::BiosKey{0x4A, '-'}},  // keypad -
        {0x80, 0, std::nullopt},  // Volume Up
    };
    for (const KeyCase& key : cases) {
        EXPECT_EQ(bios_key_for(HostKey{key.usage, key.modifiers}), key.expected)
            << "usage 0x" << std::hex << key.usage << " with modifiers " << key.modifiers;
    }
}

TEST(KeyMap, AModifierOrLockKeyAloneIsNoKey)
{
    // Caps Lock, Scroll Lock, Num Lock, then left and right Ctrl, Shift, Alt, GUI.
    for (const int usage : {0x39, 0x47, 0x53, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7}) {
        for (const unsigned modifiers : {0U, MODIFIER_SHIFT, MODIFIER_ALT | MODIFIER_CTRL}) {
            EXPECT_EQ(bios_key_for(HostKey{usage, modifiers}), std::nullopt) << "usage 0x" << std::hex << usage;
        }
    }
}

}  // namespace
}  // namespace host::run
