#pragma once
// The window's events told apart: a key the host keeps for itself (in
// either window), a key for the emulated PC (from the show's window only,
// the inspector being a view), the pointer, a window closed or to be drawn
// again. The inspector's own events go to it; the rest to the controls,
// which WindowSink implements.
#include <SDL_events.h>

#include "pc/keyboard.h"

namespace host::sdl {

class InspectorFollow;

// The keys the window keeps (key_mapping.h names them).
enum class HostCommand { toggle_full_screen, screenshot, toggle_pause, step_frame, toggle_inspector };

class WindowControls {
public:
    // The show's window was closed, or the program asked to quit.
    virtual void close_show() = 0;
    // The show's window was resized, uncovered or shown again.
    virtual void refresh_show() = 0;
    virtual void pointer_moved() = 0;
    virtual void command(HostCommand command) = 0;
    // `first_press` is false for the keyboard's auto-repeats.
    virtual void type(const pc::BiosKey& key, bool first_press) = 0;

protected:
    ~WindowControls() = default;
};

// Every event SDL has waiting, in order.
void handle_events(WindowControls& controls, InspectorFollow& inspector);
void handle_event(const SDL_Event& event, WindowControls& controls, InspectorFollow& inspector);

}  // namespace host::sdl
