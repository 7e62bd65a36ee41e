#pragma once
// The window's keys: SDL's key as the run layer's key map names it, and the
// keys the window keeps for itself.
#include <SDL_keyboard.h>

#include "host/run/key_map.h"

namespace host::sdl {

run::HostKey host_key_for(const SDL_Keysym& key);

// Keys the front end keeps for itself; they never reach the machine.
bool is_full_screen_toggle(const SDL_Keysym& key);   // Alt+Enter
bool is_screenshot(const SDL_Keysym& key);           // Ctrl+F5
bool is_pause_toggle(const SDL_Keysym& key);         // Pause, Ctrl+F9
bool is_frame_step(const SDL_Keysym& key);           // Ctrl+F10
bool is_inspector_toggle(const SDL_Keysym& key);     // Ctrl+F12

}  // namespace host::sdl
