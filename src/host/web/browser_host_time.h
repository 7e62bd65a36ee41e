#pragma once
// The host's time in a web page, for the emulated PC's RealClock: it follows
// performance.now(), and every sleep goes through Asyncify, so that the
// browser has its thread back until the wait ends. A hidden tab gets no
// animation frames and throttled timers; when it shows again, RealClock's
// stall rule lets the emulated time go on from where it was instead of
// racing through the frames it missed, as after a stall on the desktop.
#include <chrono>

#include "pc/clock.h"

namespace host::web {

class BrowserHostTime final : public pc::HostTime {
public:
    std::chrono::nanoseconds now() override;
    // A timer in the browser fires a millisecond or more late; RealClock
    // does not carry the lateness on, since every wait aims at a time on
    // the host's clock.
    void sleep_for(std::chrono::nanoseconds duration) override;
};

}  // namespace host::web
