// The recorder behind the inspector's timeline: which page each store
// reaches, which DAC entries a frame wrote, the start address writes, and a
// fresh record at every retrace.
#include "frame_activity.h"

#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "unchained_modes.h"

namespace pc::testing {
namespace {

class ActivityTest : public MachineTest {
protected:
    ActivityTest()
    {
        program_unchained_mode(machine, unchained_modes()[0]);
        next_frame();
        recorder.emplace(machine.adapter(), clock.now());
        machine.set_adapter_observer(&*recorder);
    }
    ~ActivityTest() override { machine.set_adapter_observer(nullptr); }

    const FrameActivity& activity() const { return recorder->activity(); }

    std::optional<ActivityRecorder> recorder;
};

TEST_F(ActivityTest, StoresCountInThePageTheirOffsetFallsIn)
{
    struct Case {
        std::uint16_t offset;
        std::size_t lane;  // MAX_PAGES: no page
    };
    // 320x200 unchained: 16,000 offsets a page, four pages, then 1,536 spare.
    const Case cases[] = {{0, 0}, {15999, 0}, {16000, 1}, {40000, 2}, {63999, 3}, {64000, PageGeometry::MAX_PAGES},
                          {65535, PageGeometry::MAX_PAGES}};
    for (const Case& store : cases) {
        machine.memory_store8(0xA000, store.offset, 1);
    }
    machine.memory_store16(0xA000, 16002, 0x0101);
    machine.memory_store8(0xB800, 0, 1);  // outside the adapter's window: no store at all

    const std::array<std::uint64_t, FrameActivity::STORE_LANES> expected = {2, 1 + 2, 1, 1, 0, 0, 0, 0, 2};
    EXPECT_EQ(activity().stored_bytes_total, expected);
    EXPECT_EQ(activity().painted_page(), 1);
}

TEST_F(ActivityTest, DacEntriesCountAsWrittenOnceTheirBlueArrives)
{
    machine.port_write8(0x3C8, 5);
    for (int component = 0; component < 5; ++component) {  // all of entry 5, red and green of 6
        machine.port_write8(0x3C9, 63);
    }
    EXPECT_TRUE(activity().dac_written.test(5));
    EXPECT_EQ(activity().dac_written.count(), 1u);
    EXPECT_EQ(activity().port_access_total(PortBlock::dac), 6u);
}

TEST_F(ActivityTest, StartAddressWritesAreKeptUntilTheNextRetrace)
{
    const Picoseconds written = clock.now();
    machine.port_write16(CRTC, 0x3E0C);
    machine.port_write16(CRTC, 0x800D);
    ASSERT_EQ(activity().start_writes.size(), 2u);
    EXPECT_EQ(activity().start_writes[0].index, 0x0C);
    EXPECT_EQ(activity().start_writes[0].start, 0x3E00);
    EXPECT_EQ(activity().start_writes[1].index, 0x0D);
    EXPECT_EQ(activity().start_writes[1].start, 16000);
    EXPECT_GT(activity().start_writes[0].when, written);
    EXPECT_EQ(activity().port_access_total(PortBlock::crtc), 4u);
    EXPECT_FALSE(activity().whole_frame);

    // A wait across the retrace: the new frame has the part after it.
    const Picoseconds retrace = machine.adapter().next_retrace();
    machine.run_until(retrace + PS_PER_MS);
    EXPECT_TRUE(activity().whole_frame);
    EXPECT_EQ(activity().began, retrace);
    EXPECT_TRUE(activity().start_writes.empty());
    EXPECT_EQ(activity().port_access_total(PortBlock::crtc), 0u);
    ASSERT_EQ(activity().waits.size(), 1u);
    EXPECT_EQ(activity().waits[0].from, retrace);
    EXPECT_EQ(activity().waits[0].until, retrace + PS_PER_MS);
}

// Where the program waited: a status read between two stretches of waiting
// (a polling loop's) is no work, a store or another port access is.
TEST_F(ActivityTest, APollingLoopIsOneWaitAndWorkEndsIt)
{
    const Picoseconds start = clock.now();
    machine.delay_milliseconds(1);
    machine.port_read8(STATUS);
    machine.delay_milliseconds(1);
    machine.memory_store8(0xA000, 0, 1);
    machine.delay_milliseconds(1);
    machine.port_write8(SEQUENCER, 2);
    machine.delay_milliseconds(1);
    ASSERT_EQ(activity().waits.size(), 3u);
    EXPECT_EQ(activity().waits[0].from, start);
    EXPECT_EQ(activity().waits[0].until, activity().waits[1].from);
    EXPECT_LT(activity().waits[1].until, activity().waits[2].from);
}

}  // namespace
}  // namespace pc::testing
