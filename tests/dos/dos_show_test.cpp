// COBALT.EXE in DOSBox against the emulated PC: screenshots of the animation
// equal frames the emulated PC scans out, the closing fade keeps its pace in
// frames, and the text screen after the exit holds the end screen with the
// cursor under it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "art/artwork.h"
#include "dos_programs.h"
#include "dosbox_session.h"
#include "dosbox_suite.h"
#include "emulated_pc.h"
#include "effects/plasma.h"
#include "picture.h"
#include "screen_dump_format.h"
#include "sequence/intro.h"
#include "video_frames.h"
#include "vga/palette.h"
#include "vga/vga_registers.h"

namespace dos_check {
namespace {

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr std::size_t SCREENSHOTS_WANTED = 6;
constexpr auto SCREENSHOT_SPACING = std::chrono::milliseconds(400);
constexpr auto ANIMATION_WAIT_LIMIT = std::chrono::seconds(90);
// The emulated show runs this far past the DOSBox run's length before its
// key, so that every frame DOSBox can have reached is among its frames.
constexpr double FRAMES_PER_SECOND_BOUND = 71.0;
constexpr std::uint64_t SPARE_FRAMES = 700;
constexpr pc::BiosKey SPACE_KEY{0x39, ' '};
// From white, the fade's first step shows grey 62 and its 63rd black: 62
// waits of 30 ms lie between them. Mode 0 scans 449 lines of 800 dots at
// 25.175 MHz. Each step's palette writes add a little to its wait.
constexpr int FADE_WAITS_FROM_GREY_62_TO_BLACK = 62;
constexpr double FADE_WAIT_SECONDS = 0.030;
constexpr double MODE_0_REFRESH_HZ = 25'175'000.0 / (800.0 * 449.0);
constexpr double FADE_STEP_OVERRUN = 1.10;
// A palette write during a scan shows two greys in one frame.
constexpr double FRAMES_OF_SLACK = 2.0;

struct Match {
    std::uint64_t frame = 0;
    std::size_t differences = std::numeric_limits<std::size_t>::max();
};

struct ShowRun {
    std::vector<Picture> screenshots;   // of the animation, in the order taken
    std::vector<Match> matches;         // the nearest emulated frame of each
    std::vector<Picture> closing;       // DOSBox's every frame from the key to the text screen
    ScreenDump screen{};
};

// The 256 colours of the intro palette, as the intro loads them.
std::set<std::tuple<int, int, int>> intro_colours()
{
    EmulatedPc emulated;
    load_intro_palette();
    std::set<std::tuple<int, int, int>> colours;
    port_out8(DAC_READ_INDEX, 0);
    for (int i = 0; i < 256; ++i) {
        const int red = port_in8(DAC_DATA);
        const int green = port_in8(DAC_DATA);
        const int blue = port_in8(DAC_DATA);
        colours.insert({red, green, blue});
    }
    return colours;
}

// The animation is on screen once every colour is one of the intro palette's
// (not so while a fade runs) and the plasma band is painted.
bool shows_animation(const Picture& picture, const std::set<std::tuple<int, int, int>>& colours)
{
    bool band_painted = false;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb6& pixel = picture.at(x, y);
            if (!colours.contains({pixel.red, pixel.green, pixel.blue})) {
                return false;
            }
            band_painted = band_painted || (y >= PLASMA_FIRST_ROW && y <= PLASMA_LAST_ROW &&
                                            pixel != Rgb6{0, 0, 0});
        }
    }
    return band_painted;
}

// The grey level of a picture that shows one grey all over, if it does.
std::optional<int> uniform_grey(const Picture& picture)
{
    const Rgb6 first = picture.pixels.empty() ? Rgb6{} : picture.pixels.front();
    const bool uniform = std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                     [&](const Rgb6& pixel) { return pixel == first; });
    if (!uniform || first.red != first.green || first.green != first.blue) {
        return std::nullopt;
    }
    return first.red;
}

ScreenDump read_screen_dump(const std::filesystem::path& file)
{
    ScreenDump dump{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(&dump), sizeof dump);
    if (in.gcount() != sizeof dump) {
        throw std::runtime_error(file.string() + " is not a whole screen dump");
    }
    return dump;
}

// Plays the same show on the emulated PC, its key typed as frame
// `key_frame` is scanned out, and finds each screenshot's nearest frame.
std::vector<Match> match_emulated_frames(const std::vector<Picture>& screenshots,
                                         std::uint64_t key_frame)
{
    std::vector<Match> matches(screenshots.size());
    EmulatedPc emulated([&](const pc::Frame& frame) {
        if (frame.text_mode || frame.width != SCREEN_WIDTH || frame.height != SCREEN_HEIGHT) {
            return;
        }
        const Picture picture = picture_of_frame(frame);
        for (std::size_t i = 0; i < screenshots.size(); ++i) {
            const std::size_t differences = count_differences(picture, screenshots[i]);
            if (differences < matches[i].differences) {
                matches[i] = {frame.number, differences};
            }
        }
    });
    emulated.type_key_at(key_frame, SPACE_KEY);
    play_intro();
    return matches;
}

