#pragma once
// The inspector while it is open: its window beside the show's, and the
// recorder the machine tells of the adapter's work, so that the view has
// the frame's timeline. The view follows the running show ten times a
// second and shows every frame stepped to while paused. A window that
// fails is closed with a message on standard error: the show goes on.
#include <memory>
#include <optional>

#include <SDL_rect.h>
#include <SDL_video.h>

#include "pc/frame.h"
#include "pc/frame_activity.h"

namespace pc { class Machine; }

namespace host::sdl {

class InspectorWindow;

class InspectorFollow {
public:
    explicit InspectorFollow(pc::Machine& machine);
    ~InspectorFollow();
    InspectorFollow(const InspectorFollow&) = delete;
    InspectorFollow& operator=(const InspectorFollow&) = delete;

    bool is_open() const { return window_ != nullptr; }
    // Opens beside `show`, the show's window, or closes.
    void toggle(SDL_Window* show);
    void close();

    // Whether `window_id` is the inspector's window; the calls below are for
    // its events alone.
    bool owns(Uint32 window_id) const;
    void point_at(std::optional<SDL_Point> point);
    void redraw();

    // After each frame the show's window was given (`paused`: the show
    // stops at it).
    void follow(const pc::Frame& frame, bool paused);

private:
    void show();

    pc::Machine& machine_;
    std::unique_ptr<InspectorWindow> window_;
    std::optional<pc::ActivityRecorder> activity_;
};

}  // namespace host::sdl
