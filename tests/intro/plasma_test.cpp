#include <bitset>
#include <cstdint>

#include "effects/plasma.h"
#include "intro_fixture.h"
#include "plasma_reference.h"

namespace intro_testing {
namespace {

struct TableEntry {
    int i, sine, cosine;
};

// Includes the two cosine entries that sit on the ceiling's edge: 128 cos x
// is exactly -64 at i = 85 and 170 in exact arithmetic, and TWO_PI lying below
// 2 pi tips them to opposite sides.
TEST(WaveTables, MatchTheirTellingPoints)
{
    build_wave_tables();
    for (const TableEntry e : {TableEntry{0, 128, 0}, {1, 132, 0}, {21, 192, 240}, {32, 219, 219},
                               {58, 255, 147}, {59, 0, 143}, {64, 0, 128}, {68, 0, 115},
                               {69, 255, 112}, {85, 239, 65}, {127, 130, 1}, {128, 127, 1},
                               {170, 18, 64}, {191, 1, 128}, {250, 113, 0}, {254, 125, 0},
                               {255, 128, 0}}) {
        EXPECT_EQ(sine_table[e.i], e.sine) << "sine_table[" << e.i << "]";
        EXPECT_EQ(cosine_table[e.i], e.cosine) << "cosine_table[" << e.i << "]";
    }
    for (int i = 59; i <= 68; ++i) {
        EXPECT_EQ(sine_table[i], 0) << i;   // 256 wraps to 0, it is not clamped
    }
    for (int i = 187; i <= 196; ++i) {
        EXPECT_EQ(sine_table[i], 1) << i;
    }
    for (int i = 0; i < 256; ++i) {
        if (i != 85 && i != 170) {
            EXPECT_EQ(cosine_table[i], cosine_table[255 - i]) << i;
        }
    }
}

class PlasmaTest : public IntroTest {
protected:
    void SetUp() override
    {
        enter_mode_0();
        build_wave_tables();
    }
    // All four planes hold the same byte in the band: one store, four pixels.
    std::uint8_t band_byte(std::uint16_t page, int y, int x) const
    {
        const auto offset = static_cast<std::uint32_t>(page + y * LINE_BYTES + x);
        const std::uint8_t value = plane_byte(0, offset);
        for (int plane = 1; plane < 4; ++plane) {
            EXPECT_EQ(plane_byte(plane, offset), value) << "offset " << offset;
        }
        return value;
    }
};

// The fold, as its table reads: v up to 126 stays, 127, 128 and 129 give 0,
// 1 and 0, and from 130 on the colours fall again from 126 to 1.
TEST(PlasmaFold, MapsEverySumToItsColour)
{
    const std::pair<int, int> sums[] = {{0, 0}, {44, 44}, {126, 126}, {127, 0}, {128, 1},
                                        {129, 0}, {130, 126}, {200, 56}, {255, 1}};
    for (const auto& [v, colour] : sums) {
        EXPECT_EQ(plasma_fold(static_cast<std::uint8_t>(v)), colour) << "v " << v;
    }
}

// Worked by hand from the wave tables. First frame (phases 49 and 91):
// frame_shift = sine[91] = 229, so row 65 adds cosine[(65 + 229) mod 255] =
// cosine[39] = 202 to sine[(row_shift + x) mod 255], its row_shift being
// sine[114] = 170; column 0 gives 18 + 202 = 220, folded 127 - 220 = 163
// (mod 256), mod 127 = 36; column 79 gives sine[249] + 202 = 110 + 202 = 56.
// Row 139: row_shift = sine[188] = 1 and cosine[113] = 9; column 0 gives
// 132 + 9 = 141, colour 115; column 79 gives 246 + 9 = 255, colour 1.
TEST_F(PlasmaTest, FirstTwoFramesGiveTheirKnownColours)
{
    wave_phase_a = 49;
    wave_phase_b = 91;
    draw_plasma(16000);
    const int row_65[] = {36, 38, 39, 41, 42, 43, 45, 46};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(band_byte(16000, 65, x), row_65[x]) << "column " << x;
    }
    EXPECT_EQ(band_byte(16000, 65, 79), 56);
    EXPECT_EQ(band_byte(16000, 139, 0), 115);
    EXPECT_EQ(band_byte(16000, 139, 79), 1);

