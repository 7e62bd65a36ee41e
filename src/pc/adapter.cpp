#include "adapter.h"

namespace pc {

namespace {

constexpr std::uint16_t VIDEO_SEGMENT = 0xA000;

}  // namespace

MemoryWindow memory_window(GraphicsController::MemoryMap map)
{
    switch (map) {
    case GraphicsController::MemoryMap::a0000_128k: return {0xA0000, 0x20000};
    case GraphicsController::MemoryMap::a0000_64k: return {0xA0000, 0x10000};
    case GraphicsController::MemoryMap::b0000_32k: return {0xB0000, 0x8000};
    case GraphicsController::MemoryMap::b8000_32k: return {0xB8000, 0x8000};
    }
    return {0xA0000, 0x10000};
}

Adapter::Adapter(Picoseconds power_on)
{
    schedule_.retime(derive_display_timing(misc_, sequencer_, crtc_), power_on);
    note_store_path();
}

std::uint16_t Adapter::input_status_port() const
{
    const std::uint16_t base = misc_.colour_addressing() ? port::COLOUR_BASE : port::MONO_BASE;
    return base + port::INPUT_STATUS_1_OFFSET;
}

void Adapter::write_port(std::uint16_t number, std::uint8_t value, Picoseconds now)
{
    ++writes_;
    const std::uint16_t crtc_base = misc_.colour_addressing() ? port::COLOUR_BASE : port::MONO_BASE;
    if (number == crtc_base + port::CRTC_INDEX_OFFSET) {
        crtc_.select(value);
        return;
    }
    if (number == crtc_base + port::CRTC_DATA_OFFSET) {
        crtc_.write(value);
        retime(now);
        return;
    }
    switch (number) {
    case port::ATTRIBUTE_INDEX_DATA: attribute_.write(value); break;
    case port::MISC_OUTPUT_WRITE:
        misc_.write(value);
        retime(now);
        break;
    case port::SEQUENCER_INDEX: sequencer_.select(value); break;
    case port::SEQUENCER_DATA:
        sequencer_.write(value);
        note_store_path();
        retime(now);
        break;
    case port::DAC_MASK: dac_.set_mask(value); break;
    case port::DAC_READ_INDEX: dac_.set_read_index(value); break;
    case port::DAC_WRITE_INDEX: dac_.set_write_index(value); break;
    case port::DAC_DATA: dac_.write_data(value); break;
    case port::GRAPHICS_INDEX: graphics_.select(value); break;
    case port::GRAPHICS_DATA:
        graphics_.write(value);
        note_store_path();
        break;
    default: break;
    }
}

std::uint8_t Adapter::read_port(std::uint16_t number, Picoseconds now)
{
    const std::uint16_t crtc_base = misc_.colour_addressing() ? port::COLOUR_BASE : port::MONO_BASE;
    if (number == crtc_base + port::CRTC_INDEX_OFFSET) {
        return crtc_.selected();
    }
    if (number == crtc_base + port::CRTC_DATA_OFFSET) {
        return crtc_.read();
    }
    if (number == crtc_base + port::INPUT_STATUS_1_OFFSET) {
        attribute_.reset_flip_flop();
        return schedule_.input_status(now);
    }
    switch (number) {
    case port::ATTRIBUTE_INDEX_DATA: return attribute_.read_index();
    case port::ATTRIBUTE_READ: return attribute_.read_data();
    case port::SEQUENCER_INDEX: return sequencer_.selected();
    case port::SEQUENCER_DATA: return sequencer_.read();
    case port::DAC_MASK: return dac_.mask();
    case port::DAC_READ_INDEX: return dac_.state();
    case port::DAC_WRITE_INDEX: return dac_.write_index();
    case port::DAC_DATA: return dac_.read_data();
    case port::MISC_OUTPUT_READ: return misc_.value();
    case port::GRAPHICS_INDEX: return graphics_.selected();
    case port::GRAPHICS_DATA: return graphics_.read();
    default: return 0xFF;
    }
}

// Kept out of store16, whose common case then needs few registers.
[[gnu::noinline]] void Adapter::store(std::uint16_t segment, std::uint16_t offset, std::uint8_t value)
{
    ++writes_;
    const MemoryWindow window = memory_window(graphics_.memory_map());
    const std::uint32_t linear = (std::uint32_t{segment} << 4) + offset;
    if (linear >= window.base && linear - window.base < window.size) {
        memory_.cpu_write(linear - window.base, value, sequencer_, graphics_);
    }
}

void Adapter::note_store_path()
{
    const GraphicsController::MemoryMap map = graphics_.memory_map();
    stores_plain_at_a000_ = !sequencer_.chain_four() && !sequencer_.odd_even_writes() &&
                            graphics_.passes_bytes_unchanged() &&
                            (map == GraphicsController::MemoryMap::a0000_64k ||
                             map == GraphicsController::MemoryMap::a0000_128k);
}

void Adapter::store16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value)
{
    const auto low = static_cast<std::uint8_t>(value);
    const auto high = static_cast<std::uint8_t>(value >> 8);
    ++writes_;
    if (stores_plain_at_a000_ && segment == VIDEO_SEGMENT && offset != 0xFFFF) {
        memory_.write_pair_unchanged(offset, low, high, sequencer_.map_mask());
        return;
    }
    const MemoryWindow window = memory_window(graphics_.memory_map());
    const std::uint32_t linear = (std::uint32_t{segment} << 4) + offset;
    if (offset != 0xFFFF && linear >= window.base && linear + 1 - window.base < window.size) {
        memory_.cpu_write_pair(linear - window.base, low, high, sequencer_, graphics_);
        return;
    }
    store(segment, offset, low);
    store(segment, static_cast<std::uint16_t>(offset + 1), high);
}

std::uint8_t Adapter::load(std::uint16_t segment, std::uint16_t offset)
{
    const MemoryWindow window = memory_window(graphics_.memory_map());
    const std::uint32_t linear = (std::uint32_t{segment} << 4) + offset;
    if (linear >= window.base && linear - window.base < window.size) {
        return memory_.cpu_read(linear - window.base, sequencer_, graphics_);
    }
    return 0xFF;
}

void Adapter::retrace_passed()
{
    schedule_.retrace_passed();
    latched_start_ = crtc_.start_address();
}

void Adapter::retime(Picoseconds now)
{
    const DisplayTiming timing = derive_display_timing(misc_, sequencer_, crtc_);
    if (!(timing == schedule_.timing())) {
        schedule_.retime(timing, now);
    }
}

}  // namespace pc
