#include "scaled_frame.h"

#include <array>

#include "sharp_scaler.h"

namespace host {

RgbImage scale_frame(const pc::Frame& frame, int width, int height, Scaling scaling)
{
    RgbImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    const ScreenLayout layout = layout_screen(frame.width, frame.height, width, height, scaling);
    if (layout.area_width == 0 || frame.pixels.empty()) {
        return image;
    }
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t index = 0; index < colours.size(); ++index) {
        const pc::Rgb8 colour = frame.palette[index];
        colours[index] = std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
    }
    SharpScaler scaler;
    scaler.paint(frame, colours, layout, image.pixels.data(), width, true);
    return image;
}

}  // namespace host
