// cobalt-capture --video end to end: each kind of file decoded back, its
// pictures counted and timed against the frame log, the lossless one
// compared pixel by pixel with the window's scaler applied to PNG frames and
// the lossy ones, as a player shows them, within the codecs' loss.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "host/scaling/screen_layout.h"
#include "host/scaling/sharp_scaler.h"
#include "scratch_folder.h"
#include "video_reader.h"

namespace host::video {
namespace {

// Short enough to be quick; long enough for every stage: the start screen,
// black while the palette fades, logo and animation, flash, end screen.
constexpr int KEY_FRAME = 400;

int run_capture(const std::string& arguments, const std::string& runner = "")
{
    const std::string command = runner + " '" + COBALT_CAPTURE + "' --quiet --key-at " + std::to_string(KEY_FRAME) +
                                " " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::int64_t> logged_times_us(const std::filesystem::path& log)
{
    std::vector<std::int64_t> times;
    std::ifstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find("time_us=");
        EXPECT_NE(at, std::string::npos) << line;
        times.push_back(std::stoll(line.substr(at + 8)));
    }
    return times;
}

// A frame as cobalt-capture writes it: palette indices and the palette.
pc::Frame read_png_frame(const std::filesystem::path& path)
{
    pc::Frame frame;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        ADD_FAILURE() << "no " << path;
        return frame;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file.get());
    png_read_info(png, info);
    frame.width = static_cast<int>(png_get_image_width(png, info));
    frame.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(png, info, &palette, &entries);
    for (int index = 0; index < entries && index < 256; ++index) {
        frame.palette[static_cast<std::size_t>(index)] = {palette[index].red, palette[index].green, palette[index].blue};
    }
    frame.pixels.resize(static_cast<std::size_t>(frame.width * frame.height));
    for (int row = 0; row < frame.height; ++row) {
        png_read_row(png, &frame.pixels[static_cast<std::size_t>(row * frame.width)], nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return frame;
}

// The window's scaler, on its own, painting the frame into a fresh picture.
std::vector<std::uint32_t> scaled(const pc::Frame& frame, int width, int height)
{
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t index = 0; index < colours.size(); ++index) {
        const pc::Rgb8 colour = frame.palette[index];
        colours[index] = std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
    }
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(width * height), 0);
    scaling::SharpScaler scaler;
    scaler.paint(frame, colours, scaling::layout_screen(frame.width, frame.height, width, height), picture.data(),
                 width, true);
    return picture;
}

// The scaler's picture of frame `frame` as cobalt-capture wrote it to
// `folder`, at `width` x `height`.
std::vector<std::uint32_t> scaled_capture_frame(const std::filesystem::path& folder, std::size_t frame, int width,
                                                int height)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06zu.png", frame);
    return scaled(read_png_frame(folder / name), width, height);
}

// How far a lossy picture's colour is from the scaler's: the mean difference
// of its red, of its green and of its blue, in levels of 255. The codecs'
// loss (the colour detail at sharp edges above all) scatters both ways and
// stays within a fraction of a level; a wrong conversion shifts every
// coloured pixel one way.
std::array<double, 3> mean_colour_difference(const std::vector<std::uint32_t>& decoded,
                                             const std::vector<std::uint32_t>& expected)
{
    std::array<double, 3> sums{};
    for (std::size_t pixel = 0; pixel < expected.size(); ++pixel) {
        for (std::size_t channel = 0; channel < sums.size(); ++channel) {
            const int shift = 16 - 8 * static_cast<int>(channel);
            sums[channel] += static_cast<double>((decoded[pixel] >> shift) & 0xFF) -
                             static_cast<double>((expected[pixel] >> shift) & 0xFF);
        }
    }
    for (double& sum : sums) {
        sum /= static_cast<double>(expected.size());
    }
    return sums;
}

