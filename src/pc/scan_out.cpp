#include "scan_out.h"

#include <algorithm>
#include <numeric>

#include "adapter.h"
#include "scan_out_modes.h"

namespace pc {

VisibleArea visible_area(const Adapter& adapter)
{
    const Crtc& crtc = adapter.crtc();
    const AttributeController& attribute = adapter.attribute();
    const int scan_lines = crtc.vertical_display() / (crtc.double_scan() ? 2 : 1);
    VisibleArea area;
    area.text_mode = !attribute.graphics_mode();
    if (area.text_mode) {
        area.width = crtc.horizontal_display() * adapter.sequencer().dots_per_character();
        area.height = scan_lines;
    } else {
        const int pixels_per_character = attribute.eight_bit_colour() ? 4 : 8;
        area.width = crtc.horizontal_display() * pixels_per_character;
        area.height = scan_lines / crtc.scan_lines_per_row();
    }
    // A display end above the first row, halved by double scanning or
    // divided among the scan lines of a row, still shows one line.
    area.width = std::clamp(area.width, 1, MAX_FRAME_WIDTH);
    area.height = std::clamp(area.height, 1, MAX_FRAME_HEIGHT);
    return area;
}

void scan_out(const Adapter& adapter, std::uint64_t frame_number, bool with_pixels, Frame& frame)
{
    const VisibleArea area = visible_area(adapter);
    frame.text_mode = area.text_mode;
    frame.width = area.width;
    frame.height = area.height;
    frame.display_start = adapter.latched_start_address();

    // A 4:3 screen filled by width x height pixels.
    const int aspect_x = 4 * area.height;
    const int aspect_y = 3 * area.width;
    const int divisor = std::gcd(aspect_x, aspect_y);
    frame.pixel_aspect_x = divisor == 0 ? 1 : aspect_x / divisor;
    frame.pixel_aspect_y = divisor == 0 ? 1 : aspect_y / divisor;

    for (int index = 0; index < Dac::ENTRIES; ++index) {
        const DacEntry& entry = adapter.dac().entry(index);
        frame.palette[static_cast<std::size_t>(index)] =
            Rgb8{widen_to_8_bits(entry.red), widen_to_8_bits(entry.green), widen_to_8_bits(entry.blue)};
    }

    if (!with_pixels) {
        frame.pixels.clear();
        return;
    }
    frame.pixels.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    scan_out_pixels(adapter, adapter.latched_start_address(), frame_number, area, frame.pixels.data());
}

void scan_out_pixels(const Adapter& adapter, std::uint16_t start_address, std::uint64_t frame_number,
                     const VisibleArea& area, std::uint8_t* pixels)
{
    if (area.text_mode) {
        scan_out_text(adapter, area, start_address, frame_number, pixels);
    } else if (adapter.attribute().eight_bit_colour()) {
        scan_out_256_colour(adapter, area, start_address, pixels);
    } else {
        scan_out_16_colour(adapter, area, start_address, pixels);
    }
    const std::uint8_t mask = adapter.dac().mask();
    if (mask != 0xFF) {
        std::for_each(pixels, pixels + static_cast<std::ptrdiff_t>(area.width) * area.height,
                      [mask](std::uint8_t& pixel) { pixel &= mask; });
    }
}

}  // namespace pc
