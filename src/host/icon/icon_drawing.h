#pragma once
// The program's icon, cut from a frame of the show as the emulated adapter
// scanned it out: the logo's first letter in the logo's own colours on the
// intro's black, one picture for the window, the desktop's icon theme and
// the web page alike. The build draws it once (write_icons) and compiles the
// sizes the programs show (icon_pictures.h).
#include <cstdint>

#include "host/files/png_writer.h"

namespace host::icon {

// A frame in which the logo shows in full, its palette loaded.
inline constexpr std::uint64_t LOGO_FRAME = 500;

// Plays the show on the virtual clock up to `number` and returns that frame
// at its native size in RGB.
files::RgbImage scan_out_show_frame(std::uint64_t number);

// A square icon `size` pixels on a side (16 and up) from the logo's first
// letter in `logo_frame`.
files::RgbImage draw_icon(const files::RgbImage& logo_frame, int size);

}  // namespace host::icon
