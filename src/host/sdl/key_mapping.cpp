#include "host/sdl/key_mapping.h"

namespace host::sdl {

// SDL's scancodes are the keyboard page's USB usages.
run::HostKey host_key_for(const SDL_Keysym& key)
{
    unsigned modifiers = 0;
    modifiers |= (key.mod & KMOD_SHIFT) != 0 ? run::MODIFIER_SHIFT : 0;
    modifiers |= (key.mod & KMOD_CTRL) != 0 ? run::MODIFIER_CTRL : 0;
    modifiers |= (key.mod & KMOD_ALT) != 0 ? run::MODIFIER_ALT : 0;
    modifiers |= (key.mod & KMOD_NUM) != 0 ? run::MODIFIER_NUM_LOCK : 0;
    modifiers |= (key.mod & KMOD_CAPS) != 0 ? run::MODIFIER_CAPS_LOCK : 0;
    return run::HostKey{static_cast<int>(key.scancode), modifiers};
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

}  // namespace host::sdl
