#include "host/web/page_inspector.h"

#include <memory>

#include <emscripten.h>

#include "host/inspect/inspector_view.h"
#include "pc/inspection.h"
#include "pc/machine.h"

// clang-format off
EM_JS(int, js_inspector_open, (), { return cobaltPage.inspectorOpen() ? 1 : 0; });
EM_JS(void, js_inspector_view, (const void* rgba, int width, int height), {
    cobaltPage.inspectorView(HEAPU8, rgba, width, height);
});
EM_JS(void, js_inspector_part, (int part, int x, int y, int width, int height), {
    cobaltPage.inspectorPart(part, x, y, width, height);
});
// clang-format on

namespace host::web {
namespace {

// Five views a second are enough to follow the show and cost the page little.
constexpr double VIEW_INTERVAL_MS = 200;

// The panel outlives each show's machine: a new show (or the stopped frame)
// keeps the reader's choices, and a pick redraws the last view.
struct Panel {
    inspect::ViewChoices choices;
    std::unique_ptr<const pc::Inspection> shown;
};

Panel& panel()
{
    static Panel state;
    return state;
}

void draw_panel()
{
    const Panel& state = panel();
    if (!state.shown || js_inspector_open() == 0) {
        return;
    }
    // A narrow screen shows one part of the view at a time, at a size
    // that can be read (page.js).
    static const bool parts_told = [] {
        for (int part = 0; part < inspect::VIEW_PARTS; ++part) {
            const inspect::ViewBox box = inspect::view_part(part);
            js_inspector_part(part, box.x, box.y, box.width, box.height);
        }
        return true;
    }();
    (void)parts_told;
    const inspect::RgbaCanvas view = inspect::render_inspector(*state.shown, state.choices);
    js_inspector_view(view.bytes().data(), view.width(), view.height());
}

}  // namespace

PageInspector::PageInspector(pc::Machine& machine) : machine_(machine) {}

PageInspector::~PageInspector()
{
    if (recorder_) {
        machine_.set_adapter_observer(nullptr);
    }
}

void PageInspector::frame_handed_over(bool final)
{
    const bool open = js_inspector_open() != 0;
    const bool opened = open && !recorder_;
    if (opened) {
        // Recording begins inside this frame; its view shows what it has.
        recorder_.emplace(machine_.adapter(), machine_.clock().now());
        machine_.set_adapter_observer(&*recorder_);
    } else if (!open && recorder_) {
        machine_.set_adapter_observer(nullptr);
        recorder_.reset();
    }
    const double now = emscripten_get_now();
    const bool due = open && (opened || now - last_view_ms_ >= VIEW_INTERVAL_MS);
    if (!due && !final) {
        return;
    }
    last_view_ms_ = now;
    // The frame a run stops at is kept even with the panel closed, for a
    // panel opened afterwards. The inspection (its activity's timeline is
    // large for the page's stack) is made straight on the heap.
    // The empty activity is made at run time, on the heap: as a constant it
    // would be a hundred kilobytes of the page's download.
    static const std::unique_ptr<const pc::FrameActivity> nothing_recorded = std::make_unique<pc::FrameActivity>();
    panel().shown.reset(
        new pc::Inspection(pc::inspect(machine_, recorder_ ? recorder_->activity() : *nothing_recorded)));
    draw_panel();
}

}  // namespace host::web

// The page's calls (page.js). They return at once and never wait.
extern "C" {

// Draws the last view again (the panel was opened over a stopped run).
EMSCRIPTEN_KEEPALIVE void cobalt_inspector_redraw()
{
    host::web::draw_panel();
}

// The DAC entry under point (x, y) of the view, or -1.
EMSCRIPTEN_KEEPALIVE int cobalt_inspector_entry_at(int x, int y)
{
    return host::inspect::palette_entry_at(x, y).value_or(-1);
}

// Spells out DAC entry `entry` under the palette (-1: none) and redraws.
EMSCRIPTEN_KEEPALIVE void cobalt_inspector_pick(int entry)
{
    host::web::Panel& state = host::web::panel();
    const std::optional<int> choice = entry >= 0 && entry < 256 ? std::optional<int>(entry) : std::nullopt;
    if (choice != state.choices.palette_entry) {
        state.choices.palette_entry = choice;
        host::web::draw_panel();
    }
}

}  // extern "C"
