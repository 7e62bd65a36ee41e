#pragma once
// Told of the program's work on the adapter as it happens, for a view of the
// machine at work. An observer only looks: it gets the time and what was
// accessed, never a way to change the machine. A machine with none set pays
// one null test per access.
#include <cstdint>

#include "clock.h"

namespace pc {

class AdapterObserver {
public:
    virtual ~AdapterObserver() = default;
    // After the write has taken effect, at the emulated time it happened.
    virtual void port_written(std::uint16_t port, std::uint8_t value, Picoseconds when) = 0;
    virtual void port_read(std::uint16_t port, Picoseconds when) = 0;
    // A store of `bytes` (1 or 2) at segment:offset, before it takes effect.
    virtual void stored(std::uint16_t segment, std::uint16_t offset, int bytes, Picoseconds when) = 0;
    // The program waits from `from` to `until`; a wait across a retrace is
    // told in two pieces, one on each side.
    virtual void waited(Picoseconds from, Picoseconds until) = 0;
    // A vertical retrace began at `when` and latched the start address; the
    // frame before it has been handed to the front end.
    virtual void retrace_began(Picoseconds when) = 0;
};

}  // namespace pc
