// cobalt.img booted in QEMU, from the loader's line on the start screen to
// the end screen: the animation's dumps equal frames of the emulated PC band
// by band, the show keeps the mode's refresh, a key flashes and fades it,
// the end screen is the art with the cursor under it, and the next key
// restarts the PC.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "art/artwork.h"
#include "emulated_show.h"
#include "qemu_suite.h"

namespace boot_check {
namespace {

using namespace std::chrono_literals;

// Mode 0 scans 449 lines of 800 dots at 25.175 MHz.
constexpr double MODE_0_REFRESH_HZ = 25'175'000.0 / (800.0 * 449.0);
// Each dump is taken once the test has seen the emulated clock's second
// turn, and QEMU runs on while it looks: on a loaded host a dump lands up to
// about a tenth of an emulated second late, 1 % of the ten seconds counted.
// The rates a fault would give are further off: 60 Hz for a 525-line mode,
// 35 Hz for a loop that takes two retraces a pass.
constexpr double REFRESH_TOLERANCE = 0.02;
// Emulated seconds between the first and the last dump of the animation,
// each taken as the emulated clock's second turns.
constexpr int ANIMATION_SECONDS = 10;
constexpr double MINIMUM_COUNTED_SECONDS = 8;
// The emulated show's key comes well after anything the QEMU run reaches.
constexpr std::uint64_t EMULATED_KEY_FRAME = 2200;
constexpr auto BOOT_LIMIT = 60s;
constexpr auto ANIMATION_LIMIT = 60s;
constexpr auto CLOSING_LIMIT = 60s;
constexpr auto CLOSING_STEP = 2ms;   // of host time, a few ms of emulated time
constexpr auto END_SCREEN_HOLD = 500ms;
constexpr std::chrono::milliseconds RESTART_LIMIT = 20s;

struct AnimationDump {
    int clock_second = 0;
    DumpMatch match;
    std::optional<std::uint64_t> loop_pass;   // where the caption band names one pass
};

struct ShowRun {
    TextScreen start;
    std::vector<AnimationDump> animation;
    int flash_pictures = 0;           // brightening pictures before the first of one grey
    int grey_pictures = 0;            // pictures of one grey after the key
    std::vector<int> dac_greys;       // the greys the DAC writes gave the screen after the key
    bool reached_text_mode = false;
    std::string serial;
    TextScreen end;
    bool end_screen_held = false;
    bool restarted_after_key = false;
};

std::optional<Picture> show_picture(const Picture& dump)
{
    return dos_check::undo_doubling(dump, 320, 200);
}

// Whether a picture is the flash on its way to white: lighter than the
// intro's blue-only palette allows, and not yet one grey.
bool brightening(const Picture& picture)
{
    return !uniform_grey(picture) &&
           std::any_of(picture.pixels.begin(), picture.pixels.end(),
                       [](const Rgb6& pixel) { return pixel.red > 0 || pixel.green > 0; });
}

// Whether the animation has begun: until the wave tables are built the
// logo stands over a black band.
bool plasma_painted(const Picture& picture)
{
    const Pixels band = band_pixels(picture, PLASMA_BAND);
    return std::any_of(band.begin(), band.end(), [](const Rgb6& pixel) { return pixel != Rgb6{0, 0, 0}; });
}

// The pass of the frame loop a dump shows, where its caption band names the
// frames of one pass only (every frame of the show but those whose column is
// blank, and so the same as the frame before).
std::optional<std::uint64_t> one_loop_pass(const EmulatedShow& emulated, const DumpMatch& match)
{
    if (match.caption_frames.empty() || match.caption_torn) {
        return std::nullopt;
    }
    const std::uint64_t pass = emulated.loop_pass(match.caption_frames.front());
    for (const std::uint64_t frame : match.caption_frames) {
        if (emulated.loop_pass(frame) != pass) {
            return std::nullopt;
        }
    }
    return pass;
}

void watch_closing(QemuMachine& qemu, ShowRun& run)
{
    const auto deadline = Clock::now() + CLOSING_LIMIT;
    while (Clock::now() < deadline) {
        qemu.resume();
        std::this_thread::sleep_for(CLOSING_STEP);
        qemu.pause();
        const Picture dump = qemu.screen("closing");
        const std::optional<Picture> picture = show_picture(dump);
        if (!picture) {
            run.reached_text_mode = dump.width == 720 && dump.height == 400;
            break;
        }
        if (uniform_grey(*picture)) {
            if (run.grey_pictures++ == 0) {
                std::filesystem::copy_file(qemu.folder() / "closing.png", qemu.folder() / "fade.png",
                                           std::filesystem::copy_options::overwrite_existing);
            }
        } else if (run.grey_pictures == 0 && brightening(*picture)) {
            if (run.flash_pictures++ == 0) {
                std::filesystem::copy_file(qemu.folder() / "closing.png", qemu.folder() / "flash.png",
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
    qemu.resume();
}

// One boot of the image, watched from the loader's line to the restart.
ShowRun run_show()
{
    ShowRun run;
    const EmulatedShow emulated(EMULATED_KEY_FRAME);
    QemuMachine qemu(BOOT_IMAGE, RUNS_FOLDER / "show");
    if (!qemu.wait_for_serial(" bytes.\r\n", BOOT_LIMIT)) {
        throw std::runtime_error("the loader never started COBALT.EXE; serial: " + qemu.serial_output());
    }
    run.start = qemu.text_screen();
    qemu.screen("start-screen");

    const auto deadline = Clock::now() + ANIMATION_LIMIT;
    while (true) {
        const std::optional<Picture> picture = show_picture(qemu.screen("waiting"));
        if (picture && plasma_painted(*picture) && emulated.match(*picture).frame) {
            break;
        }
        if (Clock::now() > deadline) {
            throw std::runtime_error("QEMU never showed a frame of the animation");
        }
        std::this_thread::sleep_for(20ms);
    }
    // A dump as each emulated second begins: the machine is paused while
    // QEMU draws it.
    int second = qemu.clock_seconds();
    for (int i = 0; i <= ANIMATION_SECONDS; ++i) {
        while (qemu.clock_seconds() == second) {
        }
        qemu.pause();
        second = qemu.clock_seconds();
        char name[32];
        std::snprintf(name, sizeof name, "animation-%02d", i);
        const std::optional<Picture> picture = show_picture(qemu.screen(name));
        qemu.resume();
        AnimationDump dump{second, picture ? emulated.match(*picture) : DumpMatch{}, std::nullopt};
        dump.loop_pass = one_loop_pass(emulated, dump.match);
        run.animation.push_back(dump);
    }

    // Twice, as a hurried viewer might: the show takes one key, and the
    // other must not cut the end screen short.
    qemu.record_adapter_writes();
    qemu.press_key("spc");
    qemu.press_key("spc");
    watch_closing(qemu, run);
    if (!qemu.wait_for_serial("ended with status", BOOT_LIMIT)) {
        throw std::runtime_error("COBALT.EXE never ended; serial: " + qemu.serial_output());
    }
    run.serial = qemu.serial_output();
    run.dac_greys = dac_greys(qemu.adapter_writes());
    try {
        run.end = qemu.text_screen();
        qemu.screen("end-screen");
        std::this_thread::sleep_for(END_SCREEN_HOLD);
        run.end_screen_held = !qemu.wait_for_exit(0ms) && qemu.text_screen().cells == run.end.cells;
        qemu.press_key("ret");
        run.restarted_after_key = qemu.wait_for_exit(RESTART_LIMIT);
    } catch (const std::runtime_error&) {
        // A machine that restarted by itself leaves no end screen to read.
        if (!qemu.wait_for_exit(RESTART_LIMIT)) {
            throw;
        }
    }
    return run;
}

class BootShow : public QemuSuite<ShowRun, run_show> {};

TEST_F(BootShow, StartScreenShowsTheLoaderStartingCobaltExe)
{
    const std::string expected =
        "Cobalt: starting COBALT.EXE, " + std::to_string(std::filesystem::file_size(COBALT_EXE)) + " bytes.";
    int found = -1;
    for (int row = 0; row < 25; ++row) {
        if (run().start.line(row) == expected) {
            found = row;
        }
    }
    ASSERT_GE(found, 0) << "no line \"" << expected << "\" on the start screen";
    for (int row = found + 1; row < 25; ++row) {
        EXPECT_EQ(run().start.line(row), "") << "the start screen goes on past the loader's line";
    }
}

TEST_F(BootShow, AnimationDumpsEqualEmulatedFramesBandByBand)
{
    std::uint64_t previous = 0;
    for (std::size_t i = 0; i < run().animation.size(); ++i) {
        const DumpMatch& match = run().animation[i].match;
        std::printf("QEMU dump %zu at %d s: frame %lld; plasma %s, %zu frames; caption %s, frames %lld-%lld%s\n",
                    i, run().animation[i].clock_second, match.frame ? static_cast<long long>(*match.frame) : -1LL,
                    match.plasma_torn ? "torn" : "whole", match.plasma_frames.size(),
                    match.caption_torn ? "torn" : "whole",
                    match.caption_frames.empty() ? -1LL : static_cast<long long>(match.caption_frames.front()),
                    match.caption_frames.empty() ? -1LL : static_cast<long long>(match.caption_frames.back()),
                    match.start_half_written ? "; start address half written" : "");
        EXPECT_TRUE(match.logo_equal) << "dump " << i << ": the logo band differs from the emulated PC's";
        EXPECT_FALSE(match.plasma_frames.empty()) << "dump " << i << ": the plasma band is no frame's";
        EXPECT_FALSE(match.caption_frames.empty()) << "dump " << i << ": the caption band is no frame's";
        ASSERT_TRUE(match.frame) << "dump " << i << ": the plasma and caption bands are of frames apart";
        EXPECT_GT(*match.frame, previous) << "dump " << i << ": the animation did not move on";
        previous = *match.frame;
    }
}

// The loop's passes a second: the caption band gains one column a pass, so
// where it names the frames of one pass of the emulated show, the dump's pass
// is exact (the plasma's frame could be up to two ahead). Passes, not frames,
// so that a loop that took two retraces a pass on both machines is not 70 Hz.
TEST_F(BootShow, ShowKeepsTheModesRefreshRate)
{
    std::vector<const AnimationDump*> counted;
    for (const AnimationDump& dump : run().animation) {
        if (dump.loop_pass) {
            counted.push_back(&dump);
        }
    }
    ASSERT_GE(counted.size(), 2u) << "too few dumps name one pass of the loop; a pass that takes more than "
                                     "one frame leaves its caption band two frames that the plasma splits";
    const AnimationDump& first = *counted.front();
    const AnimationDump& last = *counted.back();
    const double seconds = last.clock_second - first.clock_second;
    ASSERT_GE(seconds, MINIMUM_COUNTED_SECONDS) << "the dumps that name one pass are too close together";
    const std::uint64_t passes = *last.loop_pass - *first.loop_pass;
    const double rate = static_cast<double>(passes) / seconds;
    std::printf("QEMU: frames %llu to %llu, %llu passes of the loop in %.0f emulated seconds: %.3f Hz "
                "(the mode's %.3f Hz)\n",
                static_cast<unsigned long long>(first.match.caption_frames.front()),
                static_cast<unsigned long long>(last.match.caption_frames.front()),
                static_cast<unsigned long long>(passes), seconds, rate, MODE_0_REFRESH_HZ);
    EXPECT_NEAR(rate, MODE_0_REFRESH_HZ, MODE_0_REFRESH_HZ * REFRESH_TOLERANCE);
}

// The pictures show the screen turn one grey and then the text mode; the
// DAC writes show every step between, which pictures taken whenever the host
// gets round to it can pass over.
TEST_F(BootShow, KeyFlashesToWhiteThenFadesToBlack)
{
    const std::vector<int>& greys = run().dac_greys;
    std::printf("after the key: %d pictures of the flash, %d of one grey; the DAC went through %zu greys "
                "from %d to %d\n",
                run().flash_pictures, run().grey_pictures, greys.size(), greys.empty() ? -1 : greys.front(),
                greys.empty() ? -1 : greys.back());
    EXPECT_GT(run().grey_pictures, 0) << "no picture after the key showed the screen one grey";
    // The flash brings every entry up to white together; the fade then takes
    // it down a level a step, to black: each of the DAC's 64 levels once.
    std::vector<int> white_to_black;
    for (int level = 63; level >= 0; --level) {
        white_to_black.push_back(level);
    }
    EXPECT_EQ(greys, white_to_black) << "the screen did not go from white to black a level at a time";
    EXPECT_TRUE(run().reached_text_mode) << "the screen did not go on to the text mode";
}

TEST_F(BootShow, EndScreenHoldsTheArtWithTheCursorOnLine24)
{
    const TextScreen& screen = run().end;
    ASSERT_EQ(screen.cells.size(), 80u * 25u * 2u) << "the machine restarted before the end screen could be read";
    constexpr std::size_t LINE_BYTES = END_SCREEN_COLUMNS * 2;
    for (std::size_t row = 0; row < END_SCREEN_SHOWN_LINES; ++row) {
        EXPECT_TRUE(std::equal(screen.cells.begin() + static_cast<std::ptrdiff_t>(row * LINE_BYTES),
                               screen.cells.begin() + static_cast<std::ptrdiff_t>((row + 1) * LINE_BYTES),
                               end_screen_cells + row * LINE_BYTES))
            << "text row " << row << " differs from the end screen";
    }
    for (std::size_t i = END_SCREEN_SHOWN_LINES * LINE_BYTES; i < screen.cells.size(); i += 2) {
        ASSERT_EQ(screen.cells[i], ' ') << "rows 23 and 24 are not blank at cell " << i / 2;
        ASSERT_EQ(screen.cells[i + 1], 0x07) << "rows 23 and 24 are not blank at cell " << i / 2;
    }
    EXPECT_EQ(screen.cursor_row, 23);
    EXPECT_EQ(screen.cursor_column, 0);
    EXPECT_EQ(screen.video_mode, 0x03);
    EXPECT_NE(run().serial.find("Cobalt: COBALT.EXE ended with status 0.\r\n"), std::string::npos)
        << run().serial;
}

TEST_F(BootShow, EndScreenStaysUntilAKeyRestartsThePc)
{
    EXPECT_TRUE(run().end_screen_held) << "the end screen did not stay as the program left it";
    EXPECT_TRUE(run().restarted_after_key) << "a key on the end screen did not restart the PC";
}

}  // namespace
}  // namespace boot_check
