#include "host/inspect/page_pictures.h"

#include "pc/dac.h"
#include "pc/vga_font.h"

namespace host {
namespace {

constexpr int TEXT_DOTS = 8;
constexpr int FONT_HEIGHT = 16;

std::uint32_t page_base(const pc::Inspection& inspection, int page)
{
    return static_cast<std::uint32_t>(page) * inspection.geometry.page_offsets;
}

std::uint8_t byte_at(const pc::Inspection& inspection, int plane, std::uint32_t offset)
{
    return inspection.adapter.memory().plane_byte(plane, static_cast<std::uint16_t>(offset & 0xFFFF));
}

void decode_text(const pc::Inspection& inspection, std::uint32_t base, IndexedPicture& picture)
{
    const pc::PageGeometry& geometry = inspection.geometry;
    const pc::AttributeController& attribute = inspection.adapter.attribute();
    const int cell_height = inspection.adapter.crtc().scan_lines_per_row();
    const int columns = geometry.width / inspection.adapter.sequencer().dots_per_character();
    picture.width = columns * TEXT_DOTS;
    picture.height = geometry.rows * cell_height;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), 0);
    const int background_bits = attribute.blink_enabled() ? 0x07 : 0x0F;
    for (int row = 0; row < geometry.rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t offset = base + static_cast<std::uint32_t>(row) * geometry.line_offsets +
                                         (static_cast<std::uint32_t>(column) << geometry.address_shift);
            const std::uint8_t character = byte_at(inspection, 0, offset);
            const std::uint8_t colours = byte_at(inspection, 1, offset);
            const std::uint8_t foreground = attribute.dac_index(colours & 0x0F);
            const std::uint8_t background = attribute.dac_index((colours >> 4) & background_bits);
            for (int line = 0; line < cell_height; ++line) {
                const std::uint8_t dots = line < FONT_HEIGHT ? pc::VGA_FONT_8X16[character][line] : 0;
                std::uint8_t* out = picture.pixels.data() +
                                    static_cast<std::size_t>(row * cell_height + line) * static_cast<std::size_t>(picture.width) +
                                    static_cast<std::size_t>(column * TEXT_DOTS);
                for (int dot = 0; dot < TEXT_DOTS; ++dot) {
                    out[dot] = ((dots >> (7 - dot)) & 1) ? foreground : background;
                }
            }
        }
    }
}

void decode_graphics(const pc::Inspection& inspection, std::uint32_t base, IndexedPicture& picture)
{
    const pc::PageGeometry& geometry = inspection.geometry;
    const pc::AttributeController& attribute = inspection.adapter.attribute();
    picture.width = geometry.width;
    picture.height = geometry.height;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    const bool eight_bit = attribute.eight_bit_colour();
    for (int y = 0; y < geometry.height; ++y) {
        const std::uint32_t row = base + static_cast<std::uint32_t>(y) * geometry.line_offsets;
        for (int x = 0; x < geometry.width; ++x) {
            std::uint8_t index = 0;
            if (eight_bit) {
                const std::uint32_t offset = row + (static_cast<std::uint32_t>(x / 4) << geometry.address_shift);
                index = byte_at(inspection, x & 3, offset);
            } else {
                const std::uint32_t offset = row + (static_cast<std::uint32_t>(x / 8) << geometry.address_shift);
                int colour = 0;
                for (int plane = 0; plane < 4; ++plane) {
                    colour |= ((byte_at(inspection, plane, offset) >> (7 - (x & 7))) & 1) << plane;
                }
                index = attribute.dac_index(colour);
            }
            picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)] =
                index;
        }
    }
}

}  // namespace

IndexedPicture decode_page(const pc::Inspection& inspection, int page)
{
    IndexedPicture picture;
    const std::uint32_t base = page_base(inspection, page);
    if (inspection.geometry.text_mode) {
        decode_text(inspection, base, picture);
    } else {
        decode_graphics(inspection, base, picture);
    }
    const std::uint8_t mask = inspection.adapter.dac().mask();
    for (std::uint8_t& pixel : picture.pixels) {
        pixel &= mask;
    }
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

}  // namespace host
