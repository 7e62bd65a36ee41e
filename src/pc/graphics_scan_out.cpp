// Graphics scan-out. The CRTC's memory address counter starts each row at
// start + row * line offset and steps once per character; the counter value,
// shifted by the addressing mode (byte, word, doubleword), is the plane
// offset, wrapping within the 64 KiB of a plane.

#include <bit>
#include <cstring>

#include "adapter.h"
#include "scan_out_modes.h"

namespace pc {

namespace {

std::uint16_t plane_offset(std::uint32_t address, int shift)
{
    return static_cast<std::uint16_t>(address << shift);
}

}  // namespace

// Four pixels per character, one from each plane at the same offset: the
// interleaved words hold them in screen order.
void scan_out_256_colour(const Adapter& adapter, const VisibleArea& area, std::uint16_t start_address,
                         std::uint8_t* pixels)
{
    const Crtc& crtc = adapter.crtc();
    const VideoMemory& memory = adapter.memory();
    const int shift = crtc.address_shift();
    const auto line_offset = static_cast<std::uint32_t>(crtc.line_offset());
    std::uint32_t row_address = start_address;
    const int characters = area.width / 4;
    for (int y = 0; y < area.height; ++y) {
        std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * area.width;
        // Byte addressing without a wrap inside the row: the words lie in a
        // row as the pixels do, plane 0 in the low byte, and are copied
        // whole (most of a window's frame).
        if (std::endian::native == std::endian::little && shift == 0 &&
            (row_address & 0xFFFF) + static_cast<std::uint32_t>(characters) <= VideoMemory::PLANE_BYTES) {
            std::memcpy(row, memory.words() + (row_address & 0xFFFF), static_cast<std::size_t>(characters) * 4);
            row_address += line_offset;
            continue;
        }
        for (int character = 0; character < characters; ++character) {
            const std::uint32_t word =
                memory.word(plane_offset(row_address + static_cast<std::uint32_t>(character), shift));
            for (int plane = 0; plane < VideoMemory::PLANES; ++plane) {
                row[4 * character + plane] = static_cast<std::uint8_t>(word >> (8 * plane));
            }
        }
        row_address += line_offset;
    }
}

// Eight pixels per character, bit 7 first; the four planes give the four
// bits of each pixel's colour.
void scan_out_16_colour(const Adapter& adapter, const VisibleArea& area, std::uint16_t start_address,
                        std::uint8_t* pixels)
{
    const Crtc& crtc = adapter.crtc();
    const VideoMemory& memory = adapter.memory();
    const AttributeController& attribute = adapter.attribute();
    std::uint8_t colours[AttributeController::PALETTE_SIZE];
    for (int colour = 0; colour < AttributeController::PALETTE_SIZE; ++colour) {
        colours[colour] = attribute.dac_index(colour);
    }
    const int shift = crtc.address_shift();
    const auto line_offset = static_cast<std::uint32_t>(crtc.line_offset());
    std::uint32_t row_address = start_address;
    for (int y = 0; y < area.height; ++y) {
        std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * area.width;
        for (int x = 0; x < area.width; ++x) {
            const std::uint32_t word = memory.word(
                plane_offset(row_address + static_cast<std::uint32_t>(x / 8), shift));
            const int bit = 7 - (x & 7);
            int colour = 0;
            for (int plane = 0; plane < VideoMemory::PLANES; ++plane) {
                colour |= static_cast<int>((word >> (8 * plane + bit)) & 1u) << plane;
            }
            row[x] = colours[colour];
        }
        row_address += line_offset;
    }
}

}  // namespace pc
