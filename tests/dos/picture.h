#pragma once
// Pictures compared at the DAC's own depth: 6-bit red, green and blue per
// pixel, whatever the source widened them to.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace pc { struct Frame; }

namespace dos_check {

struct Rgb6 {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb6&) const = default;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb6> pixels;   // row-major

    const Rgb6& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const Picture&) const = default;
};

// A screenshot as DOSBox writes it; throws std::runtime_error.
Picture read_png_picture(const std::filesystem::path& file);
Picture picture_of_frame(const pc::Frame& frame);
// Packed 8-bit red, green and blue, row by row.
Picture picture_of_rgb(int width, int height, const std::vector<std::uint8_t>& rgb);

// DOSBox widens or heightens some modes' screenshots by repeating every
// column or row. Undoes that to reach width x height; nullopt when the
// picture is neither that size nor an exact doubling of it.
std::optional<Picture> undo_doubling(const Picture& picture, int width, int height);

// Pixels that differ; pictures of different sizes differ in all of the larger.
std::size_t count_differences(const Picture& a, const Picture& b);

}  // namespace dos_check
