#pragma once
// Frames as PNG files. An indexed PNG holds the adapter's own palette
// indices at native resolution, the DAC as the palette, and the pixel shape
// in the pHYs chunk so that viewers show the frame at 4:3; an RGB PNG holds
// a picture with square pixels: a frame already enlarged to 4:3, for viewers
// that ignore pHYs, or the inspector's view. All throw FileError.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/files/atomic_file.h"
#include "pc/frame.h"

namespace host::files {

// Square pixels, 0x00RRGGBB, row-major.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Written through a temporary file.
void write_indexed_png(const std::filesystem::path& path, const pc::Frame& frame,
                       Existing existing = Existing::replace);
void write_rgb_png(const std::filesystem::path& path, const RgbImage& image, Existing existing = Existing::replace);

// A picture given as four bytes a pixel (red, green, blue, alpha), saved as
// an opaque RGB PNG with square pixels: the alpha bytes are left out.
void write_rgba_png(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace host::files
