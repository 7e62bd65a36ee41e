#include "host/web/page_screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <emscripten.h>

#include "host/scaling/screen_layout.h"
#include "host/scaling/sharp_scaler.h"

// clang-format off
EM_JS(void, js_screen_rows, (const void* rgba, int width, int height, int first, int count), {
    cobaltPage.screenRows(HEAPU8, rgba, width, height, first, count);
});
// clang-format on

namespace host::web {
namespace {

// Unchanged rows between two changed spans up to which one copy takes both.
constexpr int ROWS_WORTH_A_CALL = 16;

struct Screen {
    std::optional<pc::Frame> latest;
    bool painted = false;
    scaling::SharpScaler scaler;
    std::vector<std::uint32_t> rgba;
    int width = 0;
    int height = 0;
};

Screen& screen()
{
    static Screen state;
    return state;
}

// The whole canvas is the 4:3 area. Each axis is enlarged by the smallest
// whole multiple that reaches the canvas and then reduced to it, so that on
// every axis, in text mode as in graphics, an edge between two of the
// frame's pixels blends into one device pixel at most and no row or column
// comes out thicker than the rest.
scaling::ScreenLayout canvas_layout(const pc::Frame& frame, int width, int height)
{
    scaling::ScreenLayout layout;
    layout.area_width = width;
    layout.area_height = height;
    layout.sharp_width = frame.width * std::max(1, (width + frame.width - 1) / frame.width);
    layout.sharp_height = frame.height * std::max(1, (height + frame.height - 1) / frame.height);
    return layout;
}

// Canvas pixels are R, G, B, A in memory: little-endian words 0xAABBGGRR.
std::array<std::uint32_t, 256> canvas_colours(const pc::Frame& frame)
{
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t index = 0; index < colours.size(); ++index) {
        const pc::Rgb8 colour = frame.palette[index];
        colours[index] = 0xFF000000u | std::uint32_t{colour.blue} << 16 | std::uint32_t{colour.green} << 8 |
                         std::uint32_t{colour.red};
    }
    return colours;
}

}  // namespace

void keep_frame_for_screen(const pc::Frame& frame)
{
    Screen& state = screen();
    state.latest = frame;
    state.painted = false;
}

}  // namespace host::web

// The page's call (page.js), on an animation frame; it returns at once.
extern "C" {

// Paints the latest frame for a canvas of `width` x `height` device pixels
// and hands the rows that changed to cobaltPage.screenRows. Returns whether
// any did: nothing new since the last call, or a frame equal to the last one
// (a held end screen or logo between blinks), hands over nothing.
EMSCRIPTEN_KEEPALIVE int cobalt_screen_paint(int width, int height)
{
    host::web::Screen& state = host::web::screen();
    if (!state.latest || width <= 0 || height <= 0) {
        return 0;
    }
    const bool resized = width != state.width || height != state.height;
    if (state.painted && !resized) {
        return 0;
    }
    if (resized) {
        state.width = width;
        state.height = height;
        state.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }
    state.painted = true;
    const std::vector<host::scaling::SharpScaler::RowSpan> rows =
        state.scaler.paint(*state.latest, host::web::canvas_colours(*state.latest),
                           host::web::canvas_layout(*state.latest, width, height), state.rgba.data(), width, resized);
    if (rows.empty()) {
        return 0;
    }
    // A copy for each group of changed rows (the plasma band, a caption's
    // rows): what the canvas takes in is what its compositor redraws. Rows
    // between two spans that are close go with them, as a call of its own
    // costs more than copying a few rows.
    int first = rows.front().first;
    int end = rows.front().first + rows.front().count;
    for (std::size_t span = 1; span <= rows.size(); ++span) {
        if (span < rows.size() && rows[span].first - end < host::web::ROWS_WORTH_A_CALL) {
            end = rows[span].first + rows[span].count;
            continue;
        }
        js_screen_rows(state.rgba.data(), width, height, first, end - first);
        if (span < rows.size()) {
            first = rows[span].first;
            end = first + rows[span].count;
        }
    }
    return 1;
}

}  // extern "C"
