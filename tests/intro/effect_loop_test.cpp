#include <cstdint>

#include "art/artwork.h"
#include "effects/caption_wipe.h"
#include "effects/effect_loop.h"
#include "effects/plasma.h"
#include "intro_fixture.h"

namespace intro_testing {
namespace {

class EffectLoopTest : public IntroTest {
protected:
    void SetUp() override { enter_mode_0(); }
};

TEST_F(EffectLoopTest, AKeyWaitingAtEntryRunsNoFrame)
{
    machine.keys().type(SPACE_KEY);
    run_effect_loop();
    EXPECT_EQ(caption_column, 0);
    EXPECT_EQ(caption_src, 0);
    EXPECT_EQ(machine.adapter().crtc().start_address(), 0);
    EXPECT_EQ(sine_table[21], 192);   // the tables were built all the same
    EXPECT_EQ(dac(64), (pc::DacEntry{0, 0, 31}));
    EXPECT_EQ(machine.keys().size(), 1);
}

// However many frames ran, the phases, the page and the caption cycle agree
// on the count, and the key is still there for the read that follows.
TEST_F(EffectLoopTest, FramesAdvancePhasesPagesAndCaptionsInStep)
{
    for (const int key_after_frames : {1, 2, 3, 321, 700}) {
        caption_phase = 0;
        caption_column = 0;
        caption_src = 0;
        const std::uint64_t start = machine.frames_scanned_out();
        recorder.on_frame = [&](const pc::Frame& frame) {
            if (frame.number == start + static_cast<std::uint64_t>(key_after_frames)) {
                machine.keys().type(SPACE_KEY);
            }
        };
        run_effect_loop();
        ASSERT_TRUE(machine.key_available());
        machine.read_key();

        // The key arrived at a retrace, after that frame's wait; the loop
        // finished that frame and saw the key at its next test.
        const int n = key_after_frames;
        EXPECT_EQ(wave_phase_a, static_cast<std::uint8_t>(50 - n)) << n;
        EXPECT_EQ(wave_phase_b, static_cast<std::uint8_t>(90 + n)) << n;
        EXPECT_EQ(draw_page, n % 2 == 1 ? 16000 : 0) << n;
        EXPECT_EQ(machine.adapter().crtc().start_address(), draw_page) << n;
        EXPECT_EQ(caption_phase * 320 + caption_column, n) << n;
    }
}

// The page named after a retrace is painted while the other one is shown:
// every frame scanned out during the loop shows the page named one retrace
// earlier, so displayed pages alternate.
TEST_F(EffectLoopTest, DisplayedPagesAlternate)
{
    const std::uint64_t start = machine.frames_scanned_out();
    recorder.shots.clear();
    recorder.on_frame = [&](const pc::Frame& frame) {
        if (frame.number == start + 12) {
            machine.keys().type(SPACE_KEY);
        }
    };
    run_effect_loop();
    ASSERT_GE(recorder.shots.size(), 12u);
    for (std::size_t i = 2; i < recorder.shots.size(); ++i) {
        const std::uint16_t shown = recorder.shots[i].frame.display_start;
        EXPECT_EQ(shown, i % 2 == 0 ? 16000 : 0) << "frame " << recorder.shots[i].frame.number;
    }
}

// What one frame has done by the time it waits for the display.
struct AtTheWait {
    int waits = 0;
    std::int16_t caption_column = -1;
    bool caption_stored = false;
    std::uint16_t draw_page = 1;
    std::uint16_t display_start = 1;
    bool band_painted = true;
};
AtTheWait at_the_wait;
const pc::Machine* waiting_machine = nullptr;

bool column_0_holds_caption_a(const pc::Machine& machine, int page)
{
    for (int y = 142; y < 200; ++y) {
        const auto offset = static_cast<std::uint16_t>(page * 16000 + y * 80);
        if (machine.adapter().memory().plane_byte(0, offset) != caption_a[static_cast<std::uint16_t>(y - 142)]) {
            return false;
        }
    }
    return true;
}

// The first row of the band, plane 0: the mode setup left it 0.
bool band_painted(const pc::Machine& machine, int page)
{
    for (int i = 0; i < 80; ++i) {
        if (machine.adapter().memory().plane_byte(0, static_cast<std::uint16_t>(page * 16000 + 65 * 80 + i)) != 0) {
            return true;
        }
    }
    return false;
}

// The frame's two halves around its wait: the caption column is stored and
// counted before it; the page swap and the band come after, into the page
// programmed as the next display start.
TEST_F(EffectLoopTest, OneFrameStepsTheCaptionBeforeItsWaitAndPaintsTheNextPageAfter)
{
    start_effect_loop();
    at_the_wait = {};
    waiting_machine = &machine;
    run_effect_frame([] {
        ++at_the_wait.waits;
        at_the_wait.caption_column = caption_column;
        at_the_wait.caption_stored = column_0_holds_caption_a(*waiting_machine, 3);
        at_the_wait.draw_page = draw_page;
        at_the_wait.display_start = waiting_machine->adapter().crtc().start_address();
        at_the_wait.band_painted = band_painted(*waiting_machine, 1);
    });
    EXPECT_EQ(at_the_wait.waits, 1);
    EXPECT_EQ(at_the_wait.caption_column, 1);
    EXPECT_TRUE(at_the_wait.caption_stored);
    EXPECT_EQ(at_the_wait.draw_page, 0);
    EXPECT_EQ(at_the_wait.display_start, 0);
    EXPECT_FALSE(at_the_wait.band_painted);

    EXPECT_EQ(draw_page, 16000);
    EXPECT_EQ(machine.adapter().crtc().start_address(), 16000);
    EXPECT_EQ(wave_phase_a, 49);
    EXPECT_EQ(wave_phase_b, 91);
    EXPECT_TRUE(band_painted(machine, 1));
    EXPECT_FALSE(band_painted(machine, 0));
}

}  // namespace
}  // namespace intro_testing