void expect_times_match_log(const DecodedVideo& video, const std::vector<std::int64_t>& logged)
{
    ASSERT_EQ(video.times_us.size(), logged.size()) << "pictures against frames in the log";
    // Exact to the container's tick: a microsecond, or Matroska's millisecond.
    const double allowed = video.tick_us <= 1 ? 0 : video.tick_us / 2;
    for (std::size_t picture = 0; picture < logged.size(); ++picture) {
        ASSERT_LE(std::abs(static_cast<double>(video.times_us[picture] - logged[picture])), allowed)
            << "picture " << picture << " at " << video.times_us[picture] << " us, its frame at " << logged[picture];
    }
}

TEST(VideoFile, LosslessIsTheScalersPictureAtTheLoggedTimes)
{
    ScratchFolder folder;
    // Text, black after the mode change, logo and animation, mid-flash, end screen.
    const std::vector<std::size_t> frames = {1, 200, 399, 405, 550};
    std::string list;
    for (const std::size_t frame : frames) {
        list += (list.empty() ? "" : ",") + std::to_string(frame);
    }
    ASSERT_EQ(run_capture("--video '" + (folder / "show.mkv").string() + "' --out '" + folder.path().string() +
                          "' --frames " + list + " --hold-end 0 --log '" + (folder / "show.log").string() + "'"),
              0);
    std::set<std::size_t> keep;
    for (const std::size_t frame : frames) {
        keep.insert(frame - 1);
    }
    const DecodedVideo video = read_video(folder / "show.mkv", keep);
    EXPECT_EQ(video.codec, "ffv1");
    EXPECT_EQ(video.width, 1440);
    EXPECT_EQ(video.height, 1080);
    const std::vector<std::int64_t> logged = logged_times_us(folder / "show.log");
    ASSERT_EQ(logged.size(), 550u);
    expect_times_match_log(video, logged);
    for (const std::size_t frame : frames) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::vector<std::uint32_t> expected = scaled_capture_frame(folder.path(), frame, 1440, 1080);
        const auto decoded = video.pictures.find(frame - 1);
        ASSERT_NE(decoded, video.pictures.end());
        ASSERT_EQ(decoded->second.size(), expected.size());
        std::size_t differing = 0;
        for (std::size_t pixel = 0; pixel < expected.size(); ++pixel) {
            differing += decoded->second[pixel] != expected[pixel] ? 1u : 0u;
        }
        EXPECT_EQ(differing, 0u) << "pixels that differ from the scaler's";
    }
}

struct LoggedFrame {
    std::int64_t time_us = 0;
    bool text = false;
    std::string crc32;
};

std::vector<LoggedFrame> logged_frames(const std::filesystem::path& log)
{
    std::vector<LoggedFrame> frames;
    std::ifstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t time = line.find("time_us=");
        const std::size_t crc = line.find(" crc32=");
        EXPECT_TRUE(time != std::string::npos && crc != std::string::npos) << line;
        frames.push_back({std::stoll(line.substr(time + 8)), line.find(" mode=text/") != std::string::npos,
                          line.substr(crc + 7, line.find(' ', crc + 7) - crc - 7)});
    }
    return frames;
}

