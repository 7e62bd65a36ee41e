#include <cstdint>
#include <functional>
#include <random>

#include "intro_fixture.h"
#include "intro_palette_reference.h"
#include "vga/palette.h"

namespace intro_testing {
namespace {

using pc::DacEntry;

class PaletteTest : public IntroTest {
protected:
    void fill_palette(const std::function<DacEntry(int)>& entry_of)
    {
        for (int entry = 0; entry < 256; ++entry) {
            const DacEntry e = entry_of(entry);
            set_dac_entry(static_cast<std::uint8_t>(entry), e.red, e.green, e.blue);
        }
    }
    void scramble_palette(unsigned seed)
    {
        std::mt19937 random(seed);
        fill_palette([&](int) {
            return DacEntry{static_cast<std::uint8_t>(random() % 64), static_cast<std::uint8_t>(random() % 64),
                            static_cast<std::uint8_t>(random() % 64)};
        });
    }
    void expect_intro_palette()
    {
        for (int entry = 0; entry < 256; ++entry) {
            EXPECT_EQ(dac(entry), intro_palette_entry(entry)) << "entry " << entry;
        }
    }
};

// Whatever the DAC held (the BIOS's palette, the intro palette itself, the
// white of the flash, anything), one load gives every entry of the table.
TEST_F(PaletteTest, IntroPaletteIsTheBlueTriangleAndTheImageRampOverAnyPalette)
{
    const std::vector<std::pair<const char*, std::function<void()>>> before = {
        {"the BIOS palette", [] {}},
        {"the intro palette", [] { load_intro_palette(); }},
        {"the flash's white", [] { load_intro_palette(); flash_to_white(); }},
        {"a scrambled palette", [this] { scramble_palette(1995); }},
    };
    for (const auto& [name, prepare] : before) {
        SCOPED_TRACE(name);
        prepare();
        load_intro_palette();
        expect_intro_palette();
    }
    EXPECT_EQ(dac(63), (DacEntry{0, 0, 31}));
    EXPECT_EQ(dac(64), (DacEntry{0, 0, 31}));
    EXPECT_EQ(dac(127), (DacEntry{0, 0, 0}));
    EXPECT_EQ(dac(193), (DacEntry{0, 0, 0}));
    EXPECT_EQ(dac(254), (DacEntry{0, 0, 61}));
    EXPECT_EQ(dac(255), (DacEntry{0, 0, 62}));
}

TEST_F(PaletteTest, FlashLeavesEntry255AndTurnsTheRestWhite)
{
    load_intro_palette();
    set_dac_entry(10, 63, 0, 63);   // components already at 63 stay there
    flash_to_white();
    for (int entry = 0; entry < 255; ++entry) {
        EXPECT_EQ(dac(entry), (DacEntry{63, 63, 63})) << "entry " << entry;
    }
    EXPECT_EQ(dac(255), (DacEntry{0, 0, 62}));
}

TEST_F(PaletteTest, FlashTakesItsTimeOnTheBusAlone)
{
    // 64 passes x 255 entries x 8 port accesses of 1 us: over several frames.
    const pc::Picoseconds before = clock.now();
    flash_to_white();
    EXPECT_EQ(clock.now() - before, 64 * 255 * 8 * pc::PORT_ACCESS_COST);
}

// The fade's length, counted from its parts: 64 waits of 30 ms, and its port
// accesses (an index write and three reads per entry to start, 64 steps of
// an index write and three writes per entry, and black written once more).
// One step more or fewer is 30 ms and 1,024 accesses off, whatever the
// palette held: an all-black palette has no visible step to count.
constexpr pc::Picoseconds FADE_DURATION =
    64 * 30 * pc::PS_PER_MS + (256 * 4 + 64 * 256 * 4 + 256 * 4) * pc::PORT_ACCESS_COST;

// Every component steps down by one per step and never rises; after the fade
// everything is black, and it took exactly its 64 steps.
TEST_F(PaletteTest, FadeTakesSixtyFourStepsFromAnyPaletteDowntoBlack)
{
    const std::vector<std::pair<const char*, std::function<void()>>> palettes = {
        {"scrambled", [this] {
             scramble_palette(1995);
             set_dac_entry(0, 0, 63, 0);
         }},
        {"white", [this] { fill_palette([](int) { return DacEntry{63, 63, 63}; }); }},
        {"black", [this] { fill_palette([](int) { return DacEntry{0, 0, 0}; }); }},
    };
    for (const auto& [name, prepare] : palettes) {
        SCOPED_TRACE(name);
        prepare();
        const DacEntry entry_0 = dac(0);
        const pc::Picoseconds before = clock.now();
        recorder.shots.clear();

        fade_to_black();

        EXPECT_EQ(clock.now() - before, FADE_DURATION);
        for (int entry = 0; entry < 256; ++entry) {
            EXPECT_EQ(dac(entry), (DacEntry{0, 0, 0})) << "entry " << entry;
        }
        ASSERT_FALSE(recorder.shots.empty());
        for (std::size_t i = 1; i < recorder.shots.size(); ++i) {
            const auto& earlier = recorder.shots[i - 1].frame.palette;
            const auto& later = recorder.shots[i].frame.palette;
            for (std::size_t entry = 0; entry < 256; ++entry) {
                ASSERT_LE(later[entry].red, earlier[entry].red);
                ASSERT_LE(later[entry].green, earlier[entry].green);
                ASSERT_LE(later[entry].blue, earlier[entry].blue);
            }
            // A component at 0 never moves.
            if (entry_0.red == 0) {
                ASSERT_EQ(later[0].red, 0);
            }
            if (entry_0.blue == 0) {
                ASSERT_EQ(later[0].blue, 0);
            }
        }
    }
}

}  // namespace
}  // namespace intro_testing
