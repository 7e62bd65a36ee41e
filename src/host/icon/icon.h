#pragma once
// The program's icon, drawn from the logo's first letter in the logo's own
// blues on the intro's black: one picture for the window and the desktop's
// icon theme alike.
#include "host/files/png_writer.h"

namespace host {

// A square icon `size` pixels on a side (16 and up).
RgbImage draw_icon(int size);

}  // namespace host
