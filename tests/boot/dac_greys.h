#pragma once
// The greys the program gives the whole screen, read from its writes to the
// VGA's DAC ports as QEMU traces them: exact, where pictures taken from the
// host see only the steps that last until the host next looks.
#include <cstdint>
#include <vector>

namespace boot_check {

struct PortWrite {
    std::uint16_t port;
    std::uint8_t value;
};

// Each time the writes leave entries 0 to 254 all one grey (red, green and
// blue alike), that grey, once per change, in order. Entry 255 is left out:
// the flash brightens every entry but it, and no picture of the show uses it.
// Entries not yet written are of no grey. Reads are not traced: the program
// sets the write index before each entry it writes, which starts the entry
// whatever a read did.
std::vector<int> dac_greys(const std::vector<PortWrite>& writes);

}  // namespace boot_check
