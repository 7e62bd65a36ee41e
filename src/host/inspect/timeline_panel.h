#pragma once
// The inspector's timeline: the last frame from retrace to retrace, its
// first half millisecond enlarged, with the retrace and display periods, the
// program's waits, its port accesses by register block and its stores by
// page over time, and the start address writes.
#include "host/inspect/rgba_canvas.h"
#include "pc/inspection.h"

namespace host::inspect {

// Into the lower right of the view.
void draw_timeline(RgbaCanvas& canvas, const pc::Inspection& inspection);

}  // namespace host::inspect
