#pragma once
// Frames as indexed PNG files: the adapter's own palette indices at native
// resolution, the DAC as the palette, and the pixel shape in the pHYs chunk
// so that viewers show the frame at 4:3. Also plain RGBA pictures (the
// inspector's view). Throws FileError.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "pc/frame.h"

namespace host {

// Writes `frame` to `path` (through a temporary file); throws FileError.
void write_indexed_png(const std::filesystem::path& path, const pc::Frame& frame);

// A picture given as four bytes a pixel (red, green, blue, alpha), saved as
// an opaque RGB PNG with square pixels: the alpha bytes are left out.
void write_rgba_png(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace host
