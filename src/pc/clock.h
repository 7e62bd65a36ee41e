#pragma once
// Emulated time. The adapter's timing is derived from it; it advances only
// where the program spends bus time or waits.
#include <chrono>
#include <cstdint>

namespace pc {

// Picoseconds since power-on: fine enough that the dot clocks' periods
// (about 39.7 ns and 35.3 ns) add up without visible drift over hours.
using Picoseconds = std::int64_t;

inline constexpr Picoseconds PS_PER_US = 1'000'000;
inline constexpr Picoseconds PS_PER_MS = 1'000'000'000;

class Clock {
public:
    virtual ~Clock() = default;
    // The current emulated time.
    virtual Picoseconds now() = 0;
    // The program did work that takes `duration` on the emulated machine
    // (bus cycles of port accesses).
    virtual void spend(Picoseconds duration) = 0;
    // The program waits until `when`; returns with now() == when (or later).
    virtual void wait_until(Picoseconds when) = 0;
    // The host's own time runs on to the moment that emulated time `when`
    // stands for, while emulated time stays where it is: the work up to
    // `when` then runs late, in one burst. Only a clock that follows the
    // host waits here.
    virtual void hold_until(Picoseconds when) { (void)when; }
};

// Waits jump ahead: the same inputs give the same frames, bit for bit.
class VirtualClock final : public Clock {
public:
    Picoseconds now() override;
    void spend(Picoseconds duration) override;
    void wait_until(Picoseconds when) override;
private:
    Picoseconds now_ = 0;
};

// Follows host time; waits sleep. A stall of more than `max_lag` (a
// suspended process, a loaded machine) moves the emulated time on without
// replaying what was missed.
class RealClock final : public Clock {
public:
    explicit RealClock(Picoseconds max_lag);
    Picoseconds now() override;
    void spend(Picoseconds duration) override;
    void wait_until(Picoseconds when) override;
    void hold_until(Picoseconds when) override;
    // How far emulated time lags the host's before it counts as a stall.
    void set_max_lag(Picoseconds max_lag) { max_lag_ = max_lag; }
    // The emulated time that the host's present stands for.
    Picoseconds host_now() const;
private:
    Picoseconds host_elapsed() const;
    void sleep_until_host(Picoseconds host_time) const;
    // Host time has run more than max_lag_ ahead of `emulated`: let the
    // emulated time go on from `emulated` at the host's present.
    void catch_up_after_stall(Picoseconds emulated);
    std::chrono::steady_clock::time_point host_start_;
    Picoseconds max_lag_;
    Picoseconds now_ = 0;
    Picoseconds host_offset_ = 0;  // emulated = host_elapsed - host_offset_
    Picoseconds unchecked_spend_ = 0;  // bus time since spend() last read the host's clock
};

}  // namespace pc
