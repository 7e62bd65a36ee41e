#pragma once
// A frame enlarged as the window shows it, into an image of its own: for
// screenshots and for the capture tool's 4:3 frames.
#include "host/files/png_writer.h"
#include "host/scaling/screen_layout.h"
#include "pc/frame.h"

namespace host::scaling {

// The frame laid out in a `width` x `height` image as in a window of that
// size, black where the layout leaves a border.
files::RgbImage scale_frame(const pc::Frame& frame, int width, int height, Scaling scaling);

// The picture area of a window laid out as `layout` says, alone: the area's
// own size, painted exactly as in that window. (Laying the frame out afresh
// in an image of the area's size could round the area a row smaller.)
files::RgbImage scale_frame_area(const pc::Frame& frame, const ScreenLayout& layout);

}  // namespace host::scaling
