#pragma once
// The inspector's panel on the page: while the reader has it open, the
// show's machine tells an activity recorder of its work, and a few times a
// second the view of the frame being handed over goes to the panel's canvas.
// The page opens and closes the panel and picks DAC entries through the
// exported functions in page_inspector.cpp; the machine is touched only at a
// frame's hand-over, and only to set or clear its observer.
#include <optional>

#include "pc/frame_activity.h"

namespace pc { class Machine; }

namespace host::web {

class PageInspector {
public:
    explicit PageInspector(pc::Machine& machine);
    ~PageInspector();
    PageInspector(const PageInspector&) = delete;
    PageInspector& operator=(const PageInspector&) = delete;

    // Called while the machine hands a frame to its sink. `final` is the
    // frame a run stops at, which the panel shows whatever the time.
    void frame_handed_over(bool final);

private:
    pc::Machine& machine_;
    std::optional<pc::ActivityRecorder> recorder_;
    double last_view_ms_ = 0;
};

}  // namespace host::web