    wave_phase_a = 48;
    wave_phase_b = 92;
    draw_plasma(0);
    EXPECT_EQ(band_byte(0, 65, 0), 36);
    EXPECT_EQ(band_byte(0, 65, 79), 70);
    EXPECT_EQ(band_byte(0, 139, 0), 113);
    EXPECT_EQ(band_byte(0, 139, 79), 1);
}

TEST_F(PlasmaTest, StoresOnlyIntoTheBandOfItsPage)
{
    // Mark every byte of all planes, then see which ones the plasma replaced.
    for (std::uint32_t offset = 0; offset < 0x10000; offset += 2) {
        video_store16(VIDEO_SEGMENT, static_cast<std::uint16_t>(offset), 0xEEEE);
    }
    wave_phase_a = 7;
    wave_phase_b = 200;
    draw_plasma(16000);
    std::uint32_t lowest = 0xFFFF;
    std::uint32_t highest = 0;
    for (std::uint32_t offset = 0; offset < 0x10000; ++offset) {
        if (machine.adapter().memory().word(static_cast<std::uint16_t>(offset)) != 0xEEEEEEEEu) {
            lowest = std::min(lowest, offset);
            highest = std::max(highest, offset);
        }
    }
    EXPECT_EQ(lowest, 16000u + 65 * 80);
    EXPECT_EQ(highest, 27199u);
}

// Every byte of every frame of a whole cycle of the phases, as the effect
// loop steps them, on the page that frame paints, in all four planes.
TEST_F(PlasmaTest, EveryFrameOfACycleIsTheFoldOfItsTwoTableEntries)
{
    wave_phase_a = 50;
    wave_phase_b = 90;
    for (int frame = 1; frame <= 256; ++frame) {
        --wave_phase_a;
        ++wave_phase_b;
        const std::uint16_t page = frame % 2 == 1 ? PAGE_BYTES : 0;
        draw_plasma(page);
        for (int y = PLASMA_FIRST_ROW; y <= PLASMA_LAST_ROW; ++y) {
            for (int x = 0; x < LINE_BYTES; ++x) {
                const std::uint8_t expected = plasma_colour(y, x, wave_phase_a, wave_phase_b);
                const auto word = machine.adapter().memory().word(static_cast<std::uint16_t>(page + y * LINE_BYTES + x));
                ASSERT_EQ(word, expected * 0x01010101u) << "frame " << frame << " row " << y << " column " << x;
            }
        }
    }
}

TEST_F(PlasmaTest, OneCycleOfPhasesPaintsExactlyTheColoursZeroTo126)
{
    std::bitset<256> seen;
    wave_phase_a = 50;
    wave_phase_b = 90;
    for (int frame = 0; frame < 256; ++frame) {
        --wave_phase_a;
        ++wave_phase_b;
        draw_plasma(0);
        for (int y = PLASMA_FIRST_ROW; y <= PLASMA_LAST_ROW; ++y) {
            for (int x = 0; x < LINE_BYTES; ++x) {
                seen.set(plane_byte(0, static_cast<std::uint32_t>(y * LINE_BYTES + x)));
            }
        }
    }
    for (int colour = 0; colour < 256; ++colour) {
        EXPECT_EQ(seen.test(static_cast<std::size_t>(colour)), colour <= 126) << "colour " << colour;
    }
}

TEST_F(PlasmaTest, PhasesThatAgreeModulo255PaintTheSameBand)
{
    wave_phase_a = 0;
    wave_phase_b = 255;
    draw_plasma(0);
    wave_phase_a = 255;
    wave_phase_b = 0;
    draw_plasma(16000);
    for (int y = PLASMA_FIRST_ROW; y <= PLASMA_LAST_ROW; ++y) {
        for (int x = 0; x < LINE_BYTES; ++x) {
            ASSERT_EQ(plane_byte(0, static_cast<std::uint32_t>(y * LINE_BYTES + x)),
                      plane_byte(0, static_cast<std::uint32_t>(16000 + y * LINE_BYTES + x)));
        }
    }
}

}  // namespace
}  // namespace intro_testing
