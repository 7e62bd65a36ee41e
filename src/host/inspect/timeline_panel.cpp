#include "host/inspect/timeline_panel.h"

#include <algorithm>
#include <cinttypes>
#include <string>

#include "host/inspect/view_style.h"

namespace host::inspect {
namespace {

using namespace view_style;

constexpr Rgba RETRACE_SHADE{70, 30, 36};
constexpr Rgba DISPLAY_SHADE{30, 44, 62};
constexpr Rgba START_WRITE{255, 230, 0};
constexpr Rgba WAIT_BAR{150, 150, 160};
constexpr Rgba PORT_BAR{120, 190, 255};
constexpr Rgba STORE_BAR{255, 160, 40};

constexpr int TIMELINE_LABEL_X = 580;
constexpr int TIMELINE_X = 672;
constexpr int TIMELINE_WIDTH = 600;
constexpr int TIMELINE_Y = 496;
constexpr int LANE_HEIGHT = 16;
constexpr int BAR_HEIGHT = 13;
constexpr int STORE_LANES_DRAWN = 4;

struct PortLane {
    pc::PortBlock block;
    const char* label;  // at most six characters, to fit beside the lane
};
constexpr PortLane PORT_LANES[] = {{pc::PortBlock::crtc, "CRTC"},          {pc::PortBlock::sequencer, "Seq"},
                                   {pc::PortBlock::graphics, "GC"},        {pc::PortBlock::dac, "DAC"},
                                   {pc::PortBlock::attribute, "Attr"},     {pc::PortBlock::misc_output, "Misc"},
                                   {pc::PortBlock::input_status, "Status"}, {pc::PortBlock::other, "other"}};

// The frame's time across the timeline, its first half millisecond (the
// retrace and the work right after it, where a page flip happens) enlarged
// to two fifths of the width, the rest to scale in the other three.
constexpr pc::Picoseconds ENLARGED_SPAN = 500 * pc::PS_PER_US;
constexpr int ENLARGED_WIDTH = TIMELINE_WIDTH * 2 / 5;

struct Axis {
    pc::Picoseconds begin;
    pc::Picoseconds end;
    bool enlarges() const { return end - begin > 4 * ENLARGED_SPAN; }
    int x_of(pc::Picoseconds when) const
    {
        const pc::Picoseconds span = std::max<pc::Picoseconds>(1, end - begin);
        const pc::Picoseconds since = std::clamp(when, begin, end) - begin;
        if (!enlarges()) {
            return TIMELINE_X + static_cast<int>(since * TIMELINE_WIDTH / span);
        }
        if (since <= ENLARGED_SPAN) {
            return TIMELINE_X + static_cast<int>(since * ENLARGED_WIDTH / ENLARGED_SPAN);
        }
        return TIMELINE_X + ENLARGED_WIDTH +
               static_cast<int>((since - ENLARGED_SPAN) * (TIMELINE_WIDTH - ENLARGED_WIDTH) / (span - ENLARGED_SPAN));
    }
};

void shade(RgbaCanvas& canvas, const Axis& axis, pc::Picoseconds from, pc::Picoseconds until, int top, int height,
           Rgba colour)
{
    const int left = axis.x_of(from);
    canvas.fill(left, top, std::max(1, axis.x_of(until) - left), height, colour);
}

void draw_bins(RgbaCanvas& canvas, const Axis& axis, const pc::FrameActivity& activity,
               const std::array<std::uint32_t, pc::FrameActivity::BINS>& bins, std::uint32_t most, int top,
               Rgba colour)
{
    for (int bin = 0; bin < pc::FrameActivity::BINS; ++bin) {
        const std::uint32_t count = bins[static_cast<std::size_t>(bin)];
        if (count == 0) {
            continue;
        }
        const int height = std::max(1, static_cast<int>((static_cast<std::uint64_t>(count) * BAR_HEIGHT + most - 1) / most));
        const pc::Picoseconds from = activity.began + bin * activity.bin_length;
        const int left = axis.x_of(from);
        const int width = std::max(1, axis.x_of(from + activity.bin_length) - left);
        canvas.fill(left, top + BAR_HEIGHT - height, width, height, colour);
    }
}

std::uint32_t busiest_bin(const auto& lanes)
{
    std::uint32_t most = 1;
    for (const auto& bins : lanes) {
        for (const std::uint32_t count : bins) {
            most = std::max(most, count);
        }
    }
    return most;
}

}  // namespace

void draw_timeline(RgbaCanvas& canvas, const pc::Inspection& inspection)
{
    const pc::FrameActivity& activity = inspection.activity;
    const pc::DisplayTiming& timing = inspection.adapter.timing();
    const Axis axis{activity.began, inspection.time};
    const double span_us = static_cast<double>(axis.end - axis.begin) / static_cast<double>(pc::PS_PER_US);
    // A view opened inside a frame has seen only its end; one opened at a
    // retrace (while paused) has seen nothing of a frame yet.
    std::string heading = format("THE FRAME, RETRACE TO RETRACE: %.0f us", span_us);
    if (axis.end <= axis.begin) {
        heading = "THE FRAME: none watched yet, the next retrace ends one";
    } else if (!activity.whole_frame) {
        heading = format("THE FRAME SINCE THE VIEW OPENED: %.0f us", span_us);
    }
    canvas.text(TIMELINE_LABEL_X, LOWER_HEADING_Y, heading, HEADING);

    const std::size_t store_lanes = static_cast<std::size_t>(std::min(STORE_LANES_DRAWN, inspection.geometry.pages));
    const int lanes = 1 + static_cast<int>(std::size(PORT_LANES)) + static_cast<int>(store_lanes) + 1;
    const int lanes_height = lanes * LANE_HEIGHT;
    const pc::Picoseconds retrace_length = timing.line_start(timing.retrace_end) - timing.line_start(timing.retrace_start);
    const pc::Picoseconds display_begin = activity.began + timing.frame_period() - timing.line_start(timing.retrace_start);
    const pc::Picoseconds display_end = display_begin + timing.line_start(timing.vertical_display);
    shade(canvas, axis, activity.began, activity.began + retrace_length, TIMELINE_Y, lanes_height, RETRACE_SHADE);
    shade(canvas, axis, display_begin, display_end, TIMELINE_Y, lanes_height, DISPLAY_SHADE);

    int y = TIMELINE_Y;
    canvas.text(TIMELINE_LABEL_X, y, "waiting", TEXT);
    for (const pc::Wait& wait : activity.waits) {
        shade(canvas, axis, wait.from, wait.until, y + 3, BAR_HEIGHT - 6, WAIT_BAR);
    }
    y += LANE_HEIGHT;
    const std::uint32_t most_ports = busiest_bin(activity.port_accesses);
    for (const PortLane& lane : PORT_LANES) {
        canvas.text(TIMELINE_LABEL_X, y, format("%-6s%5" PRIu64, lane.label, activity.port_access_total(lane.block)),
                    TEXT);
        draw_bins(canvas, axis, activity, activity.port_accesses[static_cast<std::size_t>(lane.block)], most_ports, y,
                  PORT_BAR);
        y += LANE_HEIGHT;
    }
    const std::uint32_t most_stores = busiest_bin(activity.stored_bytes);
    for (std::size_t lane = 0; lane <= store_lanes; ++lane) {
        const std::size_t source = lane < store_lanes ? lane : pc::PageGeometry::MAX_PAGES;
        const std::string name = lane < store_lanes ? format("page %zu", lane) : "none";
        canvas.text(TIMELINE_LABEL_X, y, format("%-6.6s%5" PRIu64, name.c_str(), activity.stored_bytes_total[source]),
                    inspection.painted_page == static_cast<int>(lane) ? PAINTED : TEXT);
        draw_bins(canvas, axis, activity, activity.stored_bytes[source], most_stores, y, STORE_BAR);
        y += LANE_HEIGHT;
    }
    for (const pc::StartAddressWrite& write : activity.start_writes) {
        canvas.fill(axis.x_of(write.when), TIMELINE_Y, 1, lanes_height, START_WRITE);
    }
    // The axis: in the enlarged part a tick every 0.1 ms, in the rest every
    // millisecond, numbered every two.
    canvas.fill(TIMELINE_X, y + 1, TIMELINE_WIDTH, 1, DIM);
    const auto tick = [&](pc::Picoseconds at, const std::string& label) {
        const int x = axis.x_of(activity.began + at);
        canvas.fill(x, y + 1, 1, label.empty() ? 3 : 5, DIM);
        canvas.text(x - static_cast<int>(label.size()) * CHAR / 2, y + 6, label, DIM);
    };
    pc::Picoseconds first_millisecond = 0;
    if (axis.enlarges()) {
        for (int tenth = 0; tenth < 5; ++tenth) {
            tick(tenth * ENLARGED_SPAN / 5, tenth == 0 ? "0" : format(".%d", tenth));
        }
        canvas.fill(TIMELINE_X + ENLARGED_WIDTH, TIMELINE_Y, 1, lanes_height + 5, DIM);
        canvas.text(TIMELINE_X, y + 6 + LINE, "first 0.5 ms enlarged", DIM);
        first_millisecond = 1;
    }
    for (pc::Picoseconds millisecond = first_millisecond; activity.began + millisecond * pc::PS_PER_MS <= axis.end;
         ++millisecond) {
        tick(millisecond * pc::PS_PER_MS, millisecond % 2 == 0 ? format("%" PRId64, millisecond) : "");
    }
    canvas.text(TIMELINE_X + TIMELINE_WIDTH - 3 * CHAR, y + 6 + LINE, " ms", DIM);
    y += 8 + 2 * LINE;
    canvas.fill(TIMELINE_LABEL_X, y + 4, 8, 8, RETRACE_SHADE);
    canvas.text(TIMELINE_LABEL_X + 12, y, "retrace", TEXT);
    canvas.fill(TIMELINE_LABEL_X + 80, y + 4, 8, 8, DISPLAY_SHADE);
    canvas.text(TIMELINE_LABEL_X + 92, y, "display", TEXT);
    canvas.fill(TIMELINE_LABEL_X + 160, y + 2, 2, 12, START_WRITE);
    canvas.text(TIMELINE_LABEL_X + 166, y, "start written", TEXT);
    canvas.text(TIMELINE_LABEL_X + 280, y, "bars: accesses, bytes", DIM);
    std::string starts = format("latched %04Xh at 0 us", inspection.display_start);
    for (const pc::StartAddressWrite& write : activity.start_writes) {
        starts += format(", %02Xh=%02Xh at %.0f", write.index, write.value,
                         static_cast<double>(write.when - activity.began) / static_cast<double>(pc::PS_PER_US));
        if (starts.size() > 70) {
            break;
        }
    }
    canvas.text(TIMELINE_LABEL_X, y + LINE, starts, START_WRITE);
}

}  // namespace host::inspect
