#include "host/sdl/screenshot.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "host/scaling/scaled_frame.h"
#include "png_reading.h"
#include "scratch_folder.h"

namespace host::sdl {
namespace {

TEST(Screenshot, PicturesFolderFollowsTheDesktopsConventions)
{
    const ScratchFolder scratch;
    const std::filesystem::path home = scratch / "home";
    std::filesystem::create_directories(home / ".config");
    std::filesystem::create_directories(scratch / "config");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::ofstream(scratch / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/shared pictures\"\n";

    struct Case {
        std::map<std::string, std::string> environment;
        std::filesystem::path expected;
    };
    const std::vector<Case> cases = {
        {{{"HOME", home.string()}}, home / "Bilder"},
        {{{"HOME", home.string()}, {"XDG_PICTURES_DIR", "/tmp/shots"}}, "/tmp/shots"},
        {{{"HOME", home.string()}, {"XDG_CONFIG_HOME", (scratch / "config").string()}}, "/srv/shared pictures"},
        {{{"HOME", (scratch / "nobody").string()}}, "."},  // no user-dirs.dirs
        {{{"HOME", home.string()}, {"XDG_PICTURES_DIR", "relative"}}, home / "Bilder"},
        {{}, "."},
    };
    for (const Case& c : cases) {
        const auto environment = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(pictures_folder(environment), c.expected) << c.expected;
    }
}

// Four pixels of four colours, each of the adapter's pixels 5 wide and 6 tall.
pc::Frame two_by_two()
{
    pc::Frame frame;
    frame.width = 2;
    frame.height = 2;
    frame.pixel_aspect_x = 5;
    frame.pixel_aspect_y = 6;
    frame.pixels = {1, 2, 3, 4};
    frame.palette[1] = {255, 0, 0};
    frame.palette[2] = {0, 255, 0};
    frame.palette[3] = {0, 0, 255};
    frame.palette[4] = {255, 255, 255};
    return frame;
}

TEST(Screenshot, APairOfFilesThatNeverOverwritesOne)
{
    const ScratchFolder scratch;
    const pc::Frame frame = two_by_two();
    const files::RgbImage shown = scaling::scale_frame(frame, 8, 6, scaling::Scaling::nearest);
    const std::time_t taken = 1'700'000'000;
    const ScreenshotFiles first = save_screenshot(scratch / "pictures", taken, frame, shown);
    const ScreenshotFiles second = save_screenshot(scratch / "pictures", taken, frame, shown);
    EXPECT_NE(first.adapter, second.adapter);
    EXPECT_NE(first.shown, second.shown);
    EXPECT_EQ(second.adapter.parent_path(), scratch / "pictures");
    EXPECT_TRUE(first.adapter.filename().string().starts_with("cobalt-"));
    // A name taken by someone else's file is passed over, and the file kept.
    std::filesystem::remove(second.adapter);
    std::filesystem::rename(second.shown, scratch / "kept");
    std::ofstream(second.shown) << "someone else's";
    const ScreenshotFiles third = save_screenshot(scratch / "pictures", taken, frame, shown);
    EXPECT_NE(third.adapter, second.adapter);
    EXPECT_EQ(std::filesystem::file_size(second.shown), 14u);

    const DecodedPng adapter = read_png(first.adapter);
    EXPECT_EQ(adapter.colour_type, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(adapter.width, 2u);
    EXPECT_EQ(adapter.pixels, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(adapter.pixels_per_unit_x, 6u);  // 6 pixels 5 wide fill the width of 5 pixels 6 tall
    EXPECT_EQ(adapter.pixels_per_unit_y, 5u);

    // As shown: 4:3 with square pixels, each quarter in its colour.
    const DecodedPng as_shown = read_png(first.shown);
    EXPECT_EQ(as_shown.colour_type, PNG_COLOR_TYPE_RGB);
    ASSERT_EQ(as_shown.width, 8u);
    ASSERT_EQ(as_shown.height, 6u);
    const auto colour_at = [&as_shown](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * 8 + static_cast<std::size_t>(x)) * 3;
        return std::vector<std::uint8_t>(as_shown.pixels.begin() + static_cast<std::ptrdiff_t>(at),
                                         as_shown.pixels.begin() + static_cast<std::ptrdiff_t>(at + 3));
    };
    EXPECT_EQ(colour_at(0, 0), (std::vector<std::uint8_t>{255, 0, 0}));
    EXPECT_EQ(colour_at(7, 0), (std::vector<std::uint8_t>{0, 255, 0}));
    EXPECT_EQ(colour_at(0, 5), (std::vector<std::uint8_t>{0, 0, 255}));
    EXPECT_EQ(colour_at(7, 5), (std::vector<std::uint8_t>{255, 255, 255}));
}

// The image as shown is the window's picture area, cut from a window of any
// size: where the 4:3 area rounds (933x699 in 1000x700), laying the frame
// out again in an image of the area's size would shrink it by a pixel.
TEST(Screenshot, TheAreaAloneIsTheWindowsPictureArea)
{
    pc::Frame frame;
    frame.width = 320;
    frame.height = 200;
    frame.pixels.resize(320 * 200);
    for (std::size_t at = 0; at < frame.pixels.size(); ++at) {
        frame.pixels[at] = static_cast<std::uint8_t>(at * 7 % 251);
    }
    for (int index = 0; index < 256; ++index) {
        frame.palette[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(index),
                                                          static_cast<std::uint8_t>(255 - index), 128};
    }
    for (const scaling::Scaling scaling :
         {scaling::Scaling::sharp, scaling::Scaling::nearest, scaling::Scaling::integer}) {
        for (const auto& [width, height] : {std::pair{1000, 700}, std::pair{640, 481}, std::pair{1024, 768}}) {
            const scaling::ScreenLayout layout = scaling::layout_screen(320, 200, width, height, scaling);
            const files::RgbImage window = scaling::scale_frame(frame, width, height, scaling);
            const files::RgbImage area = scaling::scale_frame_area(frame, layout);
            ASSERT_EQ(area.width, layout.area_width);
            ASSERT_EQ(area.height, layout.area_height);
            int differing = 0;
            for (int y = 0; y < area.height; ++y) {
                for (int x = 0; x < area.width; ++x) {
                    const std::size_t in_window = static_cast<std::size_t>((y + layout.area_y) * width + x + layout.area_x);
                    differing += area.pixels[static_cast<std::size_t>(y * area.width + x)] != window.pixels[in_window];
                }
            }
            EXPECT_EQ(differing, 0) << width << "x" << height << ", scaling " << static_cast<int>(scaling);
        }
    }
}

// The name is the moment of the shot on the user's clock: 1,700,000,000 s
// after the epoch is 22:13:20 on 14 November 2023 in UTC, an hour later in
// Central Europe, and still the 14th five hours behind.
TEST(Screenshot, TheNameIsTheLocalTimeOfTheShot)
{
    const char* const zone_before = std::getenv("TZ");
    const std::string restored = zone_before != nullptr ? zone_before : "";
    for (const auto& [zone, name] : {std::pair{"UTC0", "cobalt-20231114-221320.png"},
                                     std::pair{"CET-1", "cobalt-20231114-231320.png"},
                                     std::pair{"EST5", "cobalt-20231114-171320.png"}}) {
        setenv("TZ", zone, 1);
        tzset();
        const ScratchFolder scratch;
        const ScreenshotFiles files =
            save_screenshot(scratch.path(), 1'700'000'000, two_by_two(),
                            scaling::scale_frame(two_by_two(), 8, 6, scaling::Scaling::sharp));
        EXPECT_EQ(files.adapter.filename(), name) << "TZ=" << zone;
    }
    if (zone_before != nullptr) {
        setenv("TZ", restored.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(Screenshot, AFolderThatCannotBeMadeIsOneError)
{
    const ScratchFolder scratch;
    std::ofstream(scratch / "a-file") << "x";
    EXPECT_THROW(save_screenshot(scratch / "a-file" / "pictures", 0, two_by_two(),
                                 scaling::scale_frame(two_by_two(), 8, 6, scaling::Scaling::sharp)),
                 files::FileError);
}

}  // namespace
}  // namespace host::sdl
