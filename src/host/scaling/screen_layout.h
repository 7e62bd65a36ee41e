#pragma once
// Where a frame goes in the window, and how it is enlarged on the way:
// an area in the window (the rest is letterbox) and the size of the sharp
// intermediate image, the frame enlarged with nearest neighbour, that is
// then smoothed linearly to the area.
//   sharp    the largest 4:3 area that fits; the sharp image is the frame
//            enlarged by whole multiples. So both 320x200 and 720x400 fill
//            the same 4:3 area, pixels stay crisp, and no pixel row comes
//            out thicker than its neighbour.
//   integer  the frame enlarged by the largest whole multiple that fits, the
//            same on both axes (square pixels, no smoothing); a frame larger
//            than the window is shown as nearest does.
//   nearest  the largest 4:3 area that fits, filled with nearest neighbour.
namespace host::scaling {

enum class Scaling { sharp, integer, nearest };

struct ScreenLayout {
    int area_x = 0;
    int area_y = 0;
    int area_width = 0;    // 0 when the window has no room to draw in
    int area_height = 0;
    int sharp_width = 0;   // at least the frame's size; the area's under nearest
    int sharp_height = 0;
    bool operator==(const ScreenLayout&) const = default;
};

ScreenLayout layout_screen(int frame_width, int frame_height, int output_width, int output_height,
                           Scaling scaling = Scaling::sharp);

}  // namespace host::scaling
