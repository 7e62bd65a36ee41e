#include "host/scaling/scaled_frame.h"

#include "host/scaling/packed_colours.h"
#include "host/scaling/sharp_scaler.h"

namespace host::scaling {
namespace {

// `layout`'s area painted into `image`, which has room for it.
void paint_area(const pc::Frame& frame, const ScreenLayout& layout, files::RgbImage& image)
{
    if (layout.area_width == 0 || frame.pixels.empty()) {
        return;
    }
    SharpScaler scaler;
    scaler.paint(frame, packed_colours(frame), layout, image.pixels.data(), image.width, true);
}

files::RgbImage black_image(int width, int height)
{
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return files::RgbImage{width, height, std::vector<std::uint32_t>(pixels)};
}

}  // namespace

files::RgbImage scale_frame(const pc::Frame& frame, int width, int height, Scaling scaling)
{
    files::RgbImage image = black_image(width, height);
    paint_area(frame, layout_screen(frame.width, frame.height, width, height, scaling), image);
    return image;
}

files::RgbImage scale_frame_area(const pc::Frame& frame, const ScreenLayout& layout)
{
    files::RgbImage image = black_image(layout.area_width, layout.area_height);
    ScreenLayout at_origin = layout;
    at_origin.area_x = 0;
    at_origin.area_y = 0;
    paint_area(frame, at_origin, image);
    return image;
}

}  // namespace host::scaling
