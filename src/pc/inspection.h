#pragma once
// The adapter as one frame left it, for a view that draws or saves it
// without touching the machine: a copy of its registers, planes and DAC, the
// frame's activity, and the pages the frame showed and painted.
#include <cstdint>
#include <optional>

#include "adapter.h"
#include "clock.h"
#include "frame_activity.h"
#include "page_geometry.h"

namespace pc {

class Machine;

struct Inspection {
    std::uint64_t frame_number = 0;
    Picoseconds time = 0;           // the retrace that ended the frame
    std::uint8_t bios_mode = 0;
    Adapter adapter;                // as the frame was scanned out
    FrameActivity activity;
    PageGeometry geometry;
    std::uint16_t display_start = 0;   // latched at the retrace that began the frame
    std::uint16_t start_written = 0;   // in the CRTC now, latched at the next retrace
    std::optional<int> shown_page;     // the page that display_start begins
    std::optional<int> painted_page;   // where most of the frame's stores went
};

// Called while the machine hands frame `frames_scanned_out()` to its sink:
// the state that frame was scanned out from.
Inspection inspect(const Machine& machine, const FrameActivity& activity);

}  // namespace pc
