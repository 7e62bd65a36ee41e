#include "host/scaling/sharp_scaler.h"

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "host/scaling/screen_layout.h"

namespace host::scaling {
namespace {

// A frame whose pixel (x, y) has colour index (x + 7 * y) % 256, and colours
// that are their own index: an output pixel names the frame pixel it shows.
pc::Frame numbered_frame(int width, int height)
{
    pc::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>((x + 7 * y) % 256);
        }
    }
    return frame;
}

std::array<std::uint32_t, 256> own_index_colours()
{
    std::array<std::uint32_t, 256> colours{};
    for (std::uint32_t index = 0; index < 256; ++index) {
        colours[index] = index;
    }
    return colours;
}

struct Window {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Window(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0xDEADBEEF) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Where the area is a whole multiple of the frame, every output pixel is one
// frame pixel, nearest neighbour, and the letterbox is left alone.
TEST(SharpScaler, WholeMultiplesCopyPixelsAndLeaveTheLetterbox)
{
    struct Case {
        int frame_width, frame_height, window_width, window_height;
    };
    for (const Case c : {Case{320, 240, 640, 480}, Case{320, 240, 1280, 960}, Case{4, 3, 12, 9}}) {
        const pc::Frame frame = numbered_frame(c.frame_width, c.frame_height);
        Window window(c.window_width + 10, c.window_height);
        const ScreenLayout layout = layout_screen(c.frame_width, c.frame_height, window.width, window.height);
        SharpScaler scaler;
        scaler.paint(frame, own_index_colours(), layout, window.pixels.data(), window.width, true);
        const int factor = layout.area_width / c.frame_width;
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                const int ax = x - layout.area_x;
                const std::uint32_t expected =
                    ax < 0 || ax >= layout.area_width ? 0xDEADBEEF
                                                      : static_cast<std::uint32_t>((ax / factor + 7 * (y / factor)) % 256);
                ASSERT_EQ(window.at(x, y), expected) << c.window_width << "x" << c.window_height << " at " << x << "," << y;
            }
        }
    }
}

// 200 pixels smoothed to 480 through a sharp 400 (as 320x200 in a 640x480
// area, down the rows), and the same across the columns: each output pixel
// is one frame pixel or a blend of two neighbours, and they run along the
// frame in order without skipping any.
TEST(SharpScaler, SmoothedPixelsBlendOnlyNeighbours)
{
    for (const bool across : {false, true}) {
        pc::Frame frame;
        frame.width = across ? 200 : 1;
        frame.height = across ? 1 : 200;
        frame.pixels.resize(200);
        for (int i = 0; i < 200; ++i) {
            frame.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        }
        const ScreenLayout layout = across ? ScreenLayout{0, 0, 480, 1, 400, 1} : ScreenLayout{0, 0, 1, 480, 1, 400};
        std::vector<std::uint32_t> pixels(480);
        SharpScaler scaler;
        scaler.paint(frame, own_index_colours(), layout, pixels.data(), across ? 480 : 1, true);
        std::uint32_t previous = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            EXPECT_GE(pixels[i], previous) << (across ? "column " : "row ") << i;
            EXPECT_LE(pixels[i], previous + 1) << (across ? "column " : "row ") << i;
            previous = pixels[i];
        }
        EXPECT_EQ(pixels.front(), 0u);
        EXPECT_EQ(pixels.back(), 199u);
    }
}

// A second frame repaints only the output rows that show a changed frame row;
// a change of colours or an explicit repaint paints everything again.
TEST(SharpScaler, RepaintsOnlyWhatChanged)
{
    pc::Frame frame = numbered_frame(320, 200);
    const ScreenLayout layout = layout_screen(320, 200, 640, 480);
    Window window(640, 480);
    SharpScaler scaler;
    const auto colours = own_index_colours();
    using Spans = std::vector<SharpScaler::RowSpan>;
    EXPECT_EQ(scaler.paint(frame, colours, layout, window.pixels.data(), 640, false), (Spans{{0, 480}}));
    EXPECT_EQ(scaler.paint(frame, colours, layout, window.pixels.data(), 640, false), Spans{});

    frame.pixels[100 * 320 + 5] = 255;
    const Spans spans = scaler.paint(frame, colours, layout, window.pixels.data(), 640, false);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_LE(spans[0].first, 240);
    EXPECT_GE(spans[0].first + spans[0].count, 242);
    EXPECT_LE(spans[0].count, 4);
    EXPECT_EQ(window.at(10, 241), 255u);

    auto other = colours;
    other[3] = 99;
    EXPECT_EQ(scaler.paint(frame, other, layout, window.pixels.data(), 640, false), (Spans{{0, 480}}));
    EXPECT_EQ(scaler.paint(frame, other, layout, window.pixels.data(), 640, true), (Spans{{0, 480}}));
}

}  // namespace
}  // namespace host::scaling