// The end screen, held: the run goes on scanning it out for the seconds
// asked for (three by default with a video), the cursor blinking as it
// scans; a run that writes no video ends as soon as the end screen shows,
// as it always has.
TEST(VideoFile, HoldsTheEndScreenWithItsCursorBlinking)
{
    struct Case {
        const char* what;
        const char* output;  // a video file's name, or empty for a folder of PNG files
        const char* hold;
        double held_seconds;
    };
    // A frame at 70 Hz and the millisecond that the hold is run in.
    constexpr double SLACK_US = 15'000;
    for (const Case& run : {Case{"one second, lossless", "show.mkv", "--hold-end 1", 1},
                            Case{"the default, for sharing", "show.webm", "", 3},
                            Case{"a PNG run", "", "", 0}}) {
        SCOPED_TRACE(run.what);
        ScratchFolder folder;
        const std::string output = *run.output != 0 ? "--video '" + (folder / run.output).string() + "'"
                                                    : "--out '" + (folder / "frames").string() + "'";
        ASSERT_EQ(run_capture("--video-size 640x480 " + output + " " + run.hold + " --log '" +
                              (folder / "show.log").string() + "'"),
                  0);
        const std::vector<LoggedFrame> frames = logged_frames(folder / "show.log");
        ASSERT_GE(frames.size(), 2u);
        std::size_t end_screen = frames.size();
        while (end_screen > 0 && frames[end_screen - 1].text) {
            --end_screen;
        }
        ASSERT_LT(end_screen, frames.size());
        const std::int64_t period_us = frames.back().time_us - frames[frames.size() - 2].time_us;
        const double shown_us = static_cast<double>(frames.back().time_us + period_us - frames[end_screen].time_us);
        if (run.held_seconds == 0) {
            EXPECT_LE(frames.size() - end_screen, 3u) << "frames of the end screen in a PNG run";
            continue;
        }
        EXPECT_NEAR(shown_us, run.held_seconds * 1e6, SLACK_US) << "how long the end screen shows";
        std::set<std::string> looks;
        std::size_t other_look = end_screen;
        for (std::size_t frame = end_screen; frame < frames.size(); ++frame) {
            looks.insert(frames[frame].crc32);
            if (frames[frame].crc32 != frames[end_screen].crc32 && other_look == end_screen) {
                other_look = frame;
            }
        }
        EXPECT_EQ(looks.size(), 2u) << "the end screen with its cursor shown and hidden";
        const bool lossless = std::filesystem::path(run.output).extension() == ".mkv";
        const DecodedVideo video =
            read_video(folder / run.output, lossless ? std::set<std::size_t>{end_screen, other_look}
                                                     : std::set<std::size_t>{});
        EXPECT_EQ(video.times_us.size(), frames.size()) << "pictures against frames in the log";
        EXPECT_NEAR(video.duration_us, static_cast<double>(frames.back().time_us + period_us), video.tick_us);
        if (lossless) {
            ASSERT_EQ(video.pictures.size(), 2u);
            EXPECT_NE(video.pictures.at(end_screen), video.pictures.at(other_look))
                << "the cursor's blink in the video's pictures";
        }
    }
}

// A size wider than 4:3: the picture is the scaler's 4:3 one, 480x360 in
// 640x360, with black bars of 80 columns either side, in graphics and in
// text mode.
TEST(VideoFile, AWideSizeCentresTheFourByThreePicture)
{
    constexpr int WIDTH = 640;
    constexpr int HEIGHT = 360;
    constexpr int PICTURE_WIDTH = HEIGHT * 4 / 3;
    constexpr int BAR = (WIDTH - PICTURE_WIDTH) / 2;
    ScratchFolder folder;
    ASSERT_EQ(run_capture("--video-size 640x360 --video '" + (folder / "show.mkv").string() + "' --out '" +
                          folder.path().string() + "' --frames 399,550"),
              0);
    const DecodedVideo video = read_video(folder / "show.mkv", {398, 549});
    ASSERT_EQ(video.width, WIDTH);
    ASSERT_EQ(video.height, HEIGHT);
    for (const std::size_t frame : {399u, 550u}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::vector<std::uint32_t> expected = scaled_capture_frame(folder.path(), frame, PICTURE_WIDTH, HEIGHT);
        const auto decoded = video.pictures.find(frame - 1);
        ASSERT_NE(decoded, video.pictures.end());
        std::size_t differing = 0;
        std::size_t lit_in_bars = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const std::uint32_t pixel = decoded->second[static_cast<std::size_t>(y * WIDTH + x)];
                if (x < BAR || x >= BAR + PICTURE_WIDTH) {
                    lit_in_bars += pixel != 0 ? 1u : 0u;
                } else {
                    differing += pixel != expected[static_cast<std::size_t>(y * PICTURE_WIDTH + x - BAR)] ? 1u : 0u;
                }
            }
        }
        EXPECT_EQ(differing, 0u) << "pixels of the picture that differ from the scaler's";
        EXPECT_EQ(lit_in_bars, 0u) << "pixels of the bars that are not black";
    }
}

