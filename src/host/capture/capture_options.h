#pragma once
// The command line of cobalt-capture.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "host/capture/frame_selection.h"
#include "host/command_line/command_line.h"
#include "host/run/scripted_run.h"
#include "host/video/video_settings.h"

namespace host::capture {

// A day of show at the adapter's 70.086 frames a second: a key later than
// that would keep a run going for hours and look like a hang.
inline constexpr std::uint64_t MAXIMUM_KEY_FRAME = 6'055'430;

// --aspect: frames at the size of the window's first picture on a desktop
// of 1080 lines, with square pixels.
inline constexpr int ASPECT_WIDTH = 960;
inline constexpr int ASPECT_HEIGHT = 720;

// --hold-end: how long a video shows the end screen, blinking cursor and
// all, before it ends; a run without --video ends as soon as the end screen
// is sure to show. The longest hold keeps a slip of the keys from running
// for hours.
inline constexpr double DEFAULT_VIDEO_HOLD_SECONDS = 3;
inline constexpr double MAXIMUM_HOLD_SECONDS = 3600;

struct CaptureOptions {
    std::optional<std::filesystem::path> output_folder;
    std::uint64_t key_frame = run::DEFAULT_KEY_FRAME;
    FrameSelection frames;
    // Frames to write as inspector views (inspect-NNNNNN.png and .json).
    FrameSelection inspect;
    std::optional<std::filesystem::path> log_file;
    bool quiet = false;
    bool aspect = false;  // PNG frames enlarged to 4:3 as the window shows them
    std::optional<std::filesystem::path> video_file;
    video::VideoSize video_size;
    // Seconds of virtual time that the run goes on scanning out the end
    // screen after the intro has ended.
    double hold_end_seconds = 0;
};

// Throws UsageError. Returns nothing when the user asked for --help or
// --version, which has then been printed on standard output.
std::optional<CaptureOptions> parse_capture_options(int argc, const char* const* argv);

}  // namespace host::capture
