#pragma once
// Host keys as a PC keyboard and BIOS would deliver them: the scan code of
// set 1 and the character code of a US layout. Modifiers and lock keys alone
// are no key; function and cursor keys have character 0.
#include <optional>

#include <SDL_keyboard.h>

#include "pc/keyboard.h"

namespace host {

std::optional<pc::BiosKey> bios_key_for(SDL_Scancode scancode, Uint16 modifiers);

// Keys the front end keeps for itself; they never reach the machine.
enum class HostKey { none, full_screen, screenshot, pause };

// Alt+Enter full screen, Ctrl+F5 screenshot, Pause or Ctrl+F9 pause.
HostKey host_key_for(const SDL_Keysym& key);

}  // namespace host
