#include "video_bios.h"

#include <array>

#include "adapter.h"
#include "standard_palettes.h"

namespace pc {

namespace {

struct ModeRegisters {
    std::uint8_t misc_output;
    std::array<std::uint8_t, Sequencer::REGISTER_COUNT> sequencer;
    std::array<std::uint8_t, Crtc::REGISTER_COUNT> crtc;
    std::array<std::uint8_t, GraphicsController::REGISTER_COUNT> graphics;
    std::array<std::uint8_t, AttributeController::REGISTER_COUNT> attribute;
    const Palette& (*palette)();
    std::uint32_t memory_word;  // every offset of the four planes after the clear
};

// 720x400 at 70 Hz from the 28 MHz clock; odd/even addressing at B800.
const ModeRegisters MODE_03H = {
    0x67,
    {0x03, 0x00, 0x03, 0x00, 0x02},
    {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
     0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00},
    ega_compatible_palette,
    0x00000720,  // a space (plane 0) in light grey on black (plane 1)
};

// 320x200 (each row scanned twice) at 70 Hz from the 25 MHz clock; chain-4
// at A000, doubleword addressing.
const ModeRegisters MODE_13H = {
    0x63,
    {0x03, 0x01, 0x0F, 0x00, 0x0E},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
     0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00, 0x00},
    default_256_colour_palette,
    0x00000000,
};

constexpr std::uint8_t SEQUENCER_SYNCHRONOUS_RESET = 0x01;
constexpr std::uint8_t SEQUENCER_RUNNING = 0x03;
constexpr std::uint8_t CRTC_PROTECT = 0x80;
constexpr std::uint8_t ATTRIBUTE_PALETTE_SOURCE = 0x20;

class PortWriter {
public:
    PortWriter(Adapter& adapter, Picoseconds now) : adapter_(adapter), now_(now) {}
    void out(std::uint16_t port, std::uint8_t value) { adapter_.write_port(port, value, now_); }
    void indexed(std::uint16_t index_port, int index, std::uint8_t value)
    {
        out(index_port, static_cast<std::uint8_t>(index));
        out(static_cast<std::uint16_t>(index_port + 1), value);
    }
    void in(std::uint16_t port) { adapter_.read_port(port, now_); }

private:
    Adapter& adapter_;
    Picoseconds now_;
};

void program(Adapter& adapter, const ModeRegisters& mode, Picoseconds now)
{
    PortWriter bus(adapter, now);

    bus.indexed(port::SEQUENCER_INDEX, Sequencer::RESET, SEQUENCER_SYNCHRONOUS_RESET);
    for (int index = Sequencer::CLOCKING_MODE; index < Sequencer::REGISTER_COUNT; ++index) {
        bus.indexed(port::SEQUENCER_INDEX, index, mode.sequencer[static_cast<std::size_t>(index)]);
    }
    bus.out(port::MISC_OUTPUT_WRITE, mode.misc_output);
    bus.indexed(port::SEQUENCER_INDEX, Sequencer::RESET, SEQUENCER_RUNNING);

    // Lift the write protection first; the table's own 0x11 sets it again
    // after indices 0..7 are written.
    const auto crtc_index = static_cast<std::uint16_t>(port::COLOUR_BASE + port::CRTC_INDEX_OFFSET);
    bus.indexed(crtc_index, Crtc::VERTICAL_RETRACE_END,
                static_cast<std::uint8_t>(mode.crtc[Crtc::VERTICAL_RETRACE_END] & ~CRTC_PROTECT));
    for (int index = 0; index < Crtc::REGISTER_COUNT; ++index) {
        bus.indexed(crtc_index, index, mode.crtc[static_cast<std::size_t>(index)]);
    }

    for (int index = 0; index < GraphicsController::REGISTER_COUNT; ++index) {
        bus.indexed(port::GRAPHICS_INDEX, index, mode.graphics[static_cast<std::size_t>(index)]);
    }

    bus.in(adapter.input_status_port());
    for (int index = 0; index < AttributeController::REGISTER_COUNT; ++index) {
        bus.out(port::ATTRIBUTE_INDEX_DATA, static_cast<std::uint8_t>(index));
        bus.out(port::ATTRIBUTE_INDEX_DATA, mode.attribute[static_cast<std::size_t>(index)]);
    }
    bus.out(port::ATTRIBUTE_INDEX_DATA, ATTRIBUTE_PALETTE_SOURCE);

    bus.out(port::DAC_MASK, 0xFF);
    bus.out(port::DAC_WRITE_INDEX, 0);
    for (const DacEntry& entry : mode.palette()) {
        bus.out(port::DAC_DATA, entry.red);
        bus.out(port::DAC_DATA, entry.green);
        bus.out(port::DAC_DATA, entry.blue);
    }

    adapter.fill_memory(mode.memory_word);
}

}  // namespace

bool program_video_mode(Adapter& adapter, std::uint8_t mode, Picoseconds now)
{
    switch (mode) {
    case TEXT_MODE_03H: program(adapter, MODE_03H, now); return true;
    case GRAPHICS_MODE_13H: program(adapter, MODE_13H, now); return true;
    default: return false;
    }
}

}  // namespace pc
