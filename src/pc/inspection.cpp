#include "inspection.h"

#include "machine.h"

namespace pc {

Inspection inspect(const Machine& machine, const FrameActivity& activity)
{
    const Adapter& adapter = machine.adapter();
    Inspection inspection{.frame_number = machine.frames_scanned_out(),
                          .time = adapter.next_retrace(),
                          .bios_mode = machine.bios_mode(),
                          .adapter = adapter,
                          .activity = activity,
                          .geometry = page_geometry(adapter),
                          .display_start = adapter.latched_start_address(),
                          .start_written = adapter.crtc().start_address(),
                          .shown_page = std::nullopt,
                          .painted_page = activity.painted_page()};
    const std::uint32_t shown_offset = inspection.geometry.plane_offset_of_start(inspection.display_start);
    if (shown_offset % inspection.geometry.page_offsets == 0) {
        inspection.shown_page = inspection.geometry.page_of(shown_offset);
    }
    return inspection;
}

}  // namespace pc
