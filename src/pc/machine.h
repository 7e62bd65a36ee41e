#pragma once
// The emulated PC: a VGA adapter in colour addressing, the BIOS video and
// keyboard services, and the clock. The intro reaches it through the free
// functions of src/platform once a machine is bound (pc/host_bindings.h);
// front ends and tests use this class directly.
#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>

#include "adapter.h"
#include "adapter_observer.h"
#include "clock.h"
#include "frame.h"
#include "keyboard.h"

namespace pc {

// Thrown out of the running program's next wait or port access once the
// front end asked for the power to go off (window closed, signal).
struct PowerOff : std::exception {
    const char* what() const noexcept override { return "power off"; }
};

// What one port access costs on the emulated bus, on either clock: about an
// ISA I/O cycle, so that palette work takes the time it took.
inline constexpr Picoseconds PORT_ACCESS_COST = 1 * PS_PER_US;

class Machine {
public:
    // Powers on in mode 03h with a blank text screen and page 0 shown.
    explicit Machine(Clock& clock);

    // The processor's side.
    void port_write8(std::uint16_t port, std::uint8_t value);
    void port_write16(std::uint16_t port, std::uint16_t value);
    std::uint8_t port_read8(std::uint16_t port);
    void memory_store8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
    void memory_store16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);
    std::uint8_t memory_load8(std::uint16_t segment, std::uint16_t offset);

    // BIOS video (int 10h).
    void bios_set_video_mode(std::uint8_t mode);
    void bios_set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column);

    // Console and timing services.
    void delay_milliseconds(std::uint16_t milliseconds);
    bool key_available();
    std::uint8_t read_key();
    int copy_text_block(int left, int top, int right, int bottom, const std::uint8_t* cells);

    // The host's side.
    void set_frame_sink(FrameSink* sink)
    {
        sink_ = sink;
        last_frame_inputs_.reset();
    }
    // A view of the adapter at work, or null for none (the default).
    void set_adapter_observer(AdapterObserver* observer) { observer_ = observer; }
    KeyBuffer& keys() { return keys_; }
    // Safe to call from a signal handler or another thread.
    void request_power_off() { power_off_requested_ = true; }
    // Lets emulated time pass until `when`, scanning out the frames that come
    // due (a front end's idle loop, or a test).
    void run_until(Picoseconds when);

    // Inspection.
    Adapter& adapter() { return adapter_; }
    const Adapter& adapter() const { return adapter_; }
    Clock& clock() { return clock_; }
    std::uint64_t frames_scanned_out() const { return frames_; }
    std::uint8_t bios_mode() const { return bios_mode_; }
    std::uint8_t cursor_row() const;
    std::uint8_t cursor_column() const;
    // With nothing written meanwhile, when the next frame that differs from
    // the last one is due: the retrace at which the cursor and blinking
    // characters next turn.
    Picoseconds next_visible_change() const;

private:
    struct CursorPosition {
        std::uint8_t row = 0;
        std::uint8_t column = 0;
    };
    static constexpr int BIOS_PAGES = 8;
    // What a frame's pixels are made of besides the registers and planes
    // that the adapter's count of writes stands for.
    struct FrameInputs {
        std::uint64_t adapter_writes = 0;
        std::uint16_t display_start = 0;
        bool blink_visible = false;
        bool operator==(const FrameInputs&) const = default;
    };

    void throw_if_powered_off() const;
    // Bus time passes; the retraces it reaches are scanned out.
    void spend(Picoseconds duration);
    // The program waits; long waits are split at retrace starts.
    void wait_until(Picoseconds when);
    void scan_out_due_retraces();
    void scan_out_retrace();
    void tell_wait(Picoseconds until)
    {
        if (observer_ != nullptr) {
            observer_->waited(clock_.now(), until);
        }
    }
    void any_other_access()
    {
        last_status_read_.reset();
        last_access_was_key_test_ = false;
    }

    Clock& clock_;
    Adapter adapter_;
    KeyBuffer keys_;
    FrameSink* sink_ = nullptr;
    AdapterObserver* observer_ = nullptr;
    std::atomic<bool> power_off_requested_ = false;
    std::uint8_t bios_mode_ = 0x03;
    std::uint64_t frames_ = 0;
    Frame frame_;  // reused for every frame: its pixels are allocated once
    std::optional<FrameInputs> last_frame_inputs_;  // of the sink's last frame
    std::array<CursorPosition, BIOS_PAGES> cursors_{};
    // The value of the last access if it was a read of Input Status 1.
    std::optional<std::uint8_t> last_status_read_;
    // Whether the last access was a key test that found no key.
    bool last_access_was_key_test_ = false;
};

}  // namespace pc
