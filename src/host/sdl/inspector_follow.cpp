#include "host/sdl/inspector_follow.h"

#include <cstdio>

#include "host/sdl/frame_display.h"
#include "host/sdl/inspector_window.h"
#include "pc/inspection.h"
#include "pc/machine.h"

namespace host::sdl {
namespace {

// While the show runs, the inspector follows it ten times a second, which a
// reader can take in; paused, it shows every frame stepped to.
constexpr std::uint64_t FRAMES_PER_RUNNING_VIEW = 7;

}  // namespace

InspectorFollow::InspectorFollow(pc::Machine& machine) : machine_(machine) {}

InspectorFollow::~InspectorFollow()
{
    close();
}

void InspectorFollow::toggle(SDL_Window* show_window)
{
    if (window_ != nullptr) {
        close();
        return;
    }
    try {
        window_ = std::make_unique<InspectorWindow>(show_window);
    } catch (const DisplayError& error) {
        std::fprintf(stderr, "cobalt: %s\n", error.what());
        return;
    }
    // The recorder starts with the adapter as it is: the first view's
    // timeline holds what the adapter did since the inspector opened.
    activity_.emplace(machine_.adapter(), machine_.clock().now());
    machine_.set_adapter_observer(&*activity_);
    show();
}

void InspectorFollow::close()
{
    machine_.set_adapter_observer(nullptr);
    activity_.reset();
    window_.reset();
}

bool InspectorFollow::owns(Uint32 window_id) const
{
    return window_ != nullptr && window_id == window_->id();
}

void InspectorFollow::point_at(std::optional<SDL_Point> point)
{
    window_->point_at(point);
}

void InspectorFollow::redraw()
{
    try {
        window_->redraw();
    } catch (const DisplayError& error) {
        std::fprintf(stderr, "cobalt: %s\n", error.what());
        close();
    }
}

void InspectorFollow::follow(const pc::Frame& frame, bool paused)
{
    if (window_ != nullptr && (paused || frame.number % FRAMES_PER_RUNNING_VIEW == 0)) {
        show();
    }
}

void InspectorFollow::show()
{
    try {
        window_->show(pc::inspect(machine_, activity_->activity()));
    } catch (const DisplayError& error) {
        std::fprintf(stderr, "cobalt: %s\n", error.what());
        close();
    }
}

}  // namespace host::sdl