ShowRun run_show_once(const std::filesystem::path& program, const std::string& folder)
{
    ShowRun run;
    const auto colours = intro_colours();
    const auto started = Clock::now();
    const std::string name = program.filename().string();
    DosboxSession session(RUNS_FOLDER / folder, {program, SCREEN_DUMP_EXE}, {name, "SCRDUMP.EXE"});
    const auto deadline = Clock::now() + ANIMATION_WAIT_LIMIT;
    while (run.screenshots.size() < SCREENSHOTS_WANTED) {
        if (Clock::now() > deadline) {
            throw std::runtime_error("DOSBox never showed the animation");
        }
        const std::optional<Picture> picture =
            undo_doubling(read_png_picture(session.capture_screen()), SCREEN_WIDTH, SCREEN_HEIGHT);
        if (picture && shows_animation(*picture, colours)) {
            run.screenshots.push_back(*picture);
        }
        std::this_thread::sleep_for(SCREENSHOT_SPACING);
    }
    const std::filesystem::path recording = session.start_video_recording();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    session.press_key("space");
    session.wait_for_exit();
    run.screen = read_screen_dump(session.drive() / SCREEN_DUMP_FILE);
    run.closing = read_video_frames(recording, RUNS_FOLDER / folder);
    const auto key_frame = static_cast<std::uint64_t>(seconds * FRAMES_PER_SECOND_BOUND) + SPARE_FRAMES;
    run.matches = match_emulated_frames(run.screenshots, key_frame);
    return run;
}

// One more run where DOSBox itself crashed on a screenshot.
ShowRun run_show(const std::filesystem::path& program, const std::string& folder)
{
    try {
        return run_show_once(program, folder);
    } catch (const DosboxScreenshotCrash& crash) {
        std::printf("%s; running the show once more\n", crash.what());
        return run_show_once(program, folder);
    }
}

// The program as shipped, which finds DOSBox's coprocessor and builds its
// tables on it, and the build whose probe answers "none", which builds them
// in integer arithmetic.
ShowRun run_shipped_show()
{
    return run_show(COBALT_EXE, "show");
}

ShowRun run_integer_show()
{
    return run_show(COBALT_INTEGER_EXE, "show-integer");
}

template <typename Suite>
class DosShow : public Suite {};

struct ShowNames {
    template <typename Suite>
    static std::string GetName(int index)
    {
        return index == 0 ? "Shipped" : "IntegerPath";
    }
};

using ShowSuites = testing::Types<DosboxSuite<ShowRun, run_shipped_show>,
                                  DosboxSuite<ShowRun, run_integer_show>>;
TYPED_TEST_SUITE(DosShow, ShowSuites, ShowNames);

TYPED_TEST(DosShow, AnimationScreenshotsEqualEmulatedFrames)
{
    std::uint64_t previous_frame = 0;
    for (std::size_t i = 0; i < this->run().matches.size(); ++i) {
        const Match& match = this->run().matches[i];
        std::printf("DOSBox screenshot %zu: nearest emulated frame %llu, %zu pixels differ\n", i + 1,
                    static_cast<unsigned long long>(match.frame), match.differences);
        EXPECT_EQ(match.differences, 0u) << "screenshot " << i + 1 << " is nearest to emulated frame "
                                         << match.frame;
        EXPECT_GT(match.frame, previous_frame) << "the animation did not move on between screenshots";
        previous_frame = match.frame;
    }
}

TYPED_TEST(DosShow, ClosingFadeWaitsThirtyMillisecondsAStep)
{
    const std::vector<Picture>& frames = this->run().closing;
    const auto grey_62 = std::find_if(frames.begin(), frames.end(),
                                      [](const Picture& frame) { return uniform_grey(frame) == 62; });
    ASSERT_NE(grey_62, frames.end()) << "DOSBox's recording of " << frames.size()
                                     << " frames never shows the fade's first grey";
    const auto black = std::find_if(grey_62, frames.end(),
                                    [](const Picture& frame) { return uniform_grey(frame) == 0; });
    ASSERT_NE(black, frames.end()) << "DOSBox's recording ends before the fade reaches black";
    const auto frames_taken = static_cast<double>(black - grey_62);
    const double expected =
        FADE_WAITS_FROM_GREY_62_TO_BLACK * FADE_WAIT_SECONDS * MODE_0_REFRESH_HZ;
    std::printf("closing fade in DOSBox: grey 62 to black in %.0f frames, %.1f expected\n",
                frames_taken, expected);
    EXPECT_GE(frames_taken, expected - FRAMES_OF_SLACK) << "the fade's waits are too short";
    EXPECT_LE(frames_taken, expected * FADE_STEP_OVERRUN + FRAMES_OF_SLACK)
        << "the fade's waits are too long";
}

TYPED_TEST(DosShow, EndScreenFillsTheTopWithTheCursorBelowIt)
{
    const ScreenDump& screen = this->run().screen;
    constexpr std::size_t LINE_BYTES = END_SCREEN_COLUMNS * 2;
    for (std::size_t row = 0; row < END_SCREEN_SHOWN_LINES; ++row) {
        EXPECT_TRUE(std::equal(screen.cells + row * LINE_BYTES, screen.cells + (row + 1) * LINE_BYTES,
                               end_screen_cells + row * LINE_BYTES))
            << "text row " << row << " differs from the end screen";
    }
    for (std::size_t i = END_SCREEN_SHOWN_LINES * LINE_BYTES; i < SCREEN_DUMP_CELL_BYTES; i += 2) {
        ASSERT_EQ(screen.cells[i], ' ') << "rows 23 and 24 are not blank at cell " << i / 2;
        ASSERT_EQ(screen.cells[i + 1], 0x07) << "rows 23 and 24 are not blank at cell " << i / 2;
    }
    EXPECT_EQ(screen.cursor_row, 23);
    EXPECT_EQ(screen.cursor_column, 0);
    EXPECT_EQ(screen.video_mode, 0x03);
}

}  // namespace
}  // namespace dos_check
