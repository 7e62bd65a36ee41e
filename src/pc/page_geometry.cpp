#include "page_geometry.h"

#include <algorithm>

#include "adapter.h"
#include "scan_out.h"

namespace pc {

std::optional<int> PageGeometry::page_of(std::uint32_t plane_offset) const
{
    if (page_offsets == 0) {
        return std::nullopt;
    }
    const auto page = static_cast<int>(plane_offset / page_offsets);
    if (page >= pages) {
        return std::nullopt;
    }
    return page;
}

PageGeometry page_geometry(const Adapter& adapter)
{
    const VisibleArea area = visible_area(adapter);
    const Crtc& crtc = adapter.crtc();
    PageGeometry geometry;
    geometry.text_mode = area.text_mode;
    geometry.width = area.width;
    geometry.height = area.height;
    geometry.address_shift = crtc.address_shift();
    geometry.rows = area.text_mode ? std::max(1, area.height / crtc.scan_lines_per_row()) : area.height;
    geometry.line_offsets = static_cast<std::uint32_t>(crtc.line_offset()) << geometry.address_shift;
    geometry.page_offsets = geometry.line_offsets * static_cast<std::uint32_t>(geometry.rows);
    if (geometry.page_offsets == 0 || geometry.page_offsets > VideoMemory::PLANE_BYTES) {
        geometry.page_offsets = VideoMemory::PLANE_BYTES;
    }
    geometry.pages = std::min(PageGeometry::MAX_PAGES, static_cast<int>(VideoMemory::PLANE_BYTES / geometry.page_offsets));
    return geometry;
}

std::optional<std::uint32_t> plane_offset_of_store(const Adapter& adapter, std::uint16_t segment,
                                                   std::uint16_t offset)
{
    const MemoryWindow window = memory_window(adapter.graphics().memory_map());
    const std::uint32_t linear = (std::uint32_t{segment} << 4) + offset;
    if (linear < window.base || linear - window.base >= window.size) {
        return std::nullopt;
    }
    std::uint32_t address = linear - window.base;
    if (adapter.sequencer().chain_four()) {
        address &= ~3u;
    } else if (adapter.sequencer().odd_even_writes()) {
        address &= ~1u;
    }
    return address & (VideoMemory::PLANE_BYTES - 1);
}

}  // namespace pc