// The kinds for sharing, at a small size to keep the test quick, and the
// video alone, without the PNG folder.
TEST(VideoFile, SharingKindsHoldEveryFrameAtItsTime)
{
    struct Case {
        const char* name;
        const char* codec;
    };
    for (const Case& kind : {Case{"show.mp4", "h264"}, Case{"show.webm", "vp9"}}) {
        SCOPED_TRACE(kind.name);
        ScratchFolder folder;
        ASSERT_EQ(run_capture("--video-size 320x240 --video '" + (folder / kind.name).string() + "' --log '" +
                              (folder / "show.log").string() + "'"),
                  0);
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"show.log", kind.name}));
        const DecodedVideo video = read_video(folder / kind.name);
        EXPECT_EQ(video.codec, kind.codec);
        EXPECT_EQ(video.width, 320);
        EXPECT_EQ(video.height, 240);
        const std::vector<std::int64_t> logged = logged_times_us(folder / "show.log");
        expect_times_match_log(video, logged);
        ASSERT_FALSE(logged.empty());
        // The last picture lasts one frame period, as the others do.
        const double end_us = static_cast<double>(logged.back() + (logged.back() - logged[logged.size() - 2]));
        EXPECT_NEAR(video.duration_us, end_us, video.tick_us) << "the container's duration";
    }
}

// What a player shows of the lossy kinds: the colours the file is tagged
// with, turned back into RGB, against the scaler's picture of the frame. A
// swapped channel, the other matrix or the other range (in the conversion or
// in the tags) moves the mean colour of the blue logo, the flash's greys or
// the text by 1.5 to 40 levels; the codecs' loss moves it by 0.3 at most.
TEST(VideoFile, SharingKindsShowTheScalersColours)
{
    constexpr int WIDTH = 640;
    constexpr int HEIGHT = 480;
    // The blue logo and animation, mid-flash, the end screen's text.
    const std::vector<std::size_t> frames = {399, 405, 550};
    for (const char* name : {"show.mp4", "show.webm"}) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        ASSERT_EQ(run_capture("--video-size 640x480 --video '" + (folder / name).string() + "' --out '" +
                              folder.path().string() + "' --frames 399,405,550"),
                  0);
        std::set<std::size_t> keep;
        for (const std::size_t frame : frames) {
            keep.insert(frame - 1);
        }
        const DecodedVideo video = read_video(folder / name, keep);
        EXPECT_EQ(video.matrix, "bt709") << "a player guesses the colours of an untagged file";
        EXPECT_EQ(video.range, "limited");
        for (const std::size_t frame : frames) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const std::vector<std::uint32_t> expected = scaled_capture_frame(folder.path(), frame, WIDTH, HEIGHT);
            const auto decoded = video.pictures.find(frame - 1);
            ASSERT_NE(decoded, video.pictures.end());
            ASSERT_EQ(decoded->second.size(), expected.size());
            const std::array<double, 3> difference = mean_colour_difference(decoded->second, expected);
            for (std::size_t channel = 0; channel < difference.size(); ++channel) {
                EXPECT_LE(std::abs(difference[channel]), 1.0)
                    << "mean difference of the " << "RGB"[channel] << " levels from the scaler's";
            }
        }
    }
}

std::string file_bytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The same options give the same file, bit for bit, on a machine of any
// number of processors: no random identifiers in the container, no encoder
// threads counted from the processors (which x264 also writes into the file).
TEST(VideoFile, SameOptionsGiveTheSameBytesOnAnyNumberOfProcessors)
{
    for (const char* kind : {".mkv", ".mp4", ".webm"}) {
        SCOPED_TRACE(kind);
        ScratchFolder folder;
        const std::filesystem::path first = folder / (std::string("first") + kind);
        const std::filesystem::path second = folder / (std::string("second") + kind);
        ASSERT_EQ(run_capture("--video-size 320x240 --video '" + first.string() + "'"), 0);
        ASSERT_EQ(run_capture("--video-size 320x240 --video '" + second.string() + "'", "taskset -c 0"), 0);
        const std::string bytes = file_bytes(first);
        EXPECT_FALSE(bytes.empty());
        EXPECT_TRUE(bytes == file_bytes(second)) << "a second run on one processor wrote other bytes";
    }
}

}  // namespace
}  // namespace host::video
