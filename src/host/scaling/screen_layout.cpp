#include "host/scaling/screen_layout.h"

#include <algorithm>

namespace host::scaling {
namespace {

void centre(ScreenLayout& layout, int output_width, int output_height)
{
    layout.area_x = (output_width - layout.area_width) / 2;
    layout.area_y = (output_height - layout.area_height) / 2;
}

}  // namespace

ScreenLayout layout_screen(int frame_width, int frame_height, int output_width, int output_height, Scaling scaling)
{
    ScreenLayout layout;
    if (frame_width <= 0 || frame_height <= 0 || output_width <= 0 || output_height <= 0) {
        return layout;
    }
    if (scaling == Scaling::integer) {
        const int factor = std::min(output_width / frame_width, output_height / frame_height);
        if (factor >= 1) {
            layout.area_width = layout.sharp_width = frame_width * factor;
            layout.area_height = layout.sharp_height = frame_height * factor;
            centre(layout, output_width, output_height);
            return layout;
        }
        scaling = Scaling::nearest;
    }
    if (output_width * 3 > output_height * 4) {
        layout.area_height = output_height;
        layout.area_width = output_height * 4 / 3;
    } else {
        layout.area_width = output_width;
        layout.area_height = output_width * 3 / 4;
    }
    centre(layout, output_width, output_height);
    if (scaling == Scaling::nearest) {
        layout.sharp_width = layout.area_width;
        layout.sharp_height = layout.area_height;
    } else {
        layout.sharp_width = frame_width * std::max(1, layout.area_width / frame_width);
        layout.sharp_height = frame_height * std::max(1, layout.area_height / frame_height);
    }
    return layout;
}

}  // namespace host::scaling
