#include "machine.h"

#include "scan_out.h"
#include "video_bios.h"

namespace pc {

Machine::Machine(Clock& clock) : clock_(clock), adapter_(clock.now())
{
    frame_.pixels.reserve(static_cast<std::size_t>(MAX_FRAME_WIDTH) * MAX_FRAME_HEIGHT);
    bios_set_video_mode(TEXT_MODE_03H);
}

void Machine::throw_if_powered_off() const
{
    if (power_off_requested_) {
        throw PowerOff{};
    }
}

void Machine::port_write8(std::uint16_t port, std::uint8_t value)
{
    throw_if_powered_off();
    any_other_access();
    spend(PORT_ACCESS_COST);
    adapter_.write_port(port, value, clock_.now());
    if (observer_ != nullptr) {
        observer_->port_written(port, value, clock_.now());
    }
}

// Two byte transfers on the bus: the low byte to `port`, the high to port + 1.
void Machine::port_write16(std::uint16_t port, std::uint16_t value)
{
    port_write8(port, static_cast<std::uint8_t>(value));
    port_write8(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

// The one convenience in the machine's timing: a program that polls Input
// Status 1 in a tight loop would, at one microsecond a read, spin the host
// through thousands of reads per frame. So when a read of the status returns
// the same value as the read just before it, with no other access in
// between, emulated time jumps to the next start or end of the vertical
// retrace or of vertical blanking. Nothing the program can see changes
// there (bit 0's horizontal blanking aside, which a loop waiting for bit 3
// does not look at), and on the real clock the jump is a sleep: a waiting
// program costs almost no CPU and never misses a retrace.
std::uint8_t Machine::port_read8(std::uint16_t port)
{
    throw_if_powered_off();
    spend(PORT_ACCESS_COST);
    const std::uint8_t value = adapter_.read_port(port, clock_.now());
    if (observer_ != nullptr) {
        observer_->port_read(port, clock_.now());
    }
    if (port != adapter_.input_status_port()) {
        any_other_access();
        return value;
    }
    last_access_was_key_test_ = false;
    if (last_status_read_ == value) {
        wait_until(adapter_.next_vertical_change(clock_.now()));
    }
    last_status_read_ = value;
    return value;
}

void Machine::memory_store8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value)
{
    any_other_access();
    if (observer_ != nullptr) {
        observer_->stored(segment, offset, 1, clock_.now());
    }
    adapter_.store(segment, offset, value);
}

void Machine::memory_store16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value)
{
    any_other_access();
    if (observer_ != nullptr) {
        observer_->stored(segment, offset, 2, clock_.now());
    }
    adapter_.store16(segment, offset, value);
}

std::uint8_t Machine::memory_load8(std::uint16_t segment, std::uint16_t offset)
{
    any_other_access();
    return adapter_.load(segment, offset);
}

void Machine::run_until(Picoseconds when)
{
    wait_until(when);
}

void Machine::spend(Picoseconds duration)
{
    clock_.spend(duration);
    scan_out_due_retraces();
}

void Machine::wait_until(Picoseconds when)
{
    throw_if_powered_off();
    while (adapter_.next_retrace() <= when) {
        tell_wait(adapter_.next_retrace());
        clock_.wait_until(adapter_.next_retrace());
        scan_out_due_retraces();
        throw_if_powered_off();
    }
    tell_wait(when);
    clock_.wait_until(when);
}

Picoseconds Machine::next_visible_change() const
{
    const std::uint64_t next_frame = frames_ + 1;
    const auto frames_after_next = static_cast<Picoseconds>(next_blink_change(frames_) - next_frame);
    return adapter_.next_retrace() + frames_after_next * adapter_.timing().frame_period();
}

void Machine::scan_out_due_retraces()
{
    while (adapter_.next_retrace() <= clock_.now()) {
        scan_out_retrace();
    }
}

void Machine::scan_out_retrace()
{
    ++frames_;
    if (sink_ != nullptr) {
        const FrameInputs inputs{adapter_.writes(), adapter_.latched_start_address(), text_blink_visible(frames_)};
        frame_.changed = last_frame_inputs_ != inputs;
        last_frame_inputs_ = inputs;
        frame_.number = frames_;
        frame_.time = adapter_.next_retrace();
        frame_.bios_mode = bios_mode_;
        const bool with_pixels = sink_->wants_pixels(frames_);
        if (frame_.changed || !with_pixels || frame_.pixels.empty()) {
            scan_out(adapter_, frames_, with_pixels, frame_);
        }
        sink_->frame_scanned_out(frame_);
    }
    const Picoseconds retrace = adapter_.next_retrace();
    adapter_.retrace_passed();
    if (observer_ != nullptr) {
        observer_->retrace_began(retrace);
    }
}

}  // namespace pc
