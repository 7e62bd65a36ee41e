#include "host/inspect/rgba_canvas.h"

#include <algorithm>

#include "pc/vga_font.h"

namespace host::inspect {

RgbaCanvas::RgbaCanvas(int width, int height, Rgba background)
    : width_(width), height_(height), bytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
{
    fill(0, 0, width, height, background);
}

Rgba RgbaCanvas::pixel(int x, int y) const
{
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {bytes_[at], bytes_[at + 1], bytes_[at + 2], bytes_[at + 3]};
}

void RgbaCanvas::set(int x, int y, Rgba colour)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    bytes_[at] = colour.red;
    bytes_[at + 1] = colour.green;
    bytes_[at + 2] = colour.blue;
    bytes_[at + 3] = colour.alpha;
}

void RgbaCanvas::fill(int x, int y, int width, int height, Rgba colour)
{
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int right = std::min(width_, x + width);
    const int bottom = std::min(height_, y + height);
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            set(column, row, colour);
        }
    }
}

void RgbaCanvas::outline(int x, int y, int width, int height, int thickness, Rgba colour)
{
    fill(x - thickness, y - thickness, width + 2 * thickness, thickness, colour);
    fill(x - thickness, y + height, width + 2 * thickness, thickness, colour);
    fill(x - thickness, y, thickness, height, colour);
    fill(x + width, y, thickness, height, colour);
}

void RgbaCanvas::text(int x, int y, std::string_view characters, Rgba colour)
{
    for (const char character : characters) {
        const auto code = static_cast<unsigned char>(character);
        for (int line = 0; line < GLYPH_HEIGHT; ++line) {
            const std::uint8_t bits = pc::VGA_FONT_8X16[code][line];
            for (int dot = 0; dot < GLYPH_WIDTH; ++dot) {
                if ((bits >> (7 - dot)) & 1) {
                    set(x + dot, y + line, colour);
                }
            }
        }
        x += GLYPH_WIDTH;
    }
}

}  // namespace host::inspect
