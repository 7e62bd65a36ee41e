#include <chrono>

#include "machine_fixture.h"

namespace pc::testing {
namespace {

constexpr std::uint16_t TEXT_SEGMENT = 0xB800;

class BlockCopyTest : public MachineTest {
protected:
    std::uint8_t cell_byte(int row, int column, int byte)
    {
        return machine.memory_load8(TEXT_SEGMENT, static_cast<std::uint16_t>((row * 80 + column) * 2 + byte));
    }
};

struct Rectangle {
    int left, top, right, bottom;
    int result;
};

class BlockCopyBoundsTest : public BlockCopyTest, public ::testing::WithParamInterface<Rectangle> {};

TEST_P(BlockCopyBoundsTest, CopiesOnlyRectanglesOnTheScreen)
{
    const Rectangle& r = GetParam();
    const std::vector<std::uint8_t> cells(80 * 25 * 2, 0x41);
    EXPECT_EQ(machine.copy_text_block(r.left, r.top, r.right, r.bottom, cells.data()), r.result);
    if (r.result == 0) {
        for (int offset = 0; offset < 80 * 25 * 2; offset += 2) {
            ASSERT_EQ(machine.adapter().memory().plane_byte(0, static_cast<std::uint16_t>(offset)), 0x20);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, BlockCopyBoundsTest,
    ::testing::Values(Rectangle{1, 1, 80, 25, 1}, Rectangle{1, 1, 1, 1, 1}, Rectangle{80, 25, 80, 25, 1},
                      Rectangle{0, 1, 80, 23, 0}, Rectangle{1, 0, 80, 23, 0}, Rectangle{1, 1, 81, 23, 0},
                      Rectangle{1, 1, 80, 26, 0}, Rectangle{5, 1, 4, 23, 0}, Rectangle{1, 9, 80, 8, 0},
                      Rectangle{-3, 1, 2, 2, 0}));

TEST_F(BlockCopyTest, RowsOfTheSourceFillTheRectangleAndNothingElse)
{
    const std::uint8_t cells[] = {'a', 0x11, 'b', 0x12, 'c', 0x13, 'd', 0x14, 'e', 0x15, 'f', 0x16};
    machine.bios_set_cursor_position(0, 20, 40);
    ASSERT_EQ(machine.copy_text_block(10, 3, 12, 4, cells), 1);
    EXPECT_EQ(cell_byte(2, 9, 0), 'a');
    EXPECT_EQ(cell_byte(2, 9, 1), 0x11);
    EXPECT_EQ(cell_byte(2, 11, 0), 'c');
    EXPECT_EQ(cell_byte(3, 9, 0), 'd');
    EXPECT_EQ(cell_byte(3, 11, 1), 0x16);
    EXPECT_EQ(cell_byte(2, 8, 0), ' ');
    EXPECT_EQ(cell_byte(2, 12, 0), ' ');
    EXPECT_EQ(cell_byte(4, 9, 0), ' ');
    EXPECT_EQ(machine.cursor_row(), 20);
    EXPECT_EQ(machine.cursor_column(), 40);
}

using DelayTest = MachineTest;

TEST_F(DelayTest, VirtualDelayTakesExactlyItsTime)
{
    sink.pixels = false;
    const Picoseconds start = clock.now();
    machine.delay_milliseconds(0);
    EXPECT_EQ(clock.now(), start);
    machine.delay_milliseconds(30);
    EXPECT_EQ(clock.now(), start + 30 * PS_PER_MS);
    machine.delay_milliseconds(65535);
    EXPECT_EQ(clock.now(), start + 65565 * PS_PER_MS);
}

// Host time that passes only when the clock sleeps or when a test stalls the
// host: what RealClock does on a loaded machine, checked without a wall clock.
class ScriptedHostTime final : public HostTime {
public:
    std::chrono::nanoseconds now() override { return now_; }
    void sleep_for(std::chrono::nanoseconds duration) override
    {
        now_ += duration;
        slept += duration;
        ++sleeps;
    }
    void stall(std::chrono::milliseconds duration) { now_ += duration; }

    std::chrono::nanoseconds slept{0};
    int sleeps = 0;

private:
    std::chrono::nanoseconds now_{std::chrono::seconds(1)};
};

TEST(RealClockTest, DelaySleepsExactlyItsTime)
{
    ScriptedHostTime host;
    RealClock clock(100 * PS_PER_MS, host);
    Machine machine(clock);
    machine.delay_milliseconds(30);
    EXPECT_EQ(host.slept, std::chrono::milliseconds(30));
    EXPECT_EQ(clock.now(), 30 * PS_PER_MS);
}

// The same on the host's own clock, as the window front end runs it: only a
// lower bound, which a loaded machine cannot break.
TEST(RealClockTest, DelayTakesAtLeastItsTimeOnTheSteadyClock)
{
    const auto start = std::chrono::steady_clock::now();
    RealClock clock(100 * PS_PER_MS);
    Machine machine(clock);
    machine.delay_milliseconds(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_EQ(clock.now(), 30 * PS_PER_MS);
}

struct Stall {
    std::chrono::milliseconds length;
    std::chrono::milliseconds then_slept;   // by a wait 10 ms of emulated time on
};

class RealClockStallTest : public ::testing::TestWithParam<Stall> {};

// Within the 20 ms lag limit a stall is made up by sleeping less; beyond it
// the emulated time goes on from where it stood, with nothing replayed.
TEST_P(RealClockStallTest, IsMadeUpWithinTheLagLimitAndDroppedBeyondIt)
{
    ScriptedHostTime host;
    RealClock clock(20 * PS_PER_MS, host);
    clock.wait_until(5 * PS_PER_MS);
    host.stall(GetParam().length);
    const auto slept_before = host.slept;
    clock.wait_until(15 * PS_PER_MS);
    EXPECT_EQ(host.slept - slept_before, GetParam().then_slept);
    EXPECT_EQ(clock.now(), 15 * PS_PER_MS);
}

INSTANTIATE_TEST_SUITE_P(Stalls, RealClockStallTest,
                         ::testing::Values(Stall{std::chrono::milliseconds(8), std::chrono::milliseconds(2)},
                                           Stall{std::chrono::milliseconds(19), std::chrono::milliseconds(0)},
                                           Stall{std::chrono::milliseconds(60), std::chrono::milliseconds(10)}),
                         [](const ::testing::TestParamInfo<Stall>& stall) {
                             return std::to_string(stall.param.length.count()) + "ms";
                         });

TEST(RealClockTest, SpendSleepsOnlyWhenFarAhead)
{
    ScriptedHostTime host;
    RealClock clock(100 * PS_PER_MS, host);
    for (int n = 0; n < 10'000; ++n) {
        clock.spend(PORT_ACCESS_COST);  // 10 ms of bus time
    }
    // Bus time may run 2 ms ahead before a sleep: a few sleeps, not one an
    // access, and the host is never more than that behind.
    EXPECT_LE(host.sleeps, 5);
    EXPECT_GE(host.slept, std::chrono::milliseconds(8));
    EXPECT_LE(host.slept, std::chrono::milliseconds(10));
}

TEST_F(DelayTest, PowerOffEndsTheNextWaitOrPortAccess)
{
    machine.request_power_off();
    EXPECT_THROW(machine.delay_milliseconds(10), PowerOff);
    EXPECT_THROW(machine.port_write8(0x3C8, 0), PowerOff);
    EXPECT_THROW(machine.port_read8(0x3DA), PowerOff);
    EXPECT_THROW(machine.read_key(), PowerOff);
}

class PowerOffSink : public RecordingSink {
public:
    Machine* machine = nullptr;
    void frame_scanned_out(const Frame& frame) override
    {
        RecordingSink::frame_scanned_out(frame);
        machine->request_power_off();
    }
};

TEST_F(DelayTest, PowerOffRequestedDuringAWaitEndsItAtTheNextFrame)
{
    PowerOffSink closing;
    closing.machine = &machine;
    machine.set_frame_sink(&closing);
    EXPECT_THROW(machine.delay_milliseconds(1000), PowerOff);
    EXPECT_EQ(machine.frames_scanned_out(), 1u);
    EXPECT_LT(clock.now(), 20 * PS_PER_MS);
}

}  // namespace
}  // namespace pc::testing
