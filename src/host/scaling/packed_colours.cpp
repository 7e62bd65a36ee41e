#include "host/scaling/packed_colours.h"

namespace host::scaling {

std::array<std::uint32_t, 256> packed_colours(const pc::Frame& frame)
{
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t index = 0; index < colours.size(); ++index) {
        const pc::Rgb8 colour = frame.palette[index];
        colours[index] = std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
    }
    return colours;
}

}  // namespace host::scaling
