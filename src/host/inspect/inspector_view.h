#pragma once
// The whole inspector as one RGBA picture of VIEW_WIDTH x VIEW_HEIGHT: the
// pages through the DAC (the one on display and the one being painted
// outlined), one page split into its four planes, the 256 DAC entries, the
// registers in words and the frame's timeline. Plain drawing, no window
// system, so that every front end shows the same view.
#include <optional>

#include "host/inspect/rgba_canvas.h"
#include "pc/inspection.h"

namespace host::inspect {

inline constexpr int VIEW_WIDTH = 1280;
inline constexpr int VIEW_HEIGHT = 800;

struct ViewChoices {
    // A DAC entry picked by the reader (hover or click): its components are
    // spelled out under the palette.
    std::optional<int> palette_entry;
};

RgbaCanvas render_inspector(const pc::Inspection& inspection, const ViewChoices& choices = {});

// Where page `page` lies in the view at 1:1, for the pages that are drawn
// unscaled (the graphics pages of a 320x200 mode; a text page at 8 dots).
struct ViewBox {
    int x = 0, y = 0, width = 0, height = 0;
};
std::optional<ViewBox> page_box(const pc::Inspection& inspection, int page);
// The boxes of plane 0..3 in the planes panel.
ViewBox plane_box(const pc::Inspection& inspection, int plane);
// The view's parts, each a box of the view, for a screen too narrow to show
// it whole: the pages, the planes, the DAC, the registers, the timeline.
inline constexpr int VIEW_PARTS = 5;
ViewBox view_part(int part);
// The DAC entry under the view's point (x, y), if the point is on the palette grid.
std::optional<int> palette_entry_at(int x, int y);

}  // namespace host::inspect
