#include "frame_activity.h"

#include <algorithm>

#include "adapter.h"

namespace pc {

namespace {

// Registers whose writes can change the page geometry.
bool changes_geometry(PortBlock block)
{
    return block == PortBlock::crtc || block == PortBlock::sequencer || block == PortBlock::graphics ||
           block == PortBlock::attribute || block == PortBlock::misc_output;
}

}  // namespace

const char* port_block_name(PortBlock block)
{
    switch (block) {
    case PortBlock::misc_output: return "misc_output";
    case PortBlock::sequencer: return "sequencer";
    case PortBlock::graphics: return "graphics";
    case PortBlock::crtc: return "crtc";
    case PortBlock::attribute: return "attribute";
    case PortBlock::dac: return "dac";
    case PortBlock::input_status: return "input_status";
    case PortBlock::other: return "other";
    }
    return "other";
}

PortBlock port_block_of(std::uint16_t number, bool colour_addressing)
{
    const std::uint16_t base = colour_addressing ? port::COLOUR_BASE : port::MONO_BASE;
    if (number == base + port::CRTC_INDEX_OFFSET || number == base + port::CRTC_DATA_OFFSET) {
        return PortBlock::crtc;
    }
    if (number == base + port::INPUT_STATUS_1_OFFSET) {
        return PortBlock::input_status;
    }
    switch (number) {
    case port::ATTRIBUTE_INDEX_DATA:
    case port::ATTRIBUTE_READ: return PortBlock::attribute;
    case port::MISC_OUTPUT_WRITE:
    case port::MISC_OUTPUT_READ: return PortBlock::misc_output;
    case port::SEQUENCER_INDEX:
    case port::SEQUENCER_DATA: return PortBlock::sequencer;
    case port::DAC_MASK:
    case port::DAC_READ_INDEX:
    case port::DAC_WRITE_INDEX:
    case port::DAC_DATA: return PortBlock::dac;
    case port::GRAPHICS_INDEX:
    case port::GRAPHICS_DATA: return PortBlock::graphics;
    default: return PortBlock::other;
    }
}

std::uint64_t FrameActivity::port_access_total(PortBlock block) const
{
    const auto& bins = port_accesses[static_cast<std::size_t>(block)];
    std::uint64_t total = 0;
    for (const std::uint32_t count : bins) {
        total += count;
    }
    return total;
}

std::optional<int> FrameActivity::painted_page() const
{
    std::optional<int> busiest;
    std::uint64_t most = 0;
    for (int page = 0; page < PageGeometry::MAX_PAGES; ++page) {
        if (stored_bytes_total[static_cast<std::size_t>(page)] > most) {
            most = stored_bytes_total[static_cast<std::size_t>(page)];
            busiest = page;
        }
    }
    return busiest;
}

int FrameActivity::bin_of(Picoseconds when) const
{
    const Picoseconds slice = (when - began) / bin_length;
    return static_cast<int>(std::clamp<Picoseconds>(slice, 0, BINS - 1));
}

ActivityRecorder::ActivityRecorder(const Adapter& adapter, Picoseconds now)
    : adapter_(adapter), dac_write_index_(adapter.dac().write_index())
{
    start_frame(now, false);
}

void ActivityRecorder::start_frame(Picoseconds began, bool whole)
{
    activity_.whole_frame = whole;
    activity_.began = began;
    activity_.bin_length = std::max<Picoseconds>(1, adapter_.timing().frame_period() / FrameActivity::BINS);
    for (auto& bins : activity_.port_accesses) {
        bins.fill(0);
    }
    for (auto& bins : activity_.stored_bytes) {
        bins.fill(0);
    }
    activity_.stored_bytes_total.fill(0);
    activity_.dac_written.reset();
    activity_.start_writes.clear();
    activity_.waits.clear();
    activity_.events_dropped = 0;
    worked_since_wait_ = true;
    geometry_ = page_geometry(adapter_);
}

void ActivityRecorder::count_access(PortBlock block, Picoseconds when)
{
    worked_since_wait_ = worked_since_wait_ || block != PortBlock::input_status;
    ++activity_.port_accesses[static_cast<std::size_t>(block)][static_cast<std::size_t>(activity_.bin_of(when))];
}

void ActivityRecorder::port_written(std::uint16_t number, std::uint8_t value, Picoseconds when)
{
    const bool colour = adapter_.misc_output().colour_addressing();
    const PortBlock block = port_block_of(number, colour);
    count_access(block, when);
    if (block == PortBlock::dac) {
        // The write index steps once an entry's blue has arrived.
        const std::uint8_t index_now = adapter_.dac().write_index();
        if (number == port::DAC_DATA && index_now != dac_write_index_) {
            activity_.dac_written.set(dac_write_index_);
        }
        dac_write_index_ = index_now;
        return;
    }
    if (changes_geometry(block)) {
        geometry_ = page_geometry(adapter_);
    }
    const Crtc& crtc = adapter_.crtc();
    const bool start_register =
        crtc.selected() == Crtc::START_ADDRESS_HIGH || crtc.selected() == Crtc::START_ADDRESS_LOW;
    const std::uint16_t crtc_data = (colour ? port::COLOUR_BASE : port::MONO_BASE) + port::CRTC_DATA_OFFSET;
    if (number == crtc_data && start_register) {
        if (activity_.start_writes.size() < FrameActivity::MAX_EVENTS) {
            activity_.start_writes.push_back({when, crtc.selected(), value, crtc.start_address()});
        } else {
            ++activity_.events_dropped;
        }
    }
}

void ActivityRecorder::port_read(std::uint16_t number, Picoseconds when)
{
    count_access(port_block_of(number, adapter_.misc_output().colour_addressing()), when);
}

void ActivityRecorder::stored(std::uint16_t segment, std::uint16_t offset, int bytes, Picoseconds when)
{
    worked_since_wait_ = true;
    const std::optional<std::uint32_t> plane_offset = plane_offset_of_store(adapter_, segment, offset);
    if (!plane_offset) {
        return;
    }
    const std::optional<int> page = geometry_.page_of(*plane_offset);
    const auto lane = static_cast<std::size_t>(page.value_or(PageGeometry::MAX_PAGES));
    activity_.stored_bytes[lane][static_cast<std::size_t>(activity_.bin_of(when))] += static_cast<std::uint32_t>(bytes);
    activity_.stored_bytes_total[lane] += static_cast<std::uint64_t>(bytes);
}

// A polling loop is one wait: its reads of Input Status 1 between the
// machine's jumps in time are no work. Anything else is.
void ActivityRecorder::waited(Picoseconds from, Picoseconds until)
{
    if (until <= from) {
        return;
    }
    if (!activity_.waits.empty() && !worked_since_wait_) {
        activity_.waits.back().until = until;
        return;
    }
    worked_since_wait_ = false;
    if (activity_.waits.size() < FrameActivity::MAX_EVENTS) {
        activity_.waits.push_back({from, until});
    } else {
        ++activity_.events_dropped;
    }
}

void ActivityRecorder::retrace_began(Picoseconds when)
{
    start_frame(when, true);
}

}  // namespace pc
