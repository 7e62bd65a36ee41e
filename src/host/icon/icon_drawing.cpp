#include "host/icon/icon_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host::icon {
namespace {

int component(std::uint32_t colour, int channel)
{
    return static_cast<int>((colour >> (16 - 8 * channel)) & 0xFF);
}

// The letters' faces, not the faint glow around them that joins neighbours:
// from a brightness of 24 of the DAC's 63 up.
constexpr int FACE_BRIGHTNESS = 97;

class LogoFrame {
public:
    explicit LogoFrame(const files::RgbImage& frame) : frame_(frame) {}

    bool ink(int x, int y) const
    {
        const std::uint32_t colour = pixel(x, y);
        return std::max({component(colour, 0), component(colour, 1), component(colour, 2)}) >= FACE_BRIGHTNESS;
    }
    std::uint32_t pixel(int x, int y) const
    {
        return frame_.pixels[static_cast<std::size_t>(y * frame_.width + x)];
    }
    int width() const { return frame_.width; }
    int height() const { return frame_.height; }

private:
    const files::RgbImage& frame_;
};

// The first letter's box: the logo is the band of rows with ink from the
// top of the frame, the letter the first run of columns with ink in it.
struct Box {
    int left = 0, right = 0, top = 0, bottom = 0;  // right and bottom exclusive
};

bool row_has_ink(const LogoFrame& frame, int y)
{
    for (int x = 0; x < frame.width(); ++x) {
        if (frame.ink(x, y)) {
            return true;
        }
    }
    return false;
}

bool column_has_ink(const LogoFrame& frame, int x, int top, int bottom)
{
    for (int y = top; y < bottom; ++y) {
        if (frame.ink(x, y)) {
            return true;
        }
    }
    return false;
}

Box first_letter(const LogoFrame& frame)
{
    int band_top = 0;
    while (band_top < frame.height() && !row_has_ink(frame, band_top)) {
        ++band_top;
    }
    int band_bottom = band_top;
    while (band_bottom < frame.height() && row_has_ink(frame, band_bottom)) {
        ++band_bottom;
    }
    Box box;
    while (box.left < frame.width() && !column_has_ink(frame, box.left, band_top, band_bottom)) {
        ++box.left;
    }
    box.right = box.left;
    while (box.right < frame.width() && column_has_ink(frame, box.right, band_top, band_bottom)) {
        ++box.right;
    }
    box.top = band_bottom;
    for (int x = box.left; x < box.right; ++x) {
        for (int y = band_top; y < band_bottom; ++y) {
            if (frame.ink(x, y)) {
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box;
}

// The frame's colour at a point between pixels, blended from the four
// around it, one channel (0 red, 1 green, 2 blue) at a time.
std::array<double, 3> colour_at(const LogoFrame& frame, double x, double y)
{
    const auto sample = [&](int column, int row, int channel) {
        column = std::clamp(column, 0, frame.width() - 1);
        row = std::clamp(row, 0, frame.height() - 1);
        return static_cast<double>(component(frame.pixel(column, row), channel));
    };
    const double left = std::floor(x - 0.5), top = std::floor(y - 0.5);
    const double across = x - 0.5 - left, down = y - 0.5 - top;
    const int column = static_cast<int>(left), row = static_cast<int>(top);
    std::array<double, 3> colour{};
    for (int channel = 0; channel < 3; ++channel) {
        colour[static_cast<std::size_t>(channel)] =
            (sample(column, row, channel) * (1 - across) + sample(column + 1, row, channel) * across) * (1 - down) +
            (sample(column, row + 1, channel) * (1 - across) + sample(column + 1, row + 1, channel) * across) * down;
    }
    return colour;
}

}  // namespace

files::RgbImage draw_icon(const files::RgbImage& logo_frame, int size)
{
    // A dark blue behind the letter, so that the icon stands out from a
    // black panel; channels red, green, blue.
    constexpr std::array<double, 3> BACKGROUND = {0, 0, 0x18};
    constexpr int SAMPLES = 4;  // a side, per icon pixel: smooth at any size
    files::RgbImage icon{size, size,
                         std::vector<std::uint32_t>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size))};
    const LogoFrame frame(logo_frame);
    const Box letter = first_letter(frame);
    const int letter_width = std::max(letter.right - letter.left, 1);
    const int letter_height = std::max(letter.bottom - letter.top, 1);
    // The letter fills 80 % of the side its longer edge runs along.
    const double scale = 0.8 * size / std::max(letter_width, letter_height);
    const double offset_x = (size - letter_width * scale) / 2;
    const double offset_y = (size - letter_height * scale) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::array<double, 3> sum{};
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const double lx = (x + (sx + 0.5) / SAMPLES - offset_x) / scale;
                    const double ly = (y + (sy + 0.5) / SAMPLES - offset_y) / scale;
                    const bool inside = lx >= 0 && ly >= 0 && lx < letter_width && ly < letter_height;
                    const std::array<double, 3> colour =
                        inside ? colour_at(frame, letter.left + lx, letter.top + ly) : BACKGROUND;
                    for (std::size_t channel = 0; channel < 3; ++channel) {
                        sum[channel] += std::max(BACKGROUND[channel], colour[channel]);
                    }
                }
            }
            std::uint32_t packed = 0;
            for (const double channel : sum) {
                packed = packed << 8 | static_cast<std::uint32_t>(std::lround(channel / (SAMPLES * SAMPLES)));
            }
            icon.pixels[static_cast<std::size_t>(y * size + x)] = packed;
        }
    }
    return icon;
}

}  // namespace host::icon
