#pragma once
// The VGA adapter in one piece: its register blocks behind their ports, the
// four planes behind the memory window, and the beam's timing. It knows the
// emulated time only as it is handed in; the Machine owns the clock.
#include <cstdint>

#include "attribute_controller.h"
#include "clock.h"
#include "crtc.h"
#include "dac.h"
#include "graphics_controller.h"
#include "misc_output.h"
#include "retrace_schedule.h"
#include "sequencer.h"
#include "video_memory.h"

namespace pc {

namespace port {
inline constexpr std::uint16_t ATTRIBUTE_INDEX_DATA = 0x3C0;
inline constexpr std::uint16_t ATTRIBUTE_READ = 0x3C1;
inline constexpr std::uint16_t MISC_OUTPUT_WRITE = 0x3C2;
inline constexpr std::uint16_t SEQUENCER_INDEX = 0x3C4;
inline constexpr std::uint16_t SEQUENCER_DATA = 0x3C5;
inline constexpr std::uint16_t DAC_MASK = 0x3C6;
inline constexpr std::uint16_t DAC_READ_INDEX = 0x3C7;
inline constexpr std::uint16_t DAC_WRITE_INDEX = 0x3C8;
inline constexpr std::uint16_t DAC_DATA = 0x3C9;
inline constexpr std::uint16_t MISC_OUTPUT_READ = 0x3CC;
inline constexpr std::uint16_t GRAPHICS_INDEX = 0x3CE;
inline constexpr std::uint16_t GRAPHICS_DATA = 0x3CF;
// CRTC and Input Status 1 at 0x3Dx in colour addressing, 0x3Bx otherwise.
inline constexpr std::uint16_t COLOUR_BASE = 0x3D0;
inline constexpr std::uint16_t MONO_BASE = 0x3B0;
inline constexpr std::uint16_t CRTC_INDEX_OFFSET = 0x4;
inline constexpr std::uint16_t CRTC_DATA_OFFSET = 0x5;
inline constexpr std::uint16_t INPUT_STATUS_1_OFFSET = 0xA;
}  // namespace port

// Where in real-mode memory the planes answer: `size` bytes from `base`.
struct MemoryWindow {
    std::uint32_t base;
    std::uint32_t size;
};
MemoryWindow memory_window(GraphicsController::MemoryMap map);

class Adapter {
public:
    // Registers all zero, as before the BIOS has run; the beam starts its
    // first frame at `power_on`.
    explicit Adapter(Picoseconds power_on);

    void write_port(std::uint16_t port, std::uint8_t value, Picoseconds now);
    // Ports the adapter does not decode read as 0xFF.
    std::uint8_t read_port(std::uint16_t port, Picoseconds now);
    std::uint16_t input_status_port() const;

    // Real-mode memory; only the window that Graphics Controller index 6
    // selects answers (stores elsewhere are ignored, loads give 0xFF).
    void store(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
    // A 16-bit store: the low byte at `offset`, the high byte at `offset + 1`
    // (wrapping within the segment), as two stores.
    void store16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);
    std::uint8_t load(std::uint16_t segment, std::uint16_t offset);

    // The beam.
    Picoseconds next_retrace() const { return schedule_.next_retrace(); }
    // At a retrace start, after its frame has been scanned out: the CRTC
    // start address becomes the one the next display period shows.
    void retrace_passed();
    Picoseconds next_vertical_change(Picoseconds now) const { return schedule_.next_vertical_change(now); }
    const DisplayTiming& timing() const { return schedule_.timing(); }
    std::uint16_t latched_start_address() const { return latched_start_; }

    // The register blocks and planes, for inspection and for the BIOS.
    const MiscOutput& misc_output() const { return misc_; }
    const Sequencer& sequencer() const { return sequencer_; }
    const GraphicsController& graphics() const { return graphics_; }
    const Crtc& crtc() const { return crtc_; }
    const AttributeController& attribute() const { return attribute_; }
    const Dac& dac() const { return dac_; }
    const VideoMemory& memory() const { return memory_; }
    // The BIOS's clear of the planes as it sets a mode.
    void fill_memory(std::uint32_t word)
    {
        memory_.fill(word);
        ++writes_;
    }

    // Port writes, stores and fills so far: where the count stands still, so
    // does every register and byte that a frame is made of.
    std::uint64_t writes() const { return writes_; }

private:
    void retime(Picoseconds now);
    // After a Sequencer or Graphics Controller write: whether stores at
    // segment 0xA000 reach the planes in parallel and unchanged.
    void note_store_path();

    MiscOutput misc_;
    Sequencer sequencer_;
    GraphicsController graphics_;
    Crtc crtc_;
    AttributeController attribute_;
    Dac dac_;
    VideoMemory memory_;
    RetraceSchedule schedule_;
    std::uint16_t latched_start_ = 0;
    // The unchained modes' stores, the plasma's above all, take the short way.
    bool stores_plain_at_a000_ = false;
    std::uint64_t writes_ = 0;
};

}  // namespace pc
