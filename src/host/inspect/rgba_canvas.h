#pragma once
// An RGBA picture to draw the inspector into: filled boxes, outlines and
// text in the adapter's own 8x16 font.
#include <cstdint>
#include <string_view>
#include <vector>

namespace host::inspect {

struct Rgba {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
    bool operator==(const Rgba&) const = default;
};

class RgbaCanvas {
public:
    static constexpr int GLYPH_WIDTH = 8;
    static constexpr int GLYPH_HEIGHT = 16;

    RgbaCanvas(int width, int height, Rgba background);

    int width() const { return width_; }
    int height() const { return height_; }
    // Four bytes a pixel, red first, rows top to bottom.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    Rgba pixel(int x, int y) const;

    // Everything outside the canvas is clipped.
    void set(int x, int y, Rgba colour);
    void fill(int x, int y, int width, int height, Rgba colour);
    // A frame `thickness` wide just outside the box (x, y, width, height).
    void outline(int x, int y, int width, int height, int thickness, Rgba colour);
    // Code page 437 bytes, one 8x16 cell each, on a transparent background.
    void text(int x, int y, std::string_view characters, Rgba colour);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace host::inspect
