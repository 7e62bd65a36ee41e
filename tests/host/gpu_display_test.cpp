// The GPU path against the processor's scaler, read back from the X server
// as the user would see it. Runs under an X server with OpenGL (with_xvfb.sh
// starts Xvfb, where Mesa's llvmpipe draws).
#include "host/sdl/gpu_display.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/run/intro_run.h"
#include "host/scaling/screen_layout.h"
#include "host/scaling/sharp_scaler.h"
#include "host/sdl/window_sink.h"
#include "pc/clock.h"
#include "pc/machine.h"
#include "x11_window_pixels.h"

namespace host::sdl {
namespace {

// Neighbouring pixels far apart in colour, so that a blend taken at the
// wrong place or with the wrong weight shows.
pc::Frame patterned_frame(int width, int height)
{
    pc::Frame frame;
    frame.number = 1;
    frame.width = width;
    frame.height = height;
    frame.text_mode = width == 720;
    frame.pixels.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.pixels[static_cast<std::size_t>(y * width + x)] =
                static_cast<std::uint8_t>((x * 7 + y * 13 + (x / 5) * (y / 3)) % 256);
        }
    }
    for (int index = 0; index < 256; ++index) {
        frame.palette[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(index),
                                                          static_cast<std::uint8_t>(index * 67 % 256),
                                                          static_cast<std::uint8_t>(255 - index)};
    }
    return frame;
}

Picture software_scaled(const pc::Frame& frame, int width, int height, scaling::Scaling scaling)
{
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t index = 0; index < colours.size(); ++index) {
        const pc::Rgb8 colour = frame.palette[index];
        colours[index] = std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
    }
    Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0)};
    scaling::SharpScaler().paint(frame, colours,
                                 scaling::layout_screen(frame.width, frame.height, width, height, scaling),
                                 picture.pixels.data(), width, true);
    return picture;
}

Picture shown_in(SDL_Window* window)
{
    std::string error;
    Picture picture = window_pixels(window, error);
    if (!error.empty()) {
        ADD_FAILURE() << error;
    }
    return picture;
}

// Every channel within 2 of the processor's picture; outside the picture's area,
// black.
void expect_same_picture(const Picture& shown, const pc::Frame& frame, const std::string& what,
                         scaling::Scaling scaling = scaling::Scaling::sharp)
{
    const Picture expected = software_scaled(frame, shown.width, shown.height, scaling);
    const scaling::ScreenLayout layout =
        scaling::layout_screen(frame.width, frame.height, shown.width, shown.height, scaling);
    int off = 0, border_lit = 0;
    std::string first;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const std::uint32_t got = shown.pixels[static_cast<std::size_t>(y * shown.width + x)];
            const std::uint32_t want = expected.pixels[static_cast<std::size_t>(y * shown.width + x)];
            const bool in_area = x >= layout.area_x && x < layout.area_x + layout.area_width && y >= layout.area_y &&
                                 y < layout.area_y + layout.area_height;
            bool close = true;
            for (int shift : {0, 8, 16}) {
                close = close && std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) <= 2;
            }
            if (!in_area && got != 0) {
                ++border_lit;
            }
            if (!close) {
                if (off++ == 0) {
                    char text[96];
                    std::snprintf(text, sizeof text, "first at (%d, %d): %06x, the processor's %06x", x, y, got, want);
                    first = text;
                }
            }
        }
    }
    ASSERT_GT(shown.width, 0) << what << ": nothing read back";
    EXPECT_EQ(off, 0) << what << ": " << off << " pixels off by more than 2; " << first;
    EXPECT_EQ(border_lit, 0) << what << ": pixels outside the picture's area are not black";
}

class GpuDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_DisplayMode mode{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0) << SDL_GetError();
        screen_ = {mode.w, mode.h};
    }
    void TearDown() override { SDL_Quit(); }

    // Waits until the X server has the window on screen at `size` and SDL's
    // renderer has heard of it.
    static bool on_screen_at(GpuDisplay& display, SDL_Point size)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            const std::optional<ServerGeometry> geometry = server_geometry(display.window().get());
            int width = 0, height = 0;
            SDL_GetWindowSize(display.window().get(), &width, &height);
            if (geometry && geometry->viewable && geometry->width == size.x && geometry->height == size.y &&
                width == size.x && height == size.y) {
                return true;
            }
            SDL_Delay(5);
        }
        return false;
    }

    // The same, then `frame` drawn once: Mesa's software drivers take a new
    // size at the swap after it, so the first frame after a resize fills the
    // old buffer (on screen for a seventieth of a second in the show, where
    // the next frame follows).
    static bool settle(GpuDisplay& display, SDL_Point size, const pc::Frame& frame)
    {
        if (!on_screen_at(display, size)) {
            return false;
        }
        display.show(frame);
        return true;
    }

    SDL_Point screen_{};
};

