#include "host/capture/capture_options.h"

#include <charconv>

#include <CLI/CLI.hpp>

namespace host::capture {
namespace {

constexpr const char* DESCRIPTION =
    "Runs the intro on the emulated PC with a virtual clock and writes what the adapter scans out.\n"
    "The same options always give the same files.";

constexpr const char* FILES_WRITTEN =
    "\nFiles in the output folder:\n"
    "  frame-NNNNNN.png    each frame of --frames: indexed PNG at the adapter's resolution, the DAC as\n"
    "                      palette, pHYs giving the pixel shape (so it shows at 4:3)\n"
    "                      (with --aspect: RGB at 4:3, for viewers that ignore pHYs)\n"
    "  inspect-NNNNNN.png  each frame of --inspect: the adapter at the end of that frame, 1280x800 RGB\n"
    "                      (its pages, planes, DAC, registers and the frame's timeline)\n"
    "  inspect-NNNNNN.json the data behind it: display_start (latched), start_written, draw_page, dac\n"
    "                      (256 x [r,g,b], 6-bit), sequencer, graphics, crtc, attribute (index -> value),\n"
    "                      misc_output, and the timeline's events with emulated times in microseconds\n"
    "  final.png           the end screen as it first shows, written as the frames are\n"
    "  final-screen.bin    the final text screen: 80x25 cells of character and attribute, 4000 bytes\n"
    "  final-cursor.txt    the final cursor position: \"row column\", counted from 0\n"
    "Each file appears under its name only once it is complete. --log writes one line a frame:\n"
    "  frame=N time_us=T mode=text/03h size=WxH start=0xSSSS crc32=C palette_crc32=P\n"
    "(crc32 of the palette indices, palette_crc32 of the 256 RGB colours).\n"
    "--video writes every frame scaled to --video-size at 4:3, each at its scan-out time:\n"
    "  .mkv lossless (FFV1 RGB), .mp4 H.264, .webm VP9.\n"
    "--hold-end scans out the end screen, its cursor blinking, for that long after it appears; the\n"
    "video, the log and --frames all end then.\n"
    "Frames count vertical retraces from 1 at power-on; the adapter runs at about 70 frames a second.\n"
    "Exit status: 0 done, 1 a file could not be written or the intro stopped before its end, 2 bad\n"
    "options, 128+N ended by signal N.";

std::uint64_t parse_key_frame(const std::string& text)
{
    std::uint64_t frame = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, frame);
    if (text.empty() || error != std::errc{} || stop != end || frame == 0) {
        throw command_line::UsageError("--key-at: \"" + text + "\" is not a frame number (frames count from 1)");
    }
    if (frame > MAXIMUM_KEY_FRAME) {
        throw command_line::UsageError("--key-at: frame " + text +
                                       " is more than a day of show; the latest key is at frame " +
                                       std::to_string(MAXIMUM_KEY_FRAME));
    }
    return frame;
}

double parse_hold_seconds(const std::string& text)
{
    double seconds = -1;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
    if (text.empty() || error != std::errc{} || stop != end || !(seconds >= 0)) {
        throw command_line::UsageError("--hold-end: \"" + text + "\" is not a number of seconds such as 3 or 0.5");
    }
    if (seconds > MAXIMUM_HOLD_SECONDS) {
        throw command_line::UsageError("--hold-end: " + text + " seconds is more than the longest hold, " +
                                       std::to_string(static_cast<int>(MAXIMUM_HOLD_SECONDS)) + " seconds");
    }
    return seconds;
}

}  // namespace

