#pragma once
// Video memory page by page and plane by plane: a page as the scan-out
// would show it from the page's own start address, and a plane's bytes as
// the program addresses them (pixel (x, y) of a page in the 256-colour modes
// is the byte at the page's offset + y * line + x / 4 of plane x & 3; a text
// page's cells hold the character in plane 0 and the attribute in plane 1).
#include <array>
#include <cstdint>
#include <vector>

#include "pc/inspection.h"

namespace host::inspect {

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // DAC indices, row-major
};

// Page `page` (0 .. geometry.pages - 1) as the inspected frame would show it
// had it begun there: through the pel mask, text pages with their 9th
// column, the cursor where it lies in the page, and blinking as in that frame.
IndexedPicture decode_page(const pc::Inspection& inspection, int page);

// The bytes of one plane over a page, one byte a dot, a page row to a row:
// in the unchained modes 80 bytes wide, every fourth pixel of the page.
IndexedPicture decode_plane(const pc::Inspection& inspection, int page, int plane);

// The DAC's 6-bit components widened to 8 bits, as frames carry them.
std::array<std::array<std::uint8_t, 3>, 256> dac_colours(const pc::Inspection& inspection);

}  // namespace host::inspect
