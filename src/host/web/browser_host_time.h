#pragma once
// The host's time in a web page, for the emulated PC's RealClock: it follows
// performance.now(), and a sleep, however short, lasts until the browser's
// next animation frame (through Asyncify, which hands the browser its thread
// back meanwhile). The emulated PC so wakes once per displayed frame, runs
// through all the machine time that has passed since the last, and the page
// presents the latest frame in the same animation frame, instead of timers
// waking it twice for every emulated frame between the displayed ones. A
// hidden tab gets no animation frames, so the show waits there; when it shows
// again, RealClock's stall rule lets the emulated time go on from where it
// was instead of racing through the frames it missed, as after a stall on
// the desktop.
#include <chrono>

#include "pc/clock.h"

namespace host::web {

class BrowserHostTime final : public pc::HostTime {
public:
    std::chrono::nanoseconds now() override;
    // RealClock sleeps again when it wakes before the time it waits for, so
    // a wait longer than a displayed frame lasts several.
    void sleep_for(std::chrono::nanoseconds duration) override;
};

}  // namespace host::web
