#pragma once
// The show's picture on the page, scaled by the program rather than by the
// browser: the page asks for the latest frame at its canvas's size in device
// pixels, once per animation frame at most, and the scaler paints only the
// rows that changed since the picture it gave last. The canvas then shows
// one canvas pixel per device pixel, so the browser copies instead of
// filtering, and only the changed rows reach its compositor.
#include "pc/frame.h"

namespace host::web {

// Keeps a copy of `frame` as the one to paint next.
void keep_frame_for_screen(const pc::Frame& frame);

}  // namespace host::web
