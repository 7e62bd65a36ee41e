#include "host/capture/frame_log.h"

#include <array>
#include <cinttypes>
#include <cstdio>

#include <zlib.h>

namespace host::capture {

std::uint32_t pixels_crc32(const pc::Frame& frame)
{
    const uLong initial = crc32(0L, Z_NULL, 0);
    return static_cast<std::uint32_t>(crc32_z(initial, frame.pixels.data(), frame.pixels.size()));
}

std::uint32_t palette_crc32(const pc::Frame& frame)
{
    std::array<std::uint8_t, 256 * 3> components{};
    for (std::size_t index = 0; index < frame.palette.size(); ++index) {
        components[index * 3] = frame.palette[index].red;
        components[index * 3 + 1] = frame.palette[index].green;
        components[index * 3 + 2] = frame.palette[index].blue;
    }
    const uLong initial = crc32(0L, Z_NULL, 0);
    return static_cast<std::uint32_t>(crc32_z(initial, components.data(), components.size()));
}

std::string frame_log_line(const pc::Frame& frame)
{
    std::array<char, 160> line{};
    std::snprintf(line.data(), line.size(),
                  "frame=%" PRIu64 " time_us=%" PRId64 " mode=%s/%02Xh size=%dx%d start=0x%04X crc32=%08" PRIx32
                  " palette_crc32=%08" PRIx32,
                  frame.number, frame.time / pc::PS_PER_US, frame.text_mode ? "text" : "graphics",
                  static_cast<unsigned>(frame.bios_mode), frame.width, frame.height,
                  static_cast<unsigned>(frame.display_start), pixels_crc32(frame), palette_crc32(frame));
    return line.data();
}

}  // namespace host::capture
