#include "host/web/browser_clock.h"

#include <cmath>

#include <emscripten.h>

namespace host {
namespace {

// Bus time may run this far ahead of the page before spend() sleeps, and is
// set against the page's clock only every so often: reading it costs more
// than the port access that spends the time.
constexpr pc::Picoseconds SPEND_SLACK = 2 * pc::PS_PER_MS;
constexpr pc::Picoseconds SPEND_CHECK_INTERVAL = 100 * pc::PS_PER_US;

}  // namespace

BrowserClock::BrowserClock(pc::Picoseconds max_lag) : page_start_ms_(emscripten_get_now()), max_lag_(max_lag) {}

pc::Picoseconds BrowserClock::page_elapsed() const
{
    return std::llround((emscripten_get_now() - page_start_ms_) * static_cast<double>(pc::PS_PER_MS));
}

// A timer in the browser fires a millisecond or more late; the lateness is
// not carried on, since every wait aims at a time on the page's clock.
void BrowserClock::sleep_until_page(pc::Picoseconds page_time) const
{
    for (pc::Picoseconds remaining = page_time - page_elapsed(); remaining > 0;
         remaining = page_time - page_elapsed()) {
        emscripten_sleep(static_cast<unsigned>((remaining + pc::PS_PER_MS - 1) / pc::PS_PER_MS));
    }
}

void BrowserClock::catch_up_after_stall(pc::Picoseconds emulated)
{
    const pc::Picoseconds page = page_elapsed();
    if (page - (emulated + page_offset_) > max_lag_) {
        page_offset_ = page - emulated;
    }
}

pc::Picoseconds BrowserClock::now()
{
    return now_;
}

void BrowserClock::spend(pc::Picoseconds duration)
{
    now_ += duration;
    unchecked_spend_ += duration;
    if (unchecked_spend_ < SPEND_CHECK_INTERVAL) {
        return;
    }
    unchecked_spend_ = 0;
    if (now_ + page_offset_ - page_elapsed() > SPEND_SLACK) {
        sleep_until_page(now_ + page_offset_);
    } else {
        catch_up_after_stall(now_);
    }
}

void BrowserClock::wait_until(pc::Picoseconds when)
{
    if (when <= now_) {
        return;
    }
    catch_up_after_stall(now_);
    sleep_until_page(when + page_offset_);
    now_ = when;
    catch_up_after_stall(now_);
}

void BrowserClock::hold_until(pc::Picoseconds when)
{
    sleep_until_page(when + page_offset_);
}

}  // namespace host
