/*
 * Replays port writes against a model of the DAC's 256 entries and notes a grey whenever a
 * finished entry leaves the counted ones uniform.
 */
#include "dac_greys.h"

#include <algorithm>
#include <array>
#include <optional>

namespace boot_check {
namespace {

constexpr std::uint16_t DAC_WRITE_INDEX = 0x3C8;
constexpr std::uint16_t DAC_DATA = 0x3C9;
// A count, so the check below spans entries 0 to 254.
constexpr std::size_t GREY_ENTRIES = 255;

}  // namespace

std::vector<int> dac_greys(const std::vector<PortWrite>& writes)
{
    using Entry = std::array<std::optional<std::uint8_t>, 3>;
    std::array<Entry, 256> dac{};
    std::uint8_t index = 0;
    std::size_t component = 0;
    std::vector<int> greys;
    for (const PortWrite& write : writes) {
        if (write.port == DAC_WRITE_INDEX) {
            index = write.value;
            component = 0;
            continue;
        }
        if (write.port != DAC_DATA) {
            continue;
        }
        // The DAC keeps six bits a colour: 0x45 is stored as 5.
        dac[index][component] = static_cast<std::uint8_t>(write.value & 0x3F);
        if (++component < 3) {
            continue;
        }
        component = 0;
        // The byte wraps, so entry 0 follows entry 255.
        ++index;
        const std::optional<std::uint8_t> grey = dac[0][0];
        // An unwritten component is empty and never equals a set grey.
        const bool uniform = grey && std::all_of(dac.begin(), dac.begin() + GREY_ENTRIES, [&](const Entry& entry) {
            return entry[0] == grey && entry[1] == grey && entry[2] == grey;
        });
        if (uniform && (greys.empty() || greys.back() != *grey)) {
            greys.push_back(*grey);
        }
    }
    return greys;
}

}  // namespace boot_check
