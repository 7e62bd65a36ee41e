#include "host/inspect/page_pictures.h"

#include "pc/dac.h"
#include "pc/scan_out.h"

namespace host::inspect {
namespace {

std::uint32_t page_base(const pc::Inspection& inspection, int page)
{
    return static_cast<std::uint32_t>(page) * inspection.geometry.page_offsets;
}

std::uint8_t byte_at(const pc::Inspection& inspection, int plane, std::uint32_t offset)
{
    return inspection.adapter.memory().plane_byte(plane, static_cast<std::uint16_t>(offset & 0xFFFF));
}

}  // namespace

IndexedPicture decode_page(const pc::Inspection& inspection, int page)
{
    const pc::VisibleArea area = pc::visible_area(inspection.adapter);
    IndexedPicture picture;
    picture.width = area.width;
    picture.height = area.height;
    picture.pixels.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    // Pages begin at whole rows, so a page's first plane offset is a CRTC
    // address shifted by the addressing mode.
    const auto start = static_cast<std::uint16_t>(page_base(inspection, page) >> inspection.geometry.address_shift);
    pc::scan_out_pixels(inspection.adapter, start, inspection.frame_number, area, picture.pixels.data());
    return picture;
}

IndexedPicture decode_plane(const pc::Inspection& inspection, int page, int plane)
{
    const pc::PageGeometry& geometry = inspection.geometry;
    const int step = 1 << geometry.address_shift;
    IndexedPicture picture;
    picture.width = static_cast<int>(geometry.line_offsets) / step;
    picture.height = geometry.rows;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    const std::uint32_t base = page_base(inspection, page);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t offset = base + static_cast<std::uint32_t>(y) * geometry.line_offsets +
                                         static_cast<std::uint32_t>(x * step);
            picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)] =
                byte_at(inspection, plane, offset);
        }
    }
    return picture;
}

std::array<std::array<std::uint8_t, 3>, 256> dac_colours(const pc::Inspection& inspection)
{
    std::array<std::array<std::uint8_t, 3>, 256> colours{};
    for (int index = 0; index < pc::Dac::ENTRIES; ++index) {
        const pc::DacEntry& entry = inspection.adapter.dac().entry(index);
        colours[static_cast<std::size_t>(index)] = {pc::widen_to_8_bits(entry.red), pc::widen_to_8_bits(entry.green),
                                                    pc::widen_to_8_bits(entry.blue)};
    }
    return colours;
}

}  // namespace host::inspect
