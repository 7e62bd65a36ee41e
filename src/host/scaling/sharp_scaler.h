#pragma once
// Paints frames into a window's 32-bit pixels as the screen layout says: the
// frame enlarged by whole multiples with nearest neighbour (the sharp image),
// then smoothed linearly to the 4:3 area. The sharp image is never built:
// each output pixel blends at most two frame pixels on each axis, found once
// per layout. Only the rows that changed since the last frame are painted
// again (the plasma band, a caption column), which is what keeps a window on
// a processor-drawn display cheap.
#include <array>
#include <cstdint>
#include <vector>

#include "host/scaling/screen_layout.h"
#include "pc/frame.h"

namespace host::scaling {

class SharpScaler {
public:
    // Output rows [first, first + count) of the window, all painted.
    struct RowSpan {
        int first = 0;
        int count = 0;
        bool operator==(const RowSpan&) const = default;
    };

    // `colours` are the frame's 256 palette entries as the window's pixel
    // values. `pixels` has room for the layout's area at (area_x, area_y),
    // `pitch` pixels a row. With `repaint_all` (a new or cleared window)
    // every row of the area is painted; otherwise only the rows whose frame
    // rows, colours or layout changed. Returns the painted rows, in order.
    std::vector<RowSpan> paint(const pc::Frame& frame, const std::array<std::uint32_t, 256>& colours,
                               const ScreenLayout& layout, std::uint32_t* pixels, int pitch, bool repaint_all);

private:
    // Where an output pixel samples on one axis: `weight` / 256 of `second`
    // and the rest of `first` (frame pixel numbers).
    struct Tap {
        int first = 0;
        int second = 0;
        std::uint32_t weight = 0;
    };
    static std::vector<Tap> taps(int frame_size, int sharp_size, int area_size);
    void paint_frame_row(const pc::Frame& frame, int row, const std::array<std::uint32_t, 256>& colours);

    ScreenLayout layout_;
    int frame_width_ = 0;
    int frame_height_ = 0;
    std::vector<Tap> column_taps_;
    // Where no output column blends and every frame column fills the same
    // number of output columns (the area's width a whole multiple of the
    // frame's, as 640 or 960 for 320), that number; 0 otherwise.
    int column_repeat_ = 0;
    std::vector<Tap> row_taps_;
    std::array<std::uint32_t, 256> colours_{};
    std::vector<std::uint8_t> last_pixels_;
    // Each frame row already widened to the area: the vertical blend of a
    // changed row needs its unchanged neighbour too.
    std::vector<std::uint32_t> wide_rows_;
    std::vector<bool> row_changed_;
};

}  // namespace host::scaling
