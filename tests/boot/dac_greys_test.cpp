// The screen's greys read from DAC writes: a whole palette of one grey is
// one grey, each change once; a palette cut short or tinted is none; the
// last entry does not count; the write index steps on as a DAC's does.
#include <gtest/gtest.h>

#include "dac_greys.h"

namespace boot_check {
namespace {

struct Colour {
    std::uint8_t red, green, blue;
};

// Entries `first` to `last` set one at a time, index then colour, as the
// program's set_dac_entry does.
void set_entries(std::vector<PortWrite>& writes, int first, int last, Colour colour)
{
    for (int entry = first; entry <= last; ++entry) {
        writes.push_back({0x3C8, static_cast<std::uint8_t>(entry)});
        writes.push_back({0x3C9, colour.red});
        writes.push_back({0x3C9, colour.green});
        writes.push_back({0x3C9, colour.blue});
    }
}

void set_palette(std::vector<PortWrite>& writes, std::uint8_t grey)
{
    set_entries(writes, 0, 255, {grey, grey, grey});
}

TEST(DacGreys, AreWholePalettesOfOneGreyEachChangeOnce)
{
    std::vector<PortWrite> fade;
    for (const std::uint8_t grey : {std::uint8_t{5}, std::uint8_t{4}, std::uint8_t{4}, std::uint8_t{3}}) {
        set_palette(fade, grey);
    }
    std::vector<PortWrite> cut_short;
    set_entries(cut_short, 0, 200, {9, 9, 9});
    std::vector<PortWrite> tinted;
    set_entries(tinted, 0, 255, {5, 5, 6});
    std::vector<PortWrite> last_entry_blue;
    set_entries(last_entry_blue, 255, 255, {0, 0, 62});
    set_entries(last_entry_blue, 0, 254, {7, 7, 7});
    // One index, then the colours of every entry: the index steps on by itself.
    std::vector<PortWrite> one_index{{0x3C8, 0}};
    for (int component = 0; component < 256 * 3; ++component) {
        one_index.push_back({0x3C9, 2});
    }
    const struct {
        const char* name;
        const std::vector<PortWrite>& writes;
        std::vector<int> greys;
    } cases[] = {
        {"a fade of four palettes", fade, {5, 4, 3}},
        {"entries 201 to 254 never written", cut_short, {}},
        {"blue one level above red and green", tinted, {}},
        {"entry 255 blue", last_entry_blue, {7}},
        {"one write index for the whole palette", one_index, {2}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(dac_greys(test.writes), test.greys) << test.name;
    }
}

}  // namespace
}  // namespace boot_check
