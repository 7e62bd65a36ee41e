#include "host/scaling/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace host::scaling {
namespace {

// `weight` / 256 of b and the rest of a, channel by channel, rounded to the
// nearest as a GPU's filtering rounds: both paths then draw the same picture
// to within a step or two, where truncating in each of the two passes would
// leave this one darker by up to two.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    constexpr std::uint32_t HALF = 0x800080u;
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t red_blue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight + HALF) >> 8) & 0xFF00FFu;
    const std::uint32_t alpha_green =
        ((((a >> 8) & 0xFF00FFu) * keep + ((b >> 8) & 0xFF00FFu) * weight + HALF) >> 8) & 0xFF00FFu;
    return red_blue | alpha_green << 8;
}

// The same over whole rows, byte by byte, which the compiler turns into
// vector instructions.
void blend_rows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight, std::uint32_t* out, int count)
{
    const auto* first = reinterpret_cast<const std::uint8_t*>(a);
    const auto* second = reinterpret_cast<const std::uint8_t*>(b);
    auto* result = reinterpret_cast<std::uint8_t*>(out);
    const auto keep = static_cast<std::uint16_t>(256 - weight);
    const auto take = static_cast<std::uint16_t>(weight);
    const std::size_t bytes = static_cast<std::size_t>(count) * 4;
    for (std::size_t i = 0; i < bytes; ++i) {
        result[i] = static_cast<std::uint8_t>((first[i] * keep + second[i] * take + 128) >> 8);
    }
}

// Each frame pixel's colour `Repeat` times: the common layouts, unrolled.
template <int Repeat>
void widen_by(const std::uint8_t* source, int count, const std::array<std::uint32_t, 256>& colours,
              std::uint32_t* wide)
{
    for (int column = 0; column < count; ++column) {
        const std::uint32_t colour = colours[source[column]];
        for (int copy = 0; copy < Repeat; ++copy) {
            *wide++ = colour;
        }
    }
}

}  // namespace

// Output pixel i's centre, (i + 1/2) * sharp / area - 1/2 in sharp pixels,
// lies between two sharp pixels; sharp pixel s shows the frame pixel under
// its centre, (s + 1/2) * frame / sharp (s / factor for a whole multiple).
// Worked in whole numbers, over 2 * area.
std::vector<SharpScaler::Tap> SharpScaler::taps(int frame_size, int sharp_size, int area_size)
{
    const auto frame_pixel = [frame_size, sharp_size](int sharp) {
        return static_cast<int>((2 * std::int64_t{sharp} + 1) * frame_size / (2 * std::int64_t{sharp_size}));
    };
    const std::int64_t denominator = 2 * std::int64_t{area_size};
    std::vector<Tap> result(static_cast<std::size_t>(area_size));
    for (int i = 0; i < area_size; ++i) {
        const std::int64_t numerator = std::max<std::int64_t>(0, (2 * std::int64_t{i} + 1) * sharp_size - area_size);
        const auto sharp = static_cast<int>(numerator / denominator);
        Tap& tap = result[static_cast<std::size_t>(i)];
        tap.first = frame_pixel(std::min(sharp, sharp_size - 1));
        tap.second = frame_pixel(std::min(sharp + 1, sharp_size - 1));
        tap.weight = tap.first == tap.second
                         ? 0
                         : static_cast<std::uint32_t>(((numerator % denominator) * 512 + denominator) / (2 * denominator));
    }
    return result;
}

void SharpScaler::paint_frame_row(const pc::Frame& frame, int row, const std::array<std::uint32_t, 256>& colours)
{
    const std::uint8_t* source = frame.pixels.data() + static_cast<std::ptrdiff_t>(row) * frame.width;
    std::uint32_t* wide = wide_rows_.data() + static_cast<std::ptrdiff_t>(row) * layout_.area_width;
    switch (column_repeat_) {
    case 1: widen_by<1>(source, frame.width, colours, wide); return;
    case 2: widen_by<2>(source, frame.width, colours, wide); return;
    case 3: widen_by<3>(source, frame.width, colours, wide); return;
    case 4: widen_by<4>(source, frame.width, colours, wide); return;
    default: break;
    }
    for (const Tap& tap : column_taps_) {
        const std::uint32_t colour = colours[source[tap.first]];
        *wide++ = tap.weight == 0 ? colour : blend(colour, colours[source[tap.second]], tap.weight);
    }
}

std::vector<SharpScaler::RowSpan> SharpScaler::paint(const pc::Frame& frame,
                                                     const std::array<std::uint32_t, 256>& colours,
                                                     const ScreenLayout& layout, std::uint32_t* pixels, int pitch,
                                                     bool repaint_all)
{
    const auto width = static_cast<std::size_t>(frame.width);
    const auto height = static_cast<std::size_t>(frame.height);
    if (!(layout == layout_) || frame.width != frame_width_ || frame.height != frame_height_) {
        layout_ = layout;
        frame_width_ = frame.width;
        frame_height_ = frame.height;
        column_taps_ = taps(frame.width, layout.sharp_width, layout.area_width);
        const bool unblended =
            std::all_of(column_taps_.begin(), column_taps_.end(), [](const Tap& tap) { return tap.weight == 0; });
        column_repeat_ = unblended && layout.area_width % frame.width == 0 ? layout.area_width / frame.width : 0;
        row_taps_ = taps(frame.height, layout.sharp_height, layout.area_height);
        wide_rows_.assign(height * static_cast<std::size_t>(layout.area_width), 0);
        last_pixels_.clear();
    }
    const bool everything = repaint_all || colours != colours_ || last_pixels_.size() != frame.pixels.size();
    row_changed_.assign(height, everything);
    for (std::size_t row = 0; row < height; ++row) {
        if (everything ||
            std::memcmp(&frame.pixels[row * width], &last_pixels_[row * width], width) != 0) {
            row_changed_[row] = true;
            paint_frame_row(frame, static_cast<int>(row), colours);
        }
    }
    colours_ = colours;
    last_pixels_ = frame.pixels;

    std::vector<RowSpan> painted;
    const auto area_width = static_cast<std::size_t>(layout.area_width);
    for (int y = 0; y < layout.area_height; ++y) {
        const Tap& tap = row_taps_[static_cast<std::size_t>(y)];
        if (!row_changed_[static_cast<std::size_t>(tap.first)] && !row_changed_[static_cast<std::size_t>(tap.second)]) {
            continue;
        }
        const std::uint32_t* first = &wide_rows_[static_cast<std::size_t>(tap.first) * area_width];
        const std::uint32_t* second = &wide_rows_[static_cast<std::size_t>(tap.second) * area_width];
        std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(layout.area_y + y) * pitch + layout.area_x;
        if (tap.weight == 0) {
            std::memcpy(out, first, area_width * sizeof(std::uint32_t));
        } else {
            blend_rows(first, second, tap.weight, out, layout.area_width);
        }
        const int window_row = layout.area_y + y;
        if (!painted.empty() && painted.back().first + painted.back().count == window_row) {
            ++painted.back().count;
        } else {
            painted.push_back(RowSpan{window_row, 1});
        }
    }
    return painted;
}

}  // namespace host::scaling
