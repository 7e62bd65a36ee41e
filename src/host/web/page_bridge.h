#pragma once
// Calls from the program into the page's script (page.js, the object
// cobaltPage). Each returns at once; none calls back into the program.
#include <cstdint>
#include <optional>
#include <string>

#include "host/run/key_map.h"
#include "host/web/page_icon.h"
#include "pc/frame.h"

namespace host::web {

// A key that the page took from the browser, by its USB usage.
struct PageKey {
    run::HostKey key;
    bool repeat = false;  // the keyboard's auto-repeat, not a new press
};

// The frame to show on the next animation frame (page_screen.h keeps a copy
// to paint then); the page logs its number and palette entry 0.
void page_frame_scanned_out(const pc::Frame& frame);
// The frame stays in the canvas at its native size; the run is over.
void page_stopped_at(const pc::Frame& frame);
std::optional<PageKey> page_next_key();
bool page_visible();
// The end screen as HTML (end_screen_html.h) beside the canvas; a new show
// takes it away again.
void page_show_end_text(const std::string& html);
void page_show_started();
void page_set_icon(const IconPixels& icon);
// Opens the inspector's panel (page_inspector.h), as its hotkey does.
void page_open_inspector();
// One line on the page in place of the show.
void page_show_error(const std::string& message);

}  // namespace host::web
