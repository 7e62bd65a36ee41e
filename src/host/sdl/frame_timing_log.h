#pragma once
// The window's timing seen from outside (for the benchmarks): with
// COBALT_FRAME_LOG=FILE, cobalt writes one line to FILE for every frame the
// emulated PC scans out, every frame the window presents and every key press
// that reaches the emulated keyboard, each with the host's monotonic clock
// (CLOCK_MONOTONIC, as std::chrono::steady_clock reads it on Linux) in
// nanoseconds, so that a script can set it beside its own clock:
//   scan frame=N host_ns=T colour0=RRGGBB
//   present frame=N host_ns=T colour0=RRGGBB
//   key host_ns=T
//   drawing path=gpu|cpu renderer=NAME      (once, before the first frame)
// colour0 is DAC entry 0, black all through the animation; the closing flash
// lights it up. NAME is SDL's renderer name ("opengl") or "surface" for the
// window's own pixels.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "pc/frame.h"

namespace host::sdl {

struct FrameLogError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FrameTimingLog {
public:
    // Null when COBALT_FRAME_LOG is unset or empty. Throws FrameLogError
    // when the file cannot be created.
    static std::unique_ptr<FrameTimingLog> from_environment();

    explicit FrameTimingLog(const std::string& path);
    ~FrameTimingLog();
    FrameTimingLog(const FrameTimingLog&) = delete;
    FrameTimingLog& operator=(const FrameTimingLog&) = delete;

    void scanned_out(const pc::Frame& frame) { frame_line("scan", frame); }
    void presented(const pc::Frame& frame) { frame_line("present", frame); }
    void key_typed();
    // The window's drawing path and SDL's renderer (or "surface").
    void drawing(const char* path, const std::string& renderer);

private:
    void frame_line(const char* event, const pc::Frame& frame);

    std::FILE* file_;
};

}  // namespace host::sdl
