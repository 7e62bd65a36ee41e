#pragma once
// Host keys as a PC keyboard and BIOS would deliver them: the scan code of
// set 1 and the character code of a US layout. Every front end names its
// keys the same way, by their USB HID usage on the keyboard page (SDL's
// scancodes and the browser's key codes both map onto it in a line or two),
// with the modifiers and locks that are on. Modifiers and lock keys alone
// are no key; function and cursor keys have character 0.
#include <optional>

#include "pc/keyboard.h"

namespace host::run {

inline constexpr unsigned MODIFIER_SHIFT = 1U << 0;
inline constexpr unsigned MODIFIER_CTRL = 1U << 1;
inline constexpr unsigned MODIFIER_ALT = 1U << 2;
inline constexpr unsigned MODIFIER_NUM_LOCK = 1U << 3;
inline constexpr unsigned MODIFIER_CAPS_LOCK = 1U << 4;

struct HostKey {
    int usage = 0;           // HID keyboard page: 0x04 is A, 0x28 Enter, 0x3A F1
    unsigned modifiers = 0;  // MODIFIER_ bits
};

std::optional<pc::BiosKey> bios_key_for(const HostKey& key);

}  // namespace host::run
