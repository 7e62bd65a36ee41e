#pragma once
// What the inspector's panels share: their colours, the text grid of the
// adapter's font, where the lower row of panels begins, and printf into a string.
#include <string>

#include "host/inspect/rgba_canvas.h"

namespace host::inspect::view_style {

inline constexpr Rgba TEXT{200, 204, 212};
inline constexpr Rgba HEADING{255, 255, 255};
inline constexpr Rgba DIM{120, 126, 140};
inline constexpr Rgba PAINTED{255, 160, 40};

inline constexpr int LINE = RgbaCanvas::GLYPH_HEIGHT;
inline constexpr int CHAR = RgbaCanvas::GLYPH_WIDTH;
inline constexpr int LOWER_HEADING_Y = 472;

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

}  // namespace host::inspect::view_style
