#include "host/capture/capture_progress.h"

#include <cinttypes>

namespace host::capture {
namespace {

// Often enough to look alive, seldom enough to cost nothing.
constexpr auto REFRESH_INTERVAL = std::chrono::milliseconds(200);
// Clears from the cursor to the end of the line, which a shorter line
// written over a longer one needs.
constexpr const char* CLEAR_TO_END = "\x1b[K";

}  // namespace

CaptureProgress::CaptureProgress(std::FILE* stream, bool quiet, bool terminal, std::uint64_t expected_frames)
    : stream_(stream), refreshing_(!quiet && terminal), summarising_(!quiet), expected_frames_(expected_frames),
      start_(Clock::now()), next_refresh_(start_ + REFRESH_INTERVAL)
{
}

double CaptureProgress::frames_per_second(std::uint64_t frames, Clock::time_point now) const
{
    const double seconds = std::chrono::duration<double>(now - start_).count();
    return seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
}

void CaptureProgress::frame_done(std::uint64_t number, Clock::time_point now)
{
    if (!refreshing_ || now < next_refresh_) {
        return;
    }
    next_refresh_ = now + REFRESH_INTERVAL;
    const double rate = frames_per_second(number, now);
    std::fprintf(stream_, "\rcobalt-capture: frame %" PRIu64, number);
    if (expected_frames_ > number && rate > 0) {
        const double left = static_cast<double>(expected_frames_ - number) / rate;
        std::fprintf(stream_, " of about %" PRIu64 ", %.0f frames/s, %.0f s left", expected_frames_, rate, left);
    } else {
        std::fprintf(stream_, ", %.0f frames/s", rate);
    }
    std::fputs(CLEAR_TO_END, stream_);
    std::fflush(stream_);
    line_open_ = true;
}

void CaptureProgress::end_line()
{
    if (line_open_) {
        std::fputc('\n', stream_);
        line_open_ = false;
    }
}

void CaptureProgress::summarise(std::uint64_t frames, Clock::time_point now)
{
    if (!summarising_) {
        return;
    }
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(stream_, "%scobalt-capture: %" PRIu64 " frames in %.1f s (%.0f frames/s)%s\n", line_open_ ? "\r" : "",
                 frames, seconds, frames_per_second(frames, now), line_open_ ? CLEAR_TO_END : "");
    line_open_ = false;
}

}  // namespace host::capture
