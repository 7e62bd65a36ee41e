#include "host/web/page_icon.h"

namespace host::web {

IconPixels page_icon()
{
    IconPixels icon{};
    for (std::size_t pixel = 0; pixel < icon::PAGE_ICON.size(); ++pixel) {
        const std::uint32_t colour = icon::PAGE_ICON[pixel];
        icon[pixel * 4] = static_cast<std::uint8_t>(colour >> 16);
        icon[pixel * 4 + 1] = static_cast<std::uint8_t>(colour >> 8);
        icon[pixel * 4 + 2] = static_cast<std::uint8_t>(colour);
        icon[pixel * 4 + 3] = 0xFF;
    }
    return icon;
}

}  // namespace host::web
