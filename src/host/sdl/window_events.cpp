#include "host/sdl/window_events.h"

#include <optional>

#include "host/run/key_map.h"
#include "host/sdl/inspector_follow.h"
#include "host/sdl/key_mapping.h"

namespace host::sdl {
namespace {

std::optional<HostCommand> host_command_for(const SDL_Keysym& key)
{
    if (is_full_screen_toggle(key)) {
        return HostCommand::toggle_full_screen;
    }
    if (is_screenshot(key)) {
        return HostCommand::screenshot;
    }
    if (is_pause_toggle(key)) {
        return HostCommand::toggle_pause;
    }
    if (is_frame_step(key)) {
        return HostCommand::step_frame;
    }
    if (is_inspector_toggle(key)) {
        return HostCommand::toggle_inspector;
    }
    return std::nullopt;
}

// A host key held down acts once, but for the frame step: held, it steps
// on at the keyboard's repeat rate.
void handle_key(const SDL_KeyboardEvent& key, WindowControls& controls, InspectorFollow& inspector)
{
    const bool first_press = key.repeat == 0;
    if (const auto command = host_command_for(key.keysym)) {
        if (first_press || *command == HostCommand::step_frame) {
            controls.command(*command);
        }
    } else if (inspector.owns(key.windowID)) {
        if (key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
            inspector.close();
        }
    } else if (const auto bios_key = run::bios_key_for(host_key_for(key.keysym))) {
        controls.type(*bios_key, first_press);
    }
}

// With two windows open, closing the show's window is no quit for SDL.
void handle_window_event(const SDL_WindowEvent& window, WindowControls& controls, InspectorFollow& inspector)
{
    const bool for_inspector = inspector.owns(window.windowID);
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        if (for_inspector) {
            inspector.close();
        } else {
            controls.close_show();
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (for_inspector) {
            inspector.redraw();
        } else {
            controls.refresh_show();
        }
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        if (!for_inspector) {
            controls.refresh_show();
        }
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (for_inspector) {
            inspector.point_at(std::nullopt);
        }
        break;
    default:
        break;
    }
}

}  // namespace

void handle_events(WindowControls& controls, InspectorFollow& inspector)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle_event(event, controls, inspector);
    }
}

void handle_event(const SDL_Event& event, WindowControls& controls, InspectorFollow& inspector)
{
    switch (event.type) {
    case SDL_QUIT:
        controls.close_show();
        break;
    case SDL_WINDOWEVENT:
        handle_window_event(event.window, controls, inspector);
        break;
    case SDL_MOUSEMOTION:
        if (inspector.owns(event.motion.windowID)) {
            inspector.point_at(SDL_Point{event.motion.x, event.motion.y});
        } else {
            controls.pointer_moved();
        }
        break;
    case SDL_KEYDOWN:
        handle_key(event.key, controls, inspector);
        break;
    default:
        break;
    }
}

}  // namespace host::sdl
