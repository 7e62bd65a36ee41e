// The machine says of each frame whether anything it is made of changed
// since the frame before, and when, with nothing written, the next frame
// that differs is due: the front ends draw, hand over or render a frame again
// by that alone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "machine_fixture.h"

namespace pc::testing {
namespace {

// The cursor and blinking characters turn every 16 frames (on for frames
// 1-15, off from 16): the first frame after the first that differs with
// nothing written is frame 16.
constexpr std::uint64_t FIRST_BLINK_TURN = 16;

using FrameChangeTest = MachineTest;

TEST_F(FrameChangeTest, AFrameIsChangedByWhatItIsMadeOfAlone)
{
    struct Case {
        std::string action;
        std::function<void(Machine&)> between_frames;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Machine&) {}, false},
        {"a load from text memory", [](Machine& m) { (void)m.memory_load8(0xB800, 0); }, false},
        {"a read of Input Status 1", [](Machine& m) { (void)m.port_read8(STATUS); }, false},
        {"a store to text memory", [](Machine& m) { m.memory_store8(0xB800, 0, 'A'); }, true},
        {"a store beyond the text page", [](Machine& m) { m.memory_store8(0xB800, 0x7000, 'A'); }, true},
        {"a DAC entry", [](Machine& m) { m.port_write8(0x3C8, 0); m.port_write8(0x3C9, 63); }, true},
        {"the start address", [](Machine& m) { m.port_write8(CRTC, 0x0C); m.port_write8(CRTC + 1, 0x01); }, true},
        {"the cursor moved by the BIOS", [](Machine& m) { m.bios_set_cursor_position(0, 5, 5); }, true},
    };
    EXPECT_TRUE(next_frame().changed) << "the first frame a sink sees";
    for (const Case& c : cases) {
        ASSERT_LT(machine.frames_scanned_out() + 1, FIRST_BLINK_TURN);
        c.between_frames(machine);
        EXPECT_EQ(next_frame().changed, c.changed) << c.action;
    }
}

TEST_F(FrameChangeTest, TheBlinkIsTheNextVisibleChange)
{
    next_frame();
    next_frame();
    const Picoseconds due = machine.next_visible_change();
    while (machine.frames_scanned_out() < FIRST_BLINK_TURN + 1) {
        next_frame();
    }
    for (const Frame& frame : sink.frames) {
        EXPECT_EQ(frame.changed, frame.number == 1 || frame.number == FIRST_BLINK_TURN) << "frame " << frame.number;
    }
    EXPECT_EQ(due, sink.frames[FIRST_BLINK_TURN - 1].time);
}

TEST_F(FrameChangeTest, AnUnchangedFrameKeepsThePixelsItShows)
{
    machine.memory_store8(0xB800, 0, 'A');
    const std::vector<std::uint8_t> shown = next_frame().pixels;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(next_frame().pixels, shown) << "an unchanged frame after one with pixels";
    sink.pixels = false;
    EXPECT_TRUE(next_frame().pixels.empty()) << "a frame the sink wants no pixels of";
    sink.pixels = true;
    EXPECT_EQ(next_frame().pixels, shown) << "an unchanged frame after one without pixels";
    // A sink set anew sees its first frame as changed.
    RecordingSink other;
    machine.set_frame_sink(&other);
    machine.run_until(machine.adapter().next_retrace());
    EXPECT_TRUE(other.last.changed);
}

}  // namespace
}  // namespace pc::testing
