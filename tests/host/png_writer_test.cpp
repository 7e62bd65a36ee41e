#include "host/files/png_writer.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "host/files/atomic_file.h"
#include "png_reading.h"
#include "scratch_folder.h"

namespace host::files {
namespace {

pc::Frame test_frame(int width, int height, int aspect_x, int aspect_y)
{
    pc::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.pixel_aspect_x = aspect_x;
    frame.pixel_aspect_y = aspect_y;
    frame.pixels.resize(static_cast<std::size_t>(width * height));
    for (std::size_t pixel = 0; pixel < frame.pixels.size(); ++pixel) {
        frame.pixels[pixel] = static_cast<std::uint8_t>(pixel * 31 + pixel / 7);
    }
    for (std::size_t index = 0; index < 256; ++index) {
        const auto component = [index](std::size_t factor) { return static_cast<std::uint8_t>(index * factor); };
        frame.palette[index] = {component(1), component(3), component(7)};
    }
    return frame;
}

TEST(PngWriter, RoundTripKeepsIndicesPaletteAndPixelShape)
{
    const ScratchFolder folder;
    // 320x200 pixels are 5 wide by 6 tall on a 4:3 screen; 720x400 20 by 27.
    for (const auto& [width, height, aspect_x, aspect_y] : {std::tuple{320, 200, 5, 6}, std::tuple{720, 400, 20, 27}}) {
        const pc::Frame frame = test_frame(width, height, aspect_x, aspect_y);
        write_indexed_png(folder / "frame.png", frame);
        const DecodedPng decoded = read_png(folder / "frame.png");
        EXPECT_EQ(decoded.width, static_cast<png_uint_32>(width));
        EXPECT_EQ(decoded.height, static_cast<png_uint_32>(height));
        EXPECT_EQ(decoded.bit_depth, 8);
        EXPECT_EQ(decoded.colour_type, PNG_COLOR_TYPE_PALETTE);
        ASSERT_EQ(decoded.palette.size(), 256u);
        for (std::size_t index = 0; index < 256; ++index) {
            EXPECT_EQ(decoded.palette[index].red, frame.palette[index].red);
            EXPECT_EQ(decoded.palette[index].green, frame.palette[index].green);
            EXPECT_EQ(decoded.palette[index].blue, frame.palette[index].blue);
        }
        // Pixels per unit are the inverse of the pixel's size.
        EXPECT_EQ(decoded.pixels_per_unit_x, static_cast<png_uint_32>(aspect_y));
        EXPECT_EQ(decoded.pixels_per_unit_y, static_cast<png_uint_32>(aspect_x));
        EXPECT_EQ(decoded.unit, PNG_RESOLUTION_UNKNOWN);
        EXPECT_EQ(decoded.pixels, frame.pixels);
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"frame.png"});
}

TEST(PngWriter, SameFrameGivesTheSameBytes)
{
    const ScratchFolder folder;
    const pc::Frame frame = test_frame(320, 200, 5, 6);
    write_indexed_png(folder / "a.png", frame);
    write_indexed_png(folder / "b.png", frame);
    const auto bytes = [](const std::filesystem::path& path) {
        std::vector<char> content(std::filesystem::file_size(path));
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
        EXPECT_EQ(std::fread(content.data(), 1, content.size(), file.get()), content.size());
        return content;
    };
    EXPECT_EQ(bytes(folder / "a.png"), bytes(folder / "b.png"));
}

TEST(PngWriter, FailureLeavesNothingThatLooksWritten)
{
    const ScratchFolder folder;
    const pc::Frame frame = test_frame(32, 20, 5, 6);
    std::filesystem::create_directory(folder / "frame.png");  // a folder in the way
    EXPECT_THROW(write_indexed_png(folder / "frame.png", frame), FileError);
    EXPECT_THROW(write_indexed_png(folder / "missing" / "frame.png", frame), FileError);
    EXPECT_THROW(write_indexed_png(folder / "empty.png", pc::Frame{}), FileError);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"frame.png"});
    EXPECT_TRUE(std::filesystem::is_directory(folder / "frame.png"));
}

TEST(AtomicFile, AppearsOnlyWhenCommittedAndReplacesOrKeepsAnOlderFile)
{
    const ScratchFolder folder;
    {
        AtomicFile file(folder / "log.txt");
        file.write("unfinished");
        EXPECT_EQ(folder.names(), std::vector<std::string>{"log.txt.partial"});
    }
    EXPECT_TRUE(folder.names().empty());
    for (const char* content : {"first\n", "second\n"}) {
        AtomicFile file(folder / "log.txt");
        file.write(content);
        file.commit();
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"log.txt"});
    EXPECT_EQ(std::filesystem::file_size(folder / "log.txt"), 7u);

    // Told to keep what is there, a commit fails and leaves no temporary file.
    AtomicFile kept(folder / "log.txt");
    kept.write("third, longer\n");
    EXPECT_THROW(kept.commit(Existing::keep), FileError);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"log.txt"});
    EXPECT_EQ(std::filesystem::file_size(folder / "log.txt"), 7u);
}

}  // namespace
}  // namespace host::files
