// The page's program: plays the intro on the emulated PC in the browser,
// holds the end screen until a key or a click and plays the show again; or,
// on the virtual clock, runs to one frame and stops there (page_options.h).
#include <string>

#include <emscripten.h>

#include "host/run/intro_run.h"
#include "host/run/scripted_run.h"
#include "host/run/text_screen.h"
#include "host/web/browser_host_time.h"
#include "host/web/end_screen_html.h"
#include "host/web/page_icon.h"
#include "host/web/page_bridge.h"
#include "host/web/page_options.h"
#include "host/web/page_sink.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace {

// A page's thread can be held for several frames by layout or garbage
// collection; beyond this the show moves on instead of catching up (a
// hidden tab, a suspended laptop).
constexpr pc::Picoseconds MAX_CLOCK_LAG = 100 * pc::PS_PER_MS;

void play_virtual(const host::web::PageOptions& options)
{
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    host::run::ScriptedRun run(options.key_frame);
    host::web::PageSink sink(machine, options, &run);
    machine.set_frame_sink(&sink);
    if (host::run::run_intro(machine) == host::run::IntroEnd::powered_off) {
        return;
    }
    // The frames after the end repeat the end screen; like cobalt-capture,
    // the page offers none beyond the one that completes it.
    const std::uint64_t final_frame = host::run::ScriptedRun::end_screen_frame(machine);
    if (options.last_frame && *options.last_frame > final_frame) {
        host::web::page_show_error("until=" + std::to_string(*options.last_frame) +
                                   " is after the show's end at frame " + std::to_string(final_frame));
        return;
    }
    try {
        run.scan_out_end_screen(machine);
    } catch (const pc::PowerOff&) {
        return;
    }
    if (!sink.stopped() && run.last_frame()) {
        host::web::page_stopped_at(*run.last_frame());
    }
}

// One show on the real clock, then its end screen until a key or a click.
void play_real_once()
{
    host::web::BrowserHostTime host_time;
    pc::RealClock clock(MAX_CLOCK_LAG, host_time);
    pc::Machine machine(clock);
    host::web::PageSink sink(machine, host::web::PageOptions{}, nullptr);
    machine.set_frame_sink(&sink);
    host::web::page_show_started();
    host::run::run_intro(machine);
    const host::run::TextScreen screen = host::run::read_text_screen(machine);
    host::web::page_show_end_text(host::web::end_screen_html(screen, screen.cursor_row));
    const std::uint64_t presses = sink.key_presses();
    while (sink.key_presses() == presses) {
        machine.run_until(machine.adapter().next_retrace());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    host::web::page_set_icon(host::web::page_icon());
    host::web::PageOptions options;
    try {
        options = host::web::parse_page_options(argc > 1 ? argv[1] : "");
    } catch (const host::web::PageOptionsError& error) {
        host::web::page_show_error(error.what());
        return 2;
    }
    if (options.inspector_open) {
        host::web::page_open_inspector();
    }
    if (options.clock == host::web::PageClock::virtual_clock) {
        play_virtual(options);
        return 0;
    }
    for (;;) {
        play_real_once();
    }
}
