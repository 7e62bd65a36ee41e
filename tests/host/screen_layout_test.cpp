#include "host/scaling/screen_layout.h"

#include <vector>

#include <gtest/gtest.h>

namespace host::scaling {

void PrintTo(const ScreenLayout& layout, std::ostream* out)
{
    *out << "area " << layout.area_width << "x" << layout.area_height << "+" << layout.area_x << "+" << layout.area_y
         << " sharp " << layout.sharp_width << "x" << layout.sharp_height;
}

namespace {

struct LayoutCase {
    int frame_width, frame_height, output_width, output_height;
    ScreenLayout expected;
};

TEST(ScreenLayout, FillsTheLargest43AreaThroughAWholeMultiple)
{
    const std::vector<LayoutCase> cases = {
        {320, 200, 960, 720, {0, 0, 960, 720, 960, 600}},
        {720, 400, 960, 720, {0, 0, 960, 720, 720, 400}},
        {720, 400, 1920, 1440, {0, 0, 1920, 1440, 1440, 1200}},
        {320, 200, 1920, 1080, {240, 0, 1440, 1080, 1280, 1000}},   // pillarbox
        {320, 200, 800, 1000, {0, 200, 800, 600, 640, 600}},         // letterbox
        {360, 480, 640, 480, {0, 0, 640, 480, 360, 480}},
        {320, 200, 300, 200, {17, 0, 266, 200, 320, 200}},           // smaller than the frame: smoothed down
        {320, 200, 0, 0, {}},
        {0, 0, 960, 720, {}},
    };
    for (const LayoutCase& layout : cases) {
        EXPECT_EQ(layout_screen(layout.frame_width, layout.frame_height, layout.output_width, layout.output_height),
                  layout.expected)
            << layout.frame_width << "x" << layout.frame_height << " in " << layout.output_width << "x"
            << layout.output_height;
    }
}

TEST(ScreenLayout, IntegerKeepsSquareWholeMultiplesAndNearestFillsTheArea)
{
    struct ScalingCase {
        Scaling scaling;
        LayoutCase layout;
    };
    const std::vector<ScalingCase> cases = {
        {Scaling::integer, {320, 200, 960, 720, {0, 60, 960, 600, 960, 600}}},       // 3x, border above and below
        {Scaling::integer, {320, 200, 1920, 1080, {160, 40, 1600, 1000, 1600, 1000}}},  // 5x: 6x would be too tall
        {Scaling::integer, {720, 400, 960, 720, {120, 160, 720, 400, 720, 400}}},
        {Scaling::integer, {720, 400, 640, 480, {0, 0, 640, 480, 640, 480}}},      // no whole multiple: as nearest
        {Scaling::nearest, {320, 200, 1000, 720, {20, 0, 960, 720, 960, 720}}},
        {Scaling::nearest, {720, 400, 640, 480, {0, 0, 640, 480, 640, 480}}},
        {Scaling::nearest, {320, 200, 0, 10, {}}},
    };
    for (const ScalingCase& c : cases) {
        const LayoutCase& layout = c.layout;
        EXPECT_EQ(layout_screen(layout.frame_width, layout.frame_height, layout.output_width, layout.output_height,
                                c.scaling),
                  layout.expected)
            << static_cast<int>(c.scaling) << ": " << layout.frame_width << "x" << layout.frame_height << " in "
            << layout.output_width << "x" << layout.output_height;
    }
}

}  // namespace
}  // namespace host::scaling
