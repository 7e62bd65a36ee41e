// The eight unchained modes set by set_unchained_mode in DOSBox against the
// emulated PC: the same picture at the same visible size, and the same
// refresh within a thousandth.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "dos_programs.h"
#include "dosbox_session.h"
#include "dosbox_suite.h"
#include "emulated_pc.h"
#include "mode_pattern.h"
#include "mode_report_format.h"
#include "picture.h"
#include "vga/mode_setup.h"

namespace dos_check {
namespace {

constexpr double TIMER_INPUT_HZ = 1193181.667;   // 14.31818 MHz / 12
constexpr std::uint16_t COUNTS_STEPPING_BY_TWO = 2386;
constexpr double REFRESH_TOLERANCE = 0.001;
constexpr std::uint64_t FRAMES_TO_TIME = 70;

struct DosboxMode {
    ModeReport report{};
    Picture screenshot;
};

struct EmulatedMode {
    Picture frame;
    double refresh_hz = 0;
};

double dosbox_refresh_hz(const ModeReport& report)
{
    const double counts_per_second =
        TIMER_INPUT_HZ * (report.counts_per_millisecond == COUNTS_STEPPING_BY_TWO ? 2 : 1);
    return report.retraces * counts_per_second / report.timer_counts;
}

EmulatedMode run_on_emulated_pc(std::uint16_t mode)
{
    EmulatedMode result;
    pc::Picoseconds first_time = 0;
    pc::Picoseconds last_time = 0;
    std::uint64_t frames_seen = 0;
    EmulatedPc emulated([&](const pc::Frame& frame) {
        result.frame = picture_of_frame(frame);
        first_time = frames_seen == 0 ? frame.time : first_time;
        last_time = frame.time;
        ++frames_seen;
    });
    set_unchained_mode(mode);
    draw_mode_pattern(mode_table[mode].min_width, mode_table[mode].min_height);
    // A frame that began before the pattern was drawn is not timed or kept.
    emulated.run_frames(1);
    frames_seen = 0;
    emulated.run_frames(FRAMES_TO_TIME + 1);
    result.refresh_hz = static_cast<double>(FRAMES_TO_TIME) * pc::PS_PER_MS * 1000.0 /
                        static_cast<double>(last_time - first_time);
    return result;
}

using DosboxModes = std::array<DosboxMode, MODE_REPORT_MODES>;

// MODES.EXE sets each mode in turn, writes its report and waits for a key
// while its pattern is screenshot.
DosboxModes modes_in_dosbox()
{
    DosboxModes modes;
    DosboxSession session(RUNS_FOLDER / "modes", {MODE_CHECK_EXE}, {"MODES.EXE"});
    for (std::uint16_t mode = 0; mode < MODE_REPORT_MODES; ++mode) {
        char name[10];
        mode_report_file_name(mode, name);
        session.wait_for_file(name, sizeof(ModeReport));
        modes[mode].screenshot = read_png_picture(session.capture_screen());
        session.press_key("space");
        std::ifstream in(session.drive() / name, std::ios::binary);
        in.read(reinterpret_cast<char*>(&modes[mode].report), sizeof(ModeReport));
    }
    session.wait_for_exit();
    return modes;
}

class DosModes : public DosboxSuite<DosboxModes, modes_in_dosbox> {};

TEST_F(DosModes, ShowThePatternAtTheEmulatedSize)
{
    for (std::uint16_t mode = 0; mode < MODE_REPORT_MODES; ++mode) {
        const DosboxMode& dosbox = run()[mode];
        ASSERT_EQ(dosbox.report.status, 0xFFFF) << "set_unchained_mode(" << mode << ") refused in DOSBox";
        const EmulatedMode emulated = run_on_emulated_pc(mode);
        std::printf("mode %u: DOSBox screenshot %dx%d, emulated PC %dx%d\n", mode,
                    dosbox.screenshot.width, dosbox.screenshot.height, emulated.frame.width,
                    emulated.frame.height);
        const std::optional<Picture> shown =
            undo_doubling(dosbox.screenshot, emulated.frame.width, emulated.frame.height);
        ASSERT_TRUE(shown) << "mode " << mode << ": DOSBox shows " << dosbox.screenshot.width << "x"
                           << dosbox.screenshot.height << ", the emulated PC "
                           << emulated.frame.width << "x" << emulated.frame.height;
        EXPECT_EQ(count_differences(*shown, emulated.frame), 0u) << "mode " << mode;
    }
}

TEST_F(DosModes, RefreshLikeTheEmulatedPc)
{
    for (std::uint16_t mode = 0; mode < MODE_REPORT_MODES; ++mode) {
        const double dosbox_hz = dosbox_refresh_hz(run()[mode].report);
        const double emulated_hz = run_on_emulated_pc(mode).refresh_hz;
        const double deviation = dosbox_hz / emulated_hz - 1.0;
        std::printf("mode %u: DOSBox %.4f Hz, emulated PC %.4f Hz, %+.4f %%\n", mode, dosbox_hz,
                    emulated_hz, 100.0 * deviation);
        EXPECT_LT(std::fabs(deviation), REFRESH_TOLERANCE) << "mode " << mode;
    }
}

}  // namespace
}  // namespace dos_check
