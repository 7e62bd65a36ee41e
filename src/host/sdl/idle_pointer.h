#pragma once
// The pointer over the show's window: shown while it moves, out of sight
// once it has been still a while over the playing show, never in full screen.
#include <cstdint>

namespace host::sdl {

class CobaltWindow;

class IdlePointer {
public:
    explicit IdlePointer(CobaltWindow& window);

    void moved();
    // After the screen mode or the pause changed, and once a frame.
    void update(bool paused);

private:
    CobaltWindow& window_;
    std::uint64_t moved_ms_;
};

}  // namespace host::sdl
