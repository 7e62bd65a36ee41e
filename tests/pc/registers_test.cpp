#include <vector>

#include "machine_fixture.h"

namespace pc::testing {
namespace {

using RegistersTest = MachineTest;

TEST_F(RegistersTest, CrtcIndicesZeroToSevenAreWriteProtectedByBit7Of0x11)
{
    machine.bios_set_video_mode(0x13);  // leaves 0x11 = 0x8E, protected
    for (int index = 0; index <= 0x18; ++index) {
        if (index == 0x11) {
            continue;
        }
        const std::uint8_t before = machine.adapter().crtc().reg(index);
        write_indexed(CRTC, static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(before ^ 0x01));
        const std::uint8_t expected = index <= 7 ? before : static_cast<std::uint8_t>(before ^ 0x01);
        EXPECT_EQ(machine.adapter().crtc().reg(index), expected) << "index " << index;
    }
    write_indexed(CRTC, 0x11, static_cast<std::uint8_t>(read_indexed(CRTC, 0x11) & 0x7F));
    EXPECT_EQ(read_indexed(CRTC, 0x11), 0x0E);
    write_indexed(CRTC, 0x01, 0x59);
    EXPECT_EQ(read_indexed(CRTC, 0x01), 0x59);
}

struct WordWrite {
    const char* name;
    std::uint16_t port;
    std::uint8_t index;
    std::uint8_t value;
};

class WordWriteTest : public MachineTest, public ::testing::WithParamInterface<WordWrite> {};

TEST_P(WordWriteTest, LowByteSelectsHighByteSetsAndCostsTwoBusCycles)
{
    const WordWrite& write = GetParam();
    const Picoseconds before = clock.now();
    machine.port_write16(write.port, static_cast<std::uint16_t>(write.value << 8 | write.index));
    EXPECT_EQ(clock.now() - before, 2 * PORT_ACCESS_COST);
    EXPECT_EQ(machine.port_read8(write.port), write.index);
    EXPECT_EQ(machine.port_read8(static_cast<std::uint16_t>(write.port + 1)), write.value);
}

INSTANTIATE_TEST_SUITE_P(
    IndexPorts, WordWriteTest,
    ::testing::Values(WordWrite{"MapMask", SEQUENCER, 0x02, 0x0F},
                      WordWrite{"MemoryMode", SEQUENCER, 0x04, 0x06},
                      WordWrite{"ReadMapSelect", GRAPHICS, 0x04, 0x03},
                      WordWrite{"StartAddressHigh", CRTC, 0x0C, 0x3E},
                      WordWrite{"Offset", CRTC, 0x13, 0x28}),
    [](const ::testing::TestParamInfo<WordWrite>& param_info) { return param_info.param.name; });

TEST_F(RegistersTest, EveryPortAccessCostsOneBusCycle)
{
    const Picoseconds before = clock.now();
    machine.port_write8(SEQUENCER, 2);
    machine.port_read8(SEQUENCER + 1);
    EXPECT_EQ(clock.now() - before, 2 * PORT_ACCESS_COST);
}

TEST_F(RegistersTest, MiscOutputReadsBackAndMovesTheCrtcToMonoPorts)
{
    machine.port_write8(0x3C2, 0x66);
    EXPECT_EQ(machine.port_read8(0x3CC), 0x66);
    EXPECT_EQ(machine.port_read8(CRTC + 1), 0xFF);
    machine.port_write8(0x3B4, 0x13);
    EXPECT_EQ(machine.port_read8(0x3B5), 0x28);
    EXPECT_EQ(machine.adapter().input_status_port(), 0x3BA);
}

// Whatever the flip-flop expected before (an index after the BIOS, data
// after a lone index write, an index after a whole pair), reading Input
// Status 1 makes the next write an index: the pair that follows lands in its
// own register, and the one the stray write would have hit keeps its value.
TEST_F(RegistersTest, ReadingInputStatusSendsTheAttributeFlipFlopBackToIndex)
{
    const std::vector<std::vector<std::uint8_t>> writes_before = {{}, {0x12}, {0x12, 0x0F}, {0x13}};
    for (const std::vector<std::uint8_t>& writes : writes_before) {
        SCOPED_TRACE(::testing::Message() << writes.size() << " writes before");
        machine.bios_set_video_mode(0x03);
        for (const std::uint8_t value : writes) {
            machine.port_write8(0x3C0, value);
        }
        const std::uint8_t plane_enable = machine.adapter().attribute().reg(0x12);
        const std::uint8_t panning = machine.adapter().attribute().reg(0x13);
        machine.port_read8(STATUS);
        machine.port_write8(0x3C0, 0x14);  // index: colour select
        machine.port_write8(0x3C0, 0x0C);  // its data
        EXPECT_EQ(machine.adapter().attribute().reg(0x14), 0x0C);
        EXPECT_EQ(machine.adapter().attribute().reg(0x12), plane_enable);
        EXPECT_EQ(machine.adapter().attribute().reg(0x13), panning);
        EXPECT_EQ(machine.port_read8(0x3C0), 0x14);
        EXPECT_EQ(machine.port_read8(0x3C1), 0x0C);
    }
}

TEST_F(RegistersTest, IndicesWithoutARegisterIgnoreWritesAndReadAsFF)
{
    write_indexed(SEQUENCER, 0x07, 0x12);
    write_indexed(GRAPHICS, 0x3F, 0x12);
    write_indexed(CRTC, 0xFF, 0x12);
    EXPECT_EQ(read_indexed(SEQUENCER, 0x07), 0xFF);
    EXPECT_EQ(read_indexed(GRAPHICS, 0x3F), 0xFF);
    EXPECT_EQ(read_indexed(CRTC, 0xFF), 0xFF);
}

}  // namespace
}  // namespace pc::testing
