#pragma once
// The run that cobalt-capture and the page's virtual clock both script, so
// that the page shows the same pixels as `cobalt-capture --key-at N
// --frames K`: Enter typed as frame N is scanned out, and after the show the
// frames that complete its end screen, the last of them kept.
#include <cstdint>
#include <optional>

#include "pc/frame.h"

namespace pc { class Machine; }

namespace host::run {

// Frame 1000, about 14 s after power-on: late enough for the whole show to
// have started (fades, logo, animation), early enough for a quick run.
inline constexpr std::uint64_t DEFAULT_KEY_FRAME = 1000;

class ScriptedRun {
public:
    explicit ScriptedRun(std::uint64_t key_frame) : key_frame_(key_frame) {}

    std::uint64_t key_frame() const { return key_frame_; }

    // For every frame the front end's sink is handed: types the key at its
    // frame, and keeps the frame once the show has returned.
    void frame_handed_over(pc::Machine& machine, const pc::Frame& frame);

    // Whether the run wants the frames' pixels for itself (it keeps them).
    bool keeping_frames() const { return keeping_frames_; }
    const std::optional<pc::Frame>& last_frame() const { return last_frame_; }

    // The frame that completes the end screen, asked once the show has returned.
    static std::uint64_t end_screen_frame(const pc::Machine& machine);

    // Once the show has returned: keeps every frame from now on and runs
    // the machine until the end screen's frame is scanned out. Throws
    // pc::PowerOff when the front end powers the machine off meanwhile.
    void scan_out_end_screen(pc::Machine& machine);

private:
    std::uint64_t key_frame_;
    bool keeping_frames_ = false;
    std::optional<pc::Frame> last_frame_;
};

}  // namespace host::run
