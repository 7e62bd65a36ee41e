#include "host/web/logo_icon.h"

#include <algorithm>

#include "art/artwork.h"
#include "pc/clock.h"
#include "pc/host_bindings.h"
#include "pc/machine.h"
#include "vga/palette.h"

namespace host {
namespace {

constexpr std::uint8_t BACKGROUND = 0;

bool column_blank(int x)
{
    for (int y = 0; y < LOGO_HEIGHT; ++y) {
        if (logo_image[static_cast<std::uint16_t>(y * IMAGE_WIDTH + x)] != BACKGROUND) {
            return false;
        }
    }
    return true;
}

bool row_blank(int y, int left, int right)
{
    for (int x = left; x < right; ++x) {
        if (logo_image[static_cast<std::uint16_t>(y * IMAGE_WIDTH + x)] != BACKGROUND) {
            return false;
        }
    }
    return true;
}

struct Square {
    int left = 0;
    int top = 0;
    int size = 1;
};

// The first run of columns with ink, and the rows it inks, widened to a
// square about its centre.
Square first_letter()
{
    int left = 0;
    while (left < IMAGE_WIDTH && column_blank(left)) {
        ++left;
    }
    int right = left;
    while (right < IMAGE_WIDTH && !column_blank(right)) {
        ++right;
    }
    int top = 0;
    while (top < LOGO_HEIGHT && row_blank(top, left, right)) {
        ++top;
    }
    int bottom = LOGO_HEIGHT;
    while (bottom > top && row_blank(bottom - 1, left, right)) {
        --bottom;
    }
    Square square;
    square.size = std::max({right - left, bottom - top, 1});
    square.left = (left + right - square.size) / 2;
    square.top = (top + bottom - square.size) / 2;
    return square;
}

}  // namespace

IconPixels draw_logo_icon()
{
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    pc::bind_machine(&machine);
    load_intro_palette();
    pc::bind_machine(nullptr);
    const pc::Dac& dac = machine.adapter().dac();

    const Square square = first_letter();
    IconPixels icon{};
    // Each icon pixel averages the logo pixels under it (6-bit components).
    for (int icon_y = 0; icon_y < ICON_SIZE; ++icon_y) {
        for (int icon_x = 0; icon_x < ICON_SIZE; ++icon_x) {
            const int x0 = square.left + icon_x * square.size / ICON_SIZE;
            const int x1 = std::max(x0 + 1, square.left + (icon_x + 1) * square.size / ICON_SIZE);
            const int y0 = square.top + icon_y * square.size / ICON_SIZE;
            const int y1 = std::max(y0 + 1, square.top + (icon_y + 1) * square.size / ICON_SIZE);
            int red = 0;
            int green = 0;
            int blue = 0;
            int count = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    ++count;
                    if (x < 0 || x >= IMAGE_WIDTH || y < 0 || y >= LOGO_HEIGHT) {
                        continue;
                    }
                    const pc::DacEntry& entry = dac.entry(logo_image[static_cast<std::uint16_t>(y * IMAGE_WIDTH + x)]);
                    red += entry.red;
                    green += entry.green;
                    blue += entry.blue;
                }
            }
            auto* pixel = &icon[static_cast<std::size_t>((icon_y * ICON_SIZE + icon_x) * 4)];
            pixel[0] = static_cast<std::uint8_t>(red * 255 / (63 * count));
            pixel[1] = static_cast<std::uint8_t>(green * 255 / (63 * count));
            pixel[2] = static_cast<std::uint8_t>(blue * 255 / (63 * count));
            pixel[3] = 255;
        }
    }
    return icon;
}

}  // namespace host
