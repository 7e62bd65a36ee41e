#pragma once
// The page's icon: the program's own (icon_pictures.h), as the page's script
// takes pictures.
#include <array>
#include <cstdint>

#include "host/icon/icon_pictures.h"

namespace host::web {

// PAGE_ICON_SIZE x PAGE_ICON_SIZE pixels, RGBA, row-major.
using IconPixels = std::array<std::uint8_t, icon::PAGE_ICON_SIZE * icon::PAGE_ICON_SIZE * 4>;

IconPixels page_icon();

}  // namespace host::web
