#include "host/sdl/idle_pointer.h"

#include <SDL_timer.h>

#include "host/sdl/cobalt_window.h"

namespace host::sdl {
namespace {

// A pointer left still over the playing show goes out of sight after this.
constexpr std::uint64_t POINTER_IDLE_MS = 3000;

}  // namespace

IdlePointer::IdlePointer(CobaltWindow& window) : window_(window), moved_ms_(SDL_GetTicks64()) {}

void IdlePointer::moved()
{
    moved_ms_ = SDL_GetTicks64();
    window_.show_pointer(!window_.full_screen());
}

void IdlePointer::update(bool paused)
{
    const bool still = SDL_GetTicks64() - moved_ms_ >= POINTER_IDLE_MS;
    window_.show_pointer(!window_.full_screen() && (!still || paused));
}

}  // namespace host::sdl
