#pragma once
// Video memory cut into screens as the CRTC reads them: a page is the run of
// plane offsets one frame shows (bytes per line times lines), counted from
// offset 0. In the unchained 320x200 mode that is 16,000 offsets, four pages
// to a plane; in mode 13h one page; in 80x25 text 4,000.
#include <cstdint>
#include <optional>

namespace pc {

class Adapter;

struct PageGeometry {
    bool text_mode = false;
    int width = 0;   // visible pixels, as scan-out gives them
    int height = 0;
    int rows = 0;                   // character rows in text mode, pixel rows otherwise
    std::uint32_t line_offsets = 0; // plane offsets from one row to the next
    std::uint32_t page_offsets = 0; // plane offsets in one page
    int pages = 0;                  // whole pages in a plane, at most MAX_PAGES
    int address_shift = 0;          // CRTC address to plane offset

    static constexpr int MAX_PAGES = 8;

    // The page that holds `plane_offset`, if any.
    std::optional<int> page_of(std::uint32_t plane_offset) const;
    // The plane offset at which a CRTC start address begins.
    std::uint32_t plane_offset_of_start(std::uint16_t start) const
    {
        return (std::uint32_t{start} << address_shift) & 0xFFFF;
    }
};

PageGeometry page_geometry(const Adapter& adapter);

// The plane offset that a processor store at segment:offset reaches, if the
// adapter's memory window answers there.
std::optional<std::uint32_t> plane_offset_of_store(const Adapter& adapter, std::uint16_t segment,
                                                   std::uint16_t offset);

}  // namespace pc
