#pragma once
// The progress line of a capture run on standard error: frames done, of how
// many when the end is known, frames a second and the time left, refreshed
// in place on a terminal; where standard error is not a terminal, only the
// closing summary. Nothing at all with --quiet.
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace host::capture {

class CaptureProgress {
public:
    using Clock = std::chrono::steady_clock;

    // `expected_frames` is the frame the run should end at, 0 if unknown.
    CaptureProgress(std::FILE* stream, bool quiet, bool terminal, std::uint64_t expected_frames);

    void frame_done(std::uint64_t number, Clock::time_point now = Clock::now());
    // Ends the line in place, so that an error can follow it.
    void end_line();
    // "N frames in S s (R frames/s)" in place of the progress line.
    void summarise(std::uint64_t frames, Clock::time_point now = Clock::now());

private:
    double frames_per_second(std::uint64_t frames, Clock::time_point now) const;

    std::FILE* stream_;
    bool refreshing_;
    bool summarising_;
    std::uint64_t expected_frames_;
    Clock::time_point start_;
    Clock::time_point next_refresh_;
    bool line_open_ = false;
};

}  // namespace host::capture
