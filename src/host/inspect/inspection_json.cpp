#include "host/inspect/inspection_json.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace host::inspect {
namespace {

using nlohmann::ordered_json;

std::string register_name(int index)
{
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(index));
    return name;
}

template <typename Block>
ordered_json registers_of(const Block& block, int count)
{
    ordered_json registers = ordered_json::object();
    for (int index = 0; index < count; ++index) {
        registers[register_name(index)] = block.reg(index);
    }
    return registers;
}

// Emulated picoseconds as microseconds, to the nanosecond.
double microseconds(pc::Picoseconds time)
{
    return std::round(static_cast<double>(time) / 1000.0) / 1000.0;
}

ordered_json event(pc::Picoseconds when, const char* what)
{
    return ordered_json{{"time_us", microseconds(when)}, {"event", what}};
}

// The slices of the frame that saw any, as [slice, count] pairs.
ordered_json busy_bins(const std::array<std::uint32_t, pc::FrameActivity::BINS>& bins)
{
    ordered_json busy = ordered_json::array();
    for (std::size_t bin = 0; bin < bins.size(); ++bin) {
        if (bins[bin] != 0) {
            busy.push_back(ordered_json::array({bin, bins[bin]}));
        }
    }
    return busy;
}

ordered_json timeline_of(const pc::Inspection& inspection)
{
    const pc::FrameActivity& activity = inspection.activity;
    const pc::DisplayTiming& timing = inspection.adapter.timing();
    const pc::Picoseconds display_begin = activity.began + timing.frame_period() - timing.line_start(timing.retrace_start);

    ordered_json events = ordered_json::array();
    ordered_json latched = event(activity.began, "retrace_began");
    latched["start_latched"] = inspection.display_start;
    events.push_back(latched);
    events.push_back(event(activity.began + timing.line_start(timing.retrace_end) - timing.line_start(timing.retrace_start),
                           "retrace_ended"));
    for (const pc::StartAddressWrite& write : activity.start_writes) {
        ordered_json written = event(write.when, "start_written");
        written["crtc_index"] = write.index;
        written["value"] = write.value;
        written["start"] = write.start;
        events.push_back(written);
    }
    for (const pc::Wait& wait : activity.waits) {
        ordered_json waited = event(wait.from, "wait");
        waited["until_us"] = microseconds(wait.until);
        events.push_back(waited);
    }
    events.push_back(event(display_begin, "display_began"));
    events.push_back(event(display_begin + timing.line_start(timing.vertical_display), "display_ended"));
    ordered_json next = event(inspection.time, "retrace_began");
    next["start_latched"] = inspection.start_written;
    events.push_back(next);
    std::stable_sort(events.begin(), events.end(), [](const ordered_json& a, const ordered_json& b) {
        return a["time_us"].get<double>() < b["time_us"].get<double>();
    });

    ordered_json ports = ordered_json::object();
    for (int block = 0; block < pc::PORT_BLOCKS; ++block) {
        ports[pc::port_block_name(static_cast<pc::PortBlock>(block))] =
            busy_bins(activity.port_accesses[static_cast<std::size_t>(block)]);
    }
    ordered_json stores = ordered_json::object();
    for (int page = 0; page < inspection.geometry.pages; ++page) {
        stores[std::to_string(page)] = busy_bins(activity.stored_bytes[static_cast<std::size_t>(page)]);
    }
    stores["none"] = busy_bins(activity.stored_bytes[pc::PageGeometry::MAX_PAGES]);

    return ordered_json{
        {"begin_us", microseconds(activity.began)},
        {"end_us", microseconds(inspection.time)},
        {"whole_frame", activity.whole_frame},
        {"events", events},
        {"events_not_kept", activity.events_dropped},
        {"bin_us", microseconds(activity.bin_length)},
        {"port_accesses_by_bin", ports},
        {"stored_bytes_by_bin", stores},
    };
}

}  // namespace

std::string inspection_json(const pc::Inspection& inspection)
{
    const pc::Adapter& adapter = inspection.adapter;
    ordered_json dac = ordered_json::array();
    ordered_json written = ordered_json::array();
    for (int index = 0; index < pc::Dac::ENTRIES; ++index) {
        const pc::DacEntry& entry = adapter.dac().entry(index);
        dac.push_back({entry.red, entry.green, entry.blue});
        if (inspection.activity.dac_written.test(static_cast<std::size_t>(index))) {
            written.push_back(index);
        }
    }
    ordered_json attribute = ordered_json::object();
    for (int index = 0; index < pc::AttributeController::REGISTER_COUNT; ++index) {
        attribute[register_name(index)] = adapter.attribute().reg(index);
    }
    const auto page_offset = [&](const std::optional<int>& page) -> ordered_json {
        if (!page) {
            return nullptr;
        }
        return static_cast<std::uint32_t>(*page) * inspection.geometry.page_offsets;
    };
    const auto page_number = [](const std::optional<int>& page) -> ordered_json {
        return page ? ordered_json(*page) : ordered_json(nullptr);
    };
    ordered_json document{
        {"frame", inspection.frame_number},
        {"time_us", microseconds(inspection.time)},
        {"mode", inspection.geometry.text_mode ? "text" : "graphics"},
        {"bios_mode", inspection.bios_mode},
        {"size", {inspection.geometry.width, inspection.geometry.height}},
        {"page_bytes", inspection.geometry.page_offsets},
        {"pages", inspection.geometry.pages},
        {"display_start", inspection.display_start},
        {"start_written", inspection.start_written},
        {"shown_page", page_number(inspection.shown_page)},
        {"draw_page", page_offset(inspection.painted_page)},
        {"painted_page", page_number(inspection.painted_page)},
        {"dac", dac},
        {"dac_written", written},
        {"dac_mask", adapter.dac().mask()},
        {"misc_output", adapter.misc_output().value()},
        {"sequencer", registers_of(adapter.sequencer(), pc::Sequencer::REGISTER_COUNT)},
        {"graphics", registers_of(adapter.graphics(), pc::GraphicsController::REGISTER_COUNT)},
        {"crtc", registers_of(adapter.crtc(), pc::Crtc::REGISTER_COUNT)},
        {"attribute", attribute},
        {"timeline", timeline_of(inspection)},
    };
    return document.dump(1) + '\n';
}

}  // namespace host::inspect
