#pragma once
// An indexed PNG becomes a constant pixel array of the intro: one palette
// index per pixel, in the order in which the intro's reader consumes it.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tools {

enum class PixelOrder { row_major, column_major };

struct ImageConversion {
    std::filesystem::path input;
    std::filesystem::path output;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PixelOrder order = PixelOrder::row_major;
    std::string name;  // the FarImage the source defines
};

// Index 0 is the background; every other pixel must use the image ramp.
inline constexpr std::uint8_t FIRST_RAMP_INDEX = 193;

// Writes the source, or leaves no output file and throws: ToolError for a
// bad input, host::files::FileError for an output that cannot be written.
void convert_image(const ImageConversion& conversion);

}  // namespace tools
