#include <cstdint>
#include <vector>

#include "../pc/unchained_modes.h"
#include "intro_fixture.h"

namespace intro_testing {
namespace {

struct ModeRequest {
    std::uint16_t mode, width, height;
    std::uint8_t pages;
    bool accepted;
};

class ModeRequestTest : public IntroTest, public ::testing::WithParamInterface<ModeRequest> {};

// A refusal must come before any BIOS call, port access or store: the clock
// (which every port access advances) stands still and memory keeps its bytes.
TEST_P(ModeRequestTest, IsCheckedBeforeAnythingIsTouched)
{
    const ModeRequest request = GetParam();
    machine.memory_store8(0xB800, 0, 'X');
    const pc::Picoseconds before = clock.now();
    const std::uint8_t mode_before = machine.bios_mode();

    const std::int16_t result =
        set_unchained_mode_ex(request.mode, request.width, request.height, request.pages);

    if (request.accepted) {
        EXPECT_EQ(result, MODE_SET);
        EXPECT_EQ(crtc(0x13), (request.width & ~7) / 8);
    } else {
        EXPECT_EQ(result, MODE_REFUSED);
        EXPECT_EQ(clock.now(), before);
        EXPECT_EQ(machine.bios_mode(), mode_before);
        EXPECT_EQ(machine.memory_load8(0xB800, 0), 'X');
    }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, ModeRequestTest, ::testing::Values(
    ModeRequest{8, 320, 200, 1, false},
    ModeRequest{0xFFFF, 320, 200, 1, false},
    ModeRequest{0, 320, 200, 4, true},      // 64,000 bytes a plane
    ModeRequest{0, 327, 200, 4, true},      // taken as 320
    ModeRequest{0, 319, 200, 1, false},     // taken as 312, below the minimum
    ModeRequest{0, 1303, 200, 1, true},     // taken as 1296: 64,800 bytes
    ModeRequest{0, 1304, 200, 1, false},    // above the maximum 1302
    ModeRequest{0, 320, 204, 4, true},      // 65,280 bytes
    ModeRequest{0, 320, 205, 4, false},     // 65,600 bytes
    ModeRequest{0, 328, 200, 4, false},     // 65,600 bytes
    ModeRequest{0, 1024, 256, 1, true},     // exactly 65,536 bytes
    ModeRequest{0, 320, 199, 1, false},
    ModeRequest{0, 320, 816, 1, true},      // each mode's maximum height is taken
    ModeRequest{0, 320, 817, 1, false},
    ModeRequest{1, 320, 816, 1, true},
    ModeRequest{2, 360, 728, 1, true},
    ModeRequest{2, 360, 729, 1, false},
    ModeRequest{4, 320, 818, 1, true},
    ModeRequest{4, 320, 819, 1, false},
    ModeRequest{5, 320, 818, 1, true},
    ModeRequest{6, 360, 728, 1, true},
    ModeRequest{7, 360, 728, 1, true},      // (mode 3's 816 rows of 360 pixels need 73,440 bytes)
    ModeRequest{1, 648, 400, 1, true},      // maximum widths that are multiples of 8 are taken
    ModeRequest{1, 656, 400, 1, false},
    ModeRequest{3, 648, 400, 1, true},
    ModeRequest{4, 1088, 240, 1, true},
    ModeRequest{4, 1096, 240, 1, false},
    ModeRequest{7, 544, 480, 1, true},
    ModeRequest{0, 320, 200, 0, false},
    ModeRequest{0, 320, 200, 5, false},
    ModeRequest{5, 540, 480, 1, true},
    ModeRequest{5, 548, 480, 1, false}));

TEST_F(IntroTest, ModeEightIsRefusedByTheShortForm)
{
    const pc::Picoseconds before = clock.now();
    EXPECT_EQ(set_unchained_mode(8), MODE_REFUSED);
    EXPECT_EQ(clock.now(), before);
}

TEST_F(IntroTest, ASuccessClearsAllFourPlanesAndEnablesThemAll)
{
    ASSERT_EQ(machine.bios_mode(), 0x03);   // text memory is full of blank cells
    enter_mode_0();
    for (std::uint32_t offset = 0; offset < 0x10000; ++offset) {
        ASSERT_EQ(machine.adapter().memory().word(static_cast<std::uint16_t>(offset)), 0u)
            << "offset " << offset;
    }
    EXPECT_EQ(map_mask(), 0x0F);
    EXPECT_EQ(crtc(0x13), 40);
    EXPECT_EQ(machine.adapter().sequencer().reg(4), 0x06);
    EXPECT_EQ(crtc(0x11) & 0x80, 0x80);   // locked again by the vertical list
    EXPECT_EQ(machine.adapter().crtc().start_address(), 0);
}

// What each mode scans out as (its size and refresh) is the emulated PC's to
// show from the registers; here each mode must program the registers of its
// record: the clock, every CRTC list in order, the line offset, chain-4 off.
class ModeTableTest : public IntroTest, public ::testing::WithParamInterface<pc::testing::UnchainedMode> {};

TEST_P(ModeTableTest, ProgramsTheRegistersOfItsRecord)
{
    const pc::testing::UnchainedMode& expected = GetParam();
    ASSERT_EQ(set_unchained_mode(static_cast<std::uint16_t>(expected.number)), MODE_SET);
    EXPECT_EQ(machine.adapter().misc_output().value(), expected.misc_output);
    for (const pc::testing::CrtcList* list : expected.lists) {
        for (const std::uint16_t word : *list) {
            EXPECT_EQ(crtc(word & 0xFF), word >> 8) << "CRTC index " << (word & 0xFF);
        }
    }
    EXPECT_EQ(crtc(0x13), expected.width / 8);
    EXPECT_EQ(machine.adapter().sequencer().reg(4), 0x06);
    EXPECT_EQ(map_mask(), 0x0F);
    EXPECT_EQ(machine.bios_mode(), 0x13);
}

INSTANTIATE_TEST_SUITE_P(AllEight, ModeTableTest, ::testing::ValuesIn(pc::testing::unchained_modes()),
                         [](const ::testing::TestParamInfo<pc::testing::UnchainedMode>& param_info) {
                             return "Mode" + std::to_string(param_info.param.number);
                         });

}  // namespace
}  // namespace intro_testing