TEST_F(GpuDisplayTest, DrawsTheProcessorsPictureInWindowAndFullScreen)
{
    GpuDisplay display;
    display.reveal();
    const std::vector<pc::Frame> frames = {patterned_frame(320, 200), patterned_frame(720, 400)};
    const auto check_frames = [&](SDL_Point size, const std::string& where) {
        for (const pc::Frame& frame : frames) {
            const std::string what = std::to_string(frame.width) + "x" + std::to_string(frame.height) + where;
            ASSERT_TRUE(settle(display, size, frame)) << what << ": the window did not take its size";
            display.show(frame);
            expect_same_picture(shown_in(display.window().get()), frame, what);
        }
    };
    for (const SDL_Point size : {SDL_Point{640, 480}, SDL_Point{1000, 700}}) {
        SDL_SetWindowSize(display.window().get(), size.x, size.y);
        check_frames(size, " in " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    display.window().toggle_full_screen();
    check_frames(screen_, " full screen");
}

// The other two scalings: whole multiples alone, and nearest neighbour to
// the 4:3 area, each a single step on the GPU.
TEST_F(GpuDisplayTest, DrawsTheOtherScalingsAsTheProcessorDoes)
{
    for (const scaling::Scaling scaling : {scaling::Scaling::integer, scaling::Scaling::nearest}) {
        WindowOptions options;
        options.scaling = scaling;
        options.size = WindowSize{1000, 700};
        GpuDisplay display(options);
        display.reveal();
        for (const pc::Frame& frame : {patterned_frame(320, 200), patterned_frame(720, 400)}) {
            const std::string what = std::string(scaling == scaling::Scaling::integer ? "integer" : "nearest") + ", " +
                                     std::to_string(frame.width) + "x" + std::to_string(frame.height);
            ASSERT_TRUE(settle(display, {1000, 700}, frame)) << what << ": the window did not take its size";
            display.show(frame);
            expect_same_picture(shown_in(display.window().get()), frame, what, scaling);
        }
    }
}

// A still picture (the show paused, the end screen held) gets no new frames:
// a window resized or uncovered then is drawn again from the last one, even
// once the device that held it is lost.
TEST_F(GpuDisplayTest, RedrawsTheLastFrameAtTheWindowsNewSize)
{
    GpuDisplay display;
    display.reveal();
    const pc::Frame frame = patterned_frame(720, 400);
    SDL_SetWindowSize(display.window().get(), 640, 480);
    ASSERT_TRUE(settle(display, {640, 480}, frame)) << "the window did not take 640x480";
    display.show(frame);
    SDL_SetWindowSize(display.window().get(), 1000, 700);
    ASSERT_TRUE(on_screen_at(display, {1000, 700})) << "the window did not take 1000x700";
    // Twice: the first fills the software driver's old buffer (see settle).
    display.refresh();
    display.refresh();
    expect_same_picture(shown_in(display.window().get()), frame, "redrawn in 1000x700");

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1) << SDL_GetError();
    display.refresh();
    display.refresh();
    expect_same_picture(shown_in(display.window().get()), frame, "redrawn after a lost device");
}

// The screenshot as shown is the processor's picture of the last frame at the
// renderer's size: the window's picture area, to within the GPU's rounding.
TEST_F(GpuDisplayTest, TheImageAsShownIsTheWindowsPictureArea)
{
    WindowOptions options;
    options.size = WindowSize{1000, 700};
    GpuDisplay display(options);
    display.reveal();
    const pc::Frame frame = patterned_frame(320, 200);
    ASSERT_TRUE(settle(display, {1000, 700}, frame)) << "the window did not take 1000x700";
    display.show(frame);
    const files::RgbImage image = display.shown_image();
    const Picture shown = shown_in(display.window().get());
    const scaling::ScreenLayout layout = scaling::layout_screen(320, 200, 1000, 700, scaling::Scaling::sharp);
    ASSERT_EQ(image.width, layout.area_width);
    ASSERT_EQ(image.height, layout.area_height);
    ASSERT_EQ(shown.width, 1000);
    int off = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t want = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            const std::uint32_t got =
                shown.pixels[static_cast<std::size_t>((y + layout.area_y) * shown.width + x + layout.area_x)];
            for (int shift : {0, 8, 16}) {
                off += std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 2 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(off, 0) << off << " channels of the image as shown more than 2 from the window's";
}

// Passes the machine's frames to the window sink; pushes a lost device into
// SDL's queue at one frame, and at a later one looks at the window and ends
// the show.
class ResetMidShow final : public pc::FrameSink {
public:
    ResetMidShow(pc::Machine& machine, WindowSink& sink, GpuDisplay& display)
        : machine_(machine), sink_(sink), display_(display)
    {
    }

    static constexpr std::uint64_t RESET_FRAME = 350;
    static constexpr std::uint64_t LOOK_FRAME = 360;

    bool wants_pixels(std::uint64_t number) override { return sink_.wants_pixels(number); }
    void frame_scanned_out(const pc::Frame& frame) override
    {
        sink_.frame_scanned_out(frame);
        if (frame.number == RESET_FRAME) {
            SDL_Event event{};
            event.type = SDL_RENDER_DEVICE_RESET;
            pushed = SDL_PushEvent(&event) == 1;
        }
        if (frame.number == LOOK_FRAME) {
            looked_at = frame;
            shown = shown_in(display_.window().get());
            machine_.request_power_off();
        }
    }

    bool pushed = false;
    std::optional<pc::Frame> looked_at;
    Picture shown;

private:
    pc::Machine& machine_;
    WindowSink& sink_;
    GpuDisplay& display_;
};

TEST_F(GpuDisplayTest, ALostDeviceInTheShowIsRecoveredFrom)
{
    GpuDisplay display;
    display.reveal();
    int width = 0, height = 0;
    SDL_GetWindowSize(display.window().get(), &width, &height);
    ASSERT_TRUE(on_screen_at(display, {width, height})) << "the window did not show";
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    WindowSink sink(machine, display);
    ResetMidShow reset(machine, sink, display);
    machine.set_frame_sink(&reset);
    EXPECT_EQ(run::run_intro(machine), run::IntroEnd::powered_off);
    machine.set_frame_sink(nullptr);
    EXPECT_TRUE(reset.pushed);
    EXPECT_EQ(sink.stop_reason(), StopReason::none) << sink.failure();
    ASSERT_TRUE(reset.looked_at.has_value()) << "the show ended before frame " << ResetMidShow::LOOK_FRAME;
    ASSERT_FALSE(reset.looked_at->pixels.empty());
    expect_same_picture(reset.shown, *reset.looked_at, "after the reset");
}

}  // namespace
}  // namespace host::sdl
