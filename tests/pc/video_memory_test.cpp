/*
 * Checks where bytes stored through the graphics and text segments end up in the four planes of
 * display memory, and what loads give back. A test first puts the adapter into a state by mode set
 * and register writes, then stores through the machine, then usually inspects the planes directly
 * rather than through a load. Register values persist within a test, so the setup order is part of
 * what is tested. Two tables drive the longer checks: one compares single stores with worked
 * results, the other compares a machine doing word stores with a second one doing byte stores.
 */
#include "machine_fixture.h"

namespace pc::testing {
namespace {

constexpr std::uint16_t GRAPHICS_SEGMENT = 0xA000;
constexpr std::uint16_t TEXT_SEGMENT = 0xB800;

class VideoMemoryTest : public MachineTest {
protected:
    // Mode 13h with chain-4 and odd/even off, as the unchained mode setup
    // leaves the Sequencer.
    void unchained()
    {
        // The mode set programs the Sequencer itself, so the register write below has to come
        // after it.
        machine.bios_set_video_mode(0x13);
        // 0x06 sets bit 1 (extended memory) and bit 2 (odd/even off) and leaves bit 3 (chain-4)
        // clear.
        write_indexed(SEQUENCER, 0x04, 0x06);
    }
    std::uint8_t plane(int number, std::uint16_t offset)
    {
        // Asks for the plane by number, because a processor load would depend on the Read Map
        // Select and the read mode.
        return machine.adapter().memory().plane_byte(number, offset);
    }
};

TEST_F(VideoMemoryTest, UnchainedStoreLandsAtItsOffsetInEveryPlaneOfTheMapMask)
{
    unchained();
    // Each mask has its own offset, so a plane that should stay 0x00 cannot hold a byte from an
    // earlier mask. Mask 5 stores at 1005: planes 0 and 2 get 0x5A, planes 1 and 3 keep 0x00.
    for (int mask = 0; mask <= 0x0F; ++mask) {
        const auto offset = static_cast<std::uint16_t>(1000 + mask);
        write_indexed(SEQUENCER, 0x02, static_cast<std::uint8_t>(mask));
        machine.memory_store8(GRAPHICS_SEGMENT, offset, 0x5A);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(plane(p, offset), ((mask >> p) & 1) ? 0x5A : 0x00) << "mask " << mask << " plane " << p;
        }
    }
    EXPECT_EQ(read_indexed(SEQUENCER, 0x02), 0x0F);
}

// The 16-bit store's two bytes go to the planes of the Map Mask alone, like
// two 8-bit stores, however many planes it enables.
TEST_F(VideoMemoryTest, UnchainedWordStoreWritesBothBytesIntoThePlanesOfTheMapMaskOnly)
{
    unchained();
    // Fills offsets 2000 to 2063 of all planes with 0x33, so that a byte left alone differs from
    // either stored byte and from cleared memory.
    write_indexed(SEQUENCER, 0x02, 0x0F);
    for (std::uint16_t offset = 0; offset < 64; ++offset) {
        machine.memory_store8(GRAPHICS_SEGMENT, static_cast<std::uint16_t>(2000 + offset), 0x33);
    }
    for (int mask = 0; mask <= 0x0F; ++mask) {
        // A step of three leaves one untouched byte after each word. The last mask, 15, starts at
        // 2045 and its spare byte is 2047, still inside the filled range.
        const auto offset = static_cast<std::uint16_t>(2000 + 3 * mask);  // odd offsets too
        write_indexed(SEQUENCER, 0x02, static_cast<std::uint8_t>(mask));
        // The low byte 0x5A belongs at the offset and the high byte 0xC3 at the one after it.
        machine.memory_store16(GRAPHICS_SEGMENT, offset, 0xC35A);
        for (int p = 0; p < 4; ++p) {
            const bool enabled = ((mask >> p) & 1) != 0;
            EXPECT_EQ(plane(p, offset), enabled ? 0x5A : 0x33) << "mask " << mask << " plane " << p;
            EXPECT_EQ(plane(p, static_cast<std::uint16_t>(offset + 1)), enabled ? 0xC3 : 0x33)
                << "mask " << mask << " plane " << p;
        }
        // The spare byte shows that the store did not run on past its two bytes.
        EXPECT_EQ(plane(0, static_cast<std::uint16_t>(offset + 2)), 0x33) << "mask " << mask;
    }
}

TEST_F(VideoMemoryTest, ReadMapSelectNamesThePlaneALoadReturns)
{
    unchained();
    // Fills all planes at one offset before any load, so a load from the wrong plane returns
    // another plane's value: plane 2 holds 0x12, plane 3 holds 0x13.
    for (int p = 0; p < 4; ++p) {
        write_indexed(SEQUENCER, 0x02, static_cast<std::uint8_t>(1 << p));
        machine.memory_store8(GRAPHICS_SEGMENT, 801, static_cast<std::uint8_t>(0x10 + p));
    }
    for (int p = 0; p < 4; ++p) {
        write_indexed(GRAPHICS, 0x04, static_cast<std::uint8_t>(p));
        EXPECT_EQ(machine.memory_load8(GRAPHICS_SEGMENT, 801), 0x10 + p);
    }
}

TEST_F(VideoMemoryTest, ChainFourPicksThePlaneFromTheLowAddressBits)
{
    machine.bios_set_video_mode(0x13);
    for (std::uint16_t address = 0; address < 8; ++address) {
        machine.memory_store8(GRAPHICS_SEGMENT, address, static_cast<std::uint8_t>(0x20 + address));
    }
    for (std::uint16_t address = 0; address < 8; ++address) {
        // Address 6, for example, has low bits 2 and rounds down to 4, so its byte 0x26 is in
        // plane 2 at offset 4.
        EXPECT_EQ(plane(address & 3, static_cast<std::uint16_t>(address & ~3u)), 0x20 + address);
        EXPECT_EQ(machine.memory_load8(GRAPHICS_SEGMENT, address), 0x20 + address);
    }
    EXPECT_EQ(plane(1, 1), 0x00);  // nothing lands at the unrounded offset
}

TEST_F(VideoMemoryTest, TextModeSendsEvenAddressesToPlane0AndOddToPlane1)
{
    // Sets no mode, so it relies on the fixture's machine starting in a text mode. The character
    // 0x41 goes to the even address and the attribute 0x1F to the odd one.
    machine.memory_store16(TEXT_SEGMENT, 162, 0x1F41);
    EXPECT_EQ(plane(0, 162), 0x41);
    // Address 163 picks plane 1 but is rounded down, so the attribute shares offset 162 with its
    // character.
    EXPECT_EQ(plane(1, 162), 0x1F);
    EXPECT_EQ(machine.memory_load8(TEXT_SEGMENT, 162), 0x41);
    EXPECT_EQ(machine.memory_load8(TEXT_SEGMENT, 163), 0x1F);
}

TEST_F(VideoMemoryTest, StoresOutsideTheSelectedWindowAreIgnored)
{
    machine.memory_store8(GRAPHICS_SEGMENT, 0, 0x99);  // text mode answers at B800 only
    // The word packs plane 0 lowest: 0x20, a space, in plane 0 and attribute 0x07 in plane 1. This
    // is the blank cell of the starting screen, unchanged by the store.
    EXPECT_EQ(machine.adapter().memory().word(0), 0x00000720u);
    // A load that no window answers reads as 0xFF.
    EXPECT_EQ(machine.memory_load8(GRAPHICS_SEGMENT, 0), 0xFF);
    unchained();
    machine.memory_store8(TEXT_SEGMENT, 0, 0x99);  // mode 13h answers at A000 only
    machine.memory_store8(0xB000, 0, 0x99);
    // Zero is what the mode set left here, so a 0x99 in any plane would mean that one of the two
    // stores got through.
    EXPECT_EQ(machine.adapter().memory().word(0), 0u);
}

struct WriteCase {
    const char* name;
    // The low two bits are the write mode, and bit 6, the 256-colour shift bit, is set in every
    // case.
    std::uint8_t mode;          // GC 5
    std::uint8_t rotate;        // GC 3: rotate count and function
    // One bit per plane, bit 0 for plane 0, as in the enable field.
    std::uint8_t set_reset;     // GC 0
    std::uint8_t enable;        // GC 1
    std::uint8_t bit_mask;      // GC 8
    std::uint8_t value;         // the processor's byte
    std::uint32_t expected;     // the four planes, plane 0 lowest
};

// The latches hold 0x0F in every plane when each case stores.
constexpr std::uint32_t LATCHED = 0x0F0F0F0Fu;

class WriteModeTest : public VideoMemoryTest, public ::testing::WithParamInterface<WriteCase> {};

// Fills the latches under the plain state, applies the case's registers, then makes the one store
// that is judged.
TEST_P(WriteModeTest, StoreCombinesDataSetResetLatchesAndBitMask)
{
    const WriteCase& c = GetParam();
    unchained();
    machine.memory_store8(GRAPHICS_SEGMENT, 0, 0x0F);
    // The load matters for its side effect alone: it copies the four planes' bytes into the
    // latches.
    machine.memory_load8(GRAPHICS_SEGMENT, 0);
    ASSERT_EQ(machine.adapter().memory().latches(), LATCHED);
    // The registers are set only now, since they would otherwise change the store that prepares
    // the latches.
    write_indexed(GRAPHICS, 0x05, c.mode);
    write_indexed(GRAPHICS, 0x03, c.rotate);
    write_indexed(GRAPHICS, 0x00, c.set_reset);
    write_indexed(GRAPHICS, 0x01, c.enable);
    write_indexed(GRAPHICS, 0x08, c.bit_mask);
    // Stores away from offset 0, which already holds 0x0F in each plane; there the latch copy case
    // would pass even if nothing were written.
    machine.memory_store8(GRAPHICS_SEGMENT, 10, c.value);
    EXPECT_EQ(machine.adapter().memory().word(10), c.expected);
}

// With bit mask 0xF0 the high half comes from 0xA5 and the low half from the latch 0x0F, giving
// 0xAF. In mode 3 the data 0xF0 becomes the mask and set/reset 0x09 supplies the colour: planes 0
// and 3 get 0xFF, while planes 1 and 2 get zeros above the latch bits, 0x0F.
INSTANTIATE_TEST_SUITE_P(
    GraphicsController, WriteModeTest,
    ::testing::Values(
        WriteCase{"PlainByte", 0x40, 0x00, 0x00, 0x00, 0xFF, 0xA5, 0xA5A5A5A5u},
        WriteCase{"SetResetPlanes", 0x40, 0x00, 0x05, 0x0F, 0xFF, 0xA5, 0x00FF00FFu},
        WriteCase{"SetResetOnPlane3Only", 0x40, 0x00, 0x00, 0x08, 0xFF, 0xA5, 0x00A5A5A5u},
        WriteCase{"BitMaskKeepsLatchBits", 0x40, 0x00, 0x00, 0x00, 0xF0, 0xA5, 0xAFAFAFAFu},
        WriteCase{"RotateRightByFour", 0x40, 0x04, 0x00, 0x00, 0xFF, 0x12, 0x21212121u},
        WriteCase{"AndWithLatches", 0x40, 0x08, 0x00, 0x00, 0xFF, 0x3C, 0x0C0C0C0Cu},
        WriteCase{"OrWithLatches", 0x40, 0x10, 0x00, 0x00, 0xFF, 0x30, 0x3F3F3F3Fu},
        WriteCase{"XorWithLatches", 0x40, 0x18, 0x00, 0x00, 0xFF, 0xFF, 0xF0F0F0F0u},
        WriteCase{"Mode1CopiesLatches", 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, LATCHED},
        WriteCase{"Mode2ColourPerPlane", 0x42, 0x00, 0x00, 0x00, 0xFF, 0x06, 0x00FFFF00u},
        WriteCase{"Mode3MaskFromData", 0x43, 0x00, 0x09, 0x00, 0xFF, 0xF0, 0xFF0F0FFFu}),
    [](const ::testing::TestParamInfo<WriteCase>& param_info) { return param_info.param.name; });

// A 16-bit store is the two 8-bit stores it stands for in every write state:
// the short ways taken for the plain cases may not change what lands where.
struct WordStoreState {
    const char* name;
    std::uint8_t memory_mode;   // Sequencer 4
    std::uint8_t map_mask;      // Sequencer 2
    std::uint8_t gc_mode;       // Graphics Controller 5
    std::uint8_t rotate;        // GC 3
    std::uint8_t enable;        // GC 1, with set/reset 0x05
    std::uint8_t bit_mask;      // GC 8
    std::uint8_t miscellaneous; // GC 6: the memory window
    std::uint16_t segment;
    std::uint16_t offset;
};

// Takes the machine to prepare as a parameter, so that two machines can be brought into the same
// state.
class WordStoreTest : public VideoMemoryTest, public ::testing::WithParamInterface<WordStoreState> {
protected:
    // The 16-bit port writes carry the register index in the low byte and its value in the high
    // byte: 0x0F02 puts 0x0F into index 2.
    void enter(Machine& target, const WordStoreState& s)
    {
        target.bios_set_video_mode(0x13);
        // Latches and planes that differ byte by byte, so that any mix-up shows.
        target.port_write16(SEQUENCER, 0x0F02);
        target.port_write16(SEQUENCER, 0x0604);
        for (std::uint16_t offset = 0; offset < 16; ++offset) {
            for (int p = 0; p < 4; ++p) {
                target.port_write16(SEQUENCER, static_cast<std::uint16_t>((1 << p) << 8 | 0x02));
                // The plane is the high digit and the offset the low one: plane 2 at offset 5 gets
                // 0x25.
                const auto value = static_cast<std::uint8_t>(0x10 * p + offset);
                target.memory_store8(GRAPHICS_SEGMENT, static_cast<std::uint16_t>(0x1000 + offset), value);
                // Also covers the segment's last eight bytes for the case that crosses its end.
                // The second round overwrites the first, so plane 1 ends with 0x1F at 0xFFFF.
                target.memory_store8(GRAPHICS_SEGMENT, static_cast<std::uint16_t>(0xFFF8 + offset % 8), value);
            }
        }
        // Leaves 0x03, 0x13, 0x23 and 0x33 in the latches. It must precede the case's registers,
        // since a window moved to B800 would no longer answer at A000.
        target.memory_load8(GRAPHICS_SEGMENT, 0x1003);
        target.port_write16(SEQUENCER, static_cast<std::uint16_t>(s.memory_mode << 8 | 0x04));
        target.port_write16(SEQUENCER, static_cast<std::uint16_t>(s.map_mask << 8 | 0x02));
        target.port_write16(GRAPHICS, static_cast<std::uint16_t>(s.gc_mode << 8 | 0x05));
        target.port_write16(GRAPHICS, static_cast<std::uint16_t>(s.rotate << 8 | 0x03));
        // Sets planes 0 and 2 in set/reset. In write mode 0 this counts only for planes enabled by
        // the next write; mode 3 uses it regardless.
        target.port_write16(GRAPHICS, 0x0500);
        target.port_write16(GRAPHICS, static_cast<std::uint16_t>(s.enable << 8 | 0x01));
        target.port_write16(GRAPHICS, static_cast<std::uint16_t>(s.bit_mask << 8 | 0x08));
        target.port_write16(GRAPHICS, static_cast<std::uint16_t>(s.miscellaneous << 8 | 0x06));
    }
};

TEST_P(WordStoreTest, EqualsItsTwoByteStores)
{
    const WordStoreState& s = GetParam();
    VirtualClock bytes_clock;
    Machine bytes{bytes_clock};
    enter(machine, s);
    enter(bytes, s);
    machine.memory_store16(s.segment, s.offset, 0xA55A);
    bytes.memory_store8(s.segment, s.offset, 0x5A);
    // The cast wraps the offset, so a word at 0xFFFF puts its high byte at offset 0 of the same
    // segment.
    bytes.memory_store8(s.segment, static_cast<std::uint16_t>(s.offset + 1), 0xA5);
    // Compares whole planes, so a byte landing anywhere else is found too. The counter is wider
    // than the offset because 16 bits cannot count to 65536.
    for (std::uint32_t offset = 0; offset < VideoMemory::PLANE_BYTES; ++offset) {
        const auto at = static_cast<std::uint16_t>(offset);
        ASSERT_EQ(machine.adapter().memory().word(at), bytes.adapter().memory().word(at)) << "offset " << offset;
    }
}

// The address, not the segment value, decides whether the window answers: 0x9FFF:0x0014 is
// 0xA0004, which is offset 4 of the A000 window. In the case outside the window both machines must
// leave memory as it was.
INSTANTIATE_TEST_SUITE_P(
    WriteStates, WordStoreTest,
    ::testing::Values(
        WordStoreState{"AllPlanes", 0x06, 0x0F, 0x40, 0x00, 0x00, 0xFF, 0x05, 0xA000, 0x1004},
        WordStoreState{"OnePlane", 0x06, 0x04, 0x40, 0x00, 0x00, 0xFF, 0x05, 0xA000, 0x1004},
        WordStoreState{"TwoPlanesOddOffset", 0x06, 0x09, 0x40, 0x00, 0x00, 0xFF, 0x05, 0xA000, 0x1005},
        WordStoreState{"NoPlane", 0x06, 0x00, 0x40, 0x00, 0x00, 0xFF, 0x05, 0xA000, 0x1004},
        WordStoreState{"AcrossTheSegmentEnd", 0x06, 0x0B, 0x40, 0x00, 0x00, 0xFF, 0x05, 0xA000, 0xFFFF},
        WordStoreState{"ChainFour", 0x0E, 0x0F, 0x40, 0x00, 0x00, 0xFF, 0x05, 0xA000, 0x1006},
        WordStoreState{"OddEven", 0x02, 0x0F, 0x40, 0x00, 0x00, 0xFF, 0x05, 0xA000, 0x1007},
        WordStoreState{"BitMask", 0x06, 0x0F, 0x40, 0x00, 0x00, 0x3C, 0x05, 0xA000, 0x1004},
        WordStoreState{"SetReset", 0x06, 0x0F, 0x40, 0x00, 0x03, 0xFF, 0x05, 0xA000, 0x1004},
        WordStoreState{"RotateAndXor", 0x06, 0x0F, 0x40, 0x1B, 0x00, 0xFF, 0x05, 0xA000, 0x1004},
        WordStoreState{"Mode1Latches", 0x06, 0x0E, 0x41, 0x00, 0x00, 0xFF, 0x05, 0xA000, 0x1004},
        WordStoreState{"Mode2", 0x06, 0x0F, 0x42, 0x00, 0x00, 0xFF, 0x05, 0xA000, 0x1004},
        WordStoreState{"Mode3", 0x06, 0x07, 0x43, 0x00, 0x00, 0xFF, 0x05, 0xA000, 0x1004},
        WordStoreState{"WindowAtB800", 0x06, 0x0F, 0x40, 0x00, 0x00, 0xFF, 0x0D, 0xB800, 0x1004},
        WordStoreState{"OutsideTheWindow", 0x06, 0x0F, 0x40, 0x00, 0x00, 0xFF, 0x0D, 0xA000, 0x1004},
        WordStoreState{"SegmentBelowTheWindow", 0x06, 0x05, 0x40, 0x00, 0x00, 0xFF, 0x05, 0x9FFF, 0x0014}),
    [](const ::testing::TestParamInfo<WordStoreState>& param_info) { return param_info.param.name; });

TEST_F(VideoMemoryTest, ColourCompareReadMarksMatchingPixels)
{
    unchained();
    write_indexed(SEQUENCER, 0x02, 0x01);
    machine.memory_store8(GRAPHICS_SEGMENT, 0, 0xF0);
    write_indexed(SEQUENCER, 0x02, 0x02);
    machine.memory_store8(GRAPHICS_SEGMENT, 0, 0xCC);
    // Bit 3 turns on colour compare; the write mode bits stay 0.
    write_indexed(GRAPHICS, 0x05, 0x48);  // read mode 1
    write_indexed(GRAPHICS, 0x02, 0x03);  // colour 3: planes 0 and 1 set
    write_indexed(GRAPHICS, 0x07, 0x03);  // compare planes 0 and 1 only
    // A result bit is set where both planes have a 1: 0xF0 and 0xCC share only the top two bits,
    // 0xC0.
    EXPECT_EQ(machine.memory_load8(GRAPHICS_SEGMENT, 0), 0xC0);
}

}  // namespace
}  // namespace pc::testing
