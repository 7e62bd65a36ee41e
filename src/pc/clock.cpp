#include "clock.h"

#include <algorithm>
#include <thread>

namespace pc {

Picoseconds VirtualClock::now()
{
    return now_;
}

void VirtualClock::spend(Picoseconds duration)
{
    now_ += duration;
}

void VirtualClock::wait_until(Picoseconds when)
{
    now_ = std::max(now_, when);
}

namespace {

// Bus time may run this far ahead of the host before spend() sleeps: short
// bursts of port accesses then cost no system call each.
constexpr Picoseconds SPEND_SLACK = 2 * PS_PER_MS;
// Bus time spent between two looks at the host's clock: a hundred port
// accesses, far below the slack above and the stall a lag means.
constexpr Picoseconds SPEND_CHECK_INTERVAL = 100 * PS_PER_US;

}  // namespace

RealClock::RealClock(Picoseconds max_lag)
    : host_start_(std::chrono::steady_clock::now()), max_lag_(max_lag)
{
}

Picoseconds RealClock::host_elapsed() const
{
    const auto elapsed = std::chrono::steady_clock::now() - host_start_;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() * 1000;
}

// Sleeps the whole wait, never spins: a waiting program costs no processor
// time (a spun last stretch of each of a frame's three waits cost more than
// all the emulation), and the scheduler's lateness, tens of microseconds, is
// far below what the frames' pacing shows.
void RealClock::sleep_until_host(Picoseconds host_time) const
{
    for (Picoseconds remaining = host_time - host_elapsed(); remaining > 0;
         remaining = host_time - host_elapsed()) {
        std::this_thread::sleep_for(std::chrono::nanoseconds((remaining + 999) / 1000));
    }
}

void RealClock::catch_up_after_stall(Picoseconds emulated)
{
    const Picoseconds host = host_elapsed();
    if (host - (emulated + host_offset_) > max_lag_) {
        host_offset_ = host - emulated;
    }
}

Picoseconds RealClock::now()
{
    return now_;
}

void RealClock::spend(Picoseconds duration)
{
    now_ += duration;
    // Reading the host's clock costs more than the port access that spends
    // the time, so bus time is set against it only every so often.
    unchecked_spend_ += duration;
    if (unchecked_spend_ < SPEND_CHECK_INTERVAL) {
        return;
    }
    unchecked_spend_ = 0;
    const Picoseconds ahead = now_ + host_offset_ - host_elapsed();
    if (ahead > SPEND_SLACK) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(ahead / 1000));
    } else {
        catch_up_after_stall(now_);
    }
}

void RealClock::wait_until(Picoseconds when)
{
    if (when <= now_) {
        return;
    }
    catch_up_after_stall(now_);
    sleep_until_host(when + host_offset_);
    now_ = when;
    catch_up_after_stall(now_);
}

Picoseconds RealClock::host_now() const
{
    return host_elapsed() - host_offset_;
}

void RealClock::hold_until(Picoseconds when)
{
    sleep_until_host(when + host_offset_);
}

}  // namespace pc
