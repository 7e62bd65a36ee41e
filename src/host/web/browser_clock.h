#pragma once
// Emulated time in a web page: it follows performance.now(), and every wait
// sleeps through Asyncify, so that the browser has its thread back until the
// wait ends. A hidden tab gets no animation frames and throttled timers;
// when it shows again, the emulated time goes on from where it was instead
// of racing through the frames it missed, as after a stall on the desktop.
#include "pc/clock.h"

namespace host {

class BrowserClock final : public pc::Clock {
public:
    explicit BrowserClock(pc::Picoseconds max_lag);
    pc::Picoseconds now() override;
    void spend(pc::Picoseconds duration) override;
    void wait_until(pc::Picoseconds when) override;
    void hold_until(pc::Picoseconds when) override;

private:
    pc::Picoseconds page_elapsed() const;
    void sleep_until_page(pc::Picoseconds page_time) const;
    // The page's time has run more than max_lag_ ahead of `emulated`: let
    // the emulated time go on from `emulated` at the page's present.
    void catch_up_after_stall(pc::Picoseconds emulated);

    double page_start_ms_;
    pc::Picoseconds max_lag_;
    pc::Picoseconds now_ = 0;
    pc::Picoseconds page_offset_ = 0;  // emulated = page_elapsed - page_offset_
    pc::Picoseconds unchecked_spend_ = 0;
};

}  // namespace host