std::optional<CaptureOptions> parse_capture_options(int argc, const char* const* argv)
{
    CaptureOptions options;
    std::string frame_list;
    std::string log_file;
    std::string output_folder;
    std::string video_file;
    std::string video_size;
    CLI::App app(DESCRIPTION, "cobalt-capture");
    app.footer(FILES_WRITTEN);
    app.add_option("--out", output_folder, "Output folder (created if missing)")->type_name("DIR");
    std::string key_frame;
    app.add_option("--key-at", key_frame,
                   "Type one key (Enter) as frame N is scanned out (default " + std::to_string(run::DEFAULT_KEY_FRAME) +
                       ", at most " + std::to_string(MAXIMUM_KEY_FRAME) + ", a day of show)")
        ->type_name("N");
    app.add_option("--frames", frame_list,
                   "Frames to write as PNG: numbers and ranges such as 1,100-120, or all;\n"
                   "without it only the final files are written")
        ->type_name("LIST");
    std::string inspect_list;
    app.add_option("--inspect", inspect_list,
                   "Frames to write as inspector views (inspect-NNNNNN.png and .json),\n"
                   "listed as for --frames")
        ->type_name("LIST");
    app.add_option("--log", log_file, "Write one line per frame to FILE")->type_name("FILE");
    app.add_option("--video", video_file, "Write every frame into one video FILE: .mkv (lossless), .mp4 or .webm")
        ->type_name("FILE");
    std::string hold_end;
    app.add_option("--hold-end", hold_end,
                   "Seconds the end screen shows before the run ends (default " +
                       std::to_string(static_cast<int>(DEFAULT_VIDEO_HOLD_SECONDS)) +
                       " with --video, 0 without)")
        ->type_name("SECONDS");
    app.add_option("--video-size", video_size, "The video's size, even, the 4:3 picture centred (default 1440x1080)")
        ->type_name("WxH");
    app.add_flag("--aspect", options.aspect,
                 "Write the PNG frames as the window shows them:\n4:3, " + std::to_string(ASPECT_WIDTH) + "x" +
                     std::to_string(ASPECT_HEIGHT) + ", RGB, through the window's sharp scaling");
    app.add_flag("--quiet", options.quiet, "No progress line on standard error");
    if (command_line::parse_command_line(app, argc, argv) != command_line::CommandLine::run) {
        return std::nullopt;
    }
    if (app.count("--key-at") != 0) {
        options.key_frame = parse_key_frame(key_frame);
    }
    if (app.count("--frames") != 0) {
        try {
            options.frames = FrameSelection::parse(frame_list);
        } catch (const FrameListError& error) {
            throw command_line::UsageError(error.what());
        }
    }
    if (app.count("--inspect") != 0) {
        try {
            options.inspect = FrameSelection::parse(inspect_list);
        } catch (const FrameListError& error) {
            throw command_line::UsageError(std::string("--inspect: ") + error.what());
        }
    }
    if (app.count("--log") != 0) {
        if (log_file.empty()) {
            throw command_line::UsageError("--log needs a file name");
        }
        options.log_file = log_file;
    }
    if (app.count("--out") != 0) {
        if (output_folder.empty()) {
            throw command_line::UsageError("--out needs a folder name");
        }
        options.output_folder = output_folder;
    }
    try {
        if (app.count("--video") != 0) {
            options.video_file = video_file;
            video::video_kind_for(video_file);
        }
        if (app.count("--video-size") != 0) {
            options.video_size = video::parse_video_size(video_size);
        }
    } catch (const video::VideoOptionError& error) {
        throw command_line::UsageError(error.what());
    }
    if (app.count("--hold-end") != 0) {
        options.hold_end_seconds = parse_hold_seconds(hold_end);
    } else if (options.video_file) {
        options.hold_end_seconds = DEFAULT_VIDEO_HOLD_SECONDS;
    }
    if (!options.output_folder && !options.video_file) {
        throw command_line::UsageError(
            "--out DIR is required: the folder to write the files into (or --video FILE alone)");
    }
    if (!options.output_folder && (!options.frames.empty() || !options.inspect.empty())) {
        throw command_line::UsageError("--frames and --inspect need an output folder (--out DIR)");
    }
    return options;
}

}  // namespace host::capture
