#include "host/icon/icon.h"

#include <algorithm>
#include <cmath>

#include "art/artwork.h"

namespace host {
namespace {

// The intro palette's image ramp: entry 193 + i is blue i of 63, 6 bits.
std::uint32_t logo_blue(std::uint8_t index)
{
    if (index < 193) {
        return 0;
    }
    const auto blue = static_cast<std::uint32_t>(index - 193);
    return (blue << 2) | (blue >> 4);
}

// The first letter's box in the logo: from the first column with ink to
// the first column without after it, and the rows with ink between.
struct Box {
    int left = 0, right = 0, top = 0, bottom = 0;  // right and bottom exclusive
};

// The letters' faces, not the faint glow around them that joins neighbours.
constexpr std::uint8_t FACE_INDEX = 193 + 24;

bool ink(int x, int y)
{
    return logo_image[static_cast<std::uint16_t>(y * IMAGE_WIDTH + x)] >= FACE_INDEX;
}

bool column_has_ink(int x)
{
    for (int y = 0; y < LOGO_HEIGHT; ++y) {
        if (ink(x, y)) {
            return true;
        }
    }
    return false;
}

Box first_letter()
{
    Box box;
    while (box.left < IMAGE_WIDTH && !column_has_ink(box.left)) {
        ++box.left;
    }
    box.right = box.left;
    while (box.right < IMAGE_WIDTH && column_has_ink(box.right)) {
        ++box.right;
    }
    box.top = LOGO_HEIGHT;
    for (int x = box.left; x < box.right; ++x) {
        for (int y = 0; y < LOGO_HEIGHT; ++y) {
            if (ink(x, y)) {
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box;
}

// The logo's blue at a point between pixels, blended from the four around it.
double blue_at(double x, double y)
{
    const auto sample = [](int column, int row) {
        column = std::clamp(column, 0, IMAGE_WIDTH - 1);
        row = std::clamp(row, 0, LOGO_HEIGHT - 1);
        return static_cast<double>(logo_blue(logo_image[static_cast<std::uint16_t>(row * IMAGE_WIDTH + column)]));
    };
    const double left = std::floor(x - 0.5), top = std::floor(y - 0.5);
    const double across = x - 0.5 - left, down = y - 0.5 - top;
    const int column = static_cast<int>(left), row = static_cast<int>(top);
    return (sample(column, row) * (1 - across) + sample(column + 1, row) * across) * (1 - down) +
           (sample(column, row + 1) * (1 - across) + sample(column + 1, row + 1) * across) * down;
}

}  // namespace

RgbImage draw_icon(int size)
{
    constexpr std::uint32_t BACKGROUND_BLUE = 0x18;
    constexpr int SAMPLES = 4;  // a side, per icon pixel: smooth at any size
    RgbImage icon{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size))};
    const Box letter = first_letter();
    const int letter_width = letter.right - letter.left;
    const int letter_height = letter.bottom - letter.top;
    // The letter fills 80 % of the side its longer edge runs along.
    const double scale = 0.8 * size / std::max(letter_width, letter_height);
    const double offset_x = (size - letter_width * scale) / 2;
    const double offset_y = (size - letter_height * scale) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double blue = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const double lx = (x + (sx + 0.5) / SAMPLES - offset_x) / scale;
                    const double ly = (y + (sy + 0.5) / SAMPLES - offset_y) / scale;
                    const bool inside = lx >= 0 && ly >= 0 && lx < letter_width && ly < letter_height;
                    blue += inside ? std::max<double>(BACKGROUND_BLUE, blue_at(letter.left + lx, letter.top + ly))
                                   : BACKGROUND_BLUE;
                }
            }
            icon.pixels[static_cast<std::size_t>(y * size + x)] =
                static_cast<std::uint32_t>(std::lround(blue / (SAMPLES * SAMPLES)));
        }
    }
    return icon;
}

}  // namespace host
