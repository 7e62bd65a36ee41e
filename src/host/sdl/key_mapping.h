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
bool is_full_screen_toggle(const SDL_Keysym& key);   // Alt+Enter
bool is_screenshot(const SDL_Keysym& key);           // Ctrl+F5
bool is_pause_toggle(const SDL_Keysym& key);         // Pause, Ctrl+F9
bool is_frame_step(const SDL_Keysym& key);           // Ctrl+F10
bool is_inspector_toggle(const SDL_Keysym& key);     // Ctrl+F12

}  // namespace host
