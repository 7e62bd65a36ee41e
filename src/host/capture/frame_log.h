#pragma once
// One line of text per scanned-out frame, so that two runs can be compared
// with diff and a change found by frame number:
//   frame=1 time_us=14268 mode=text/03h size=720x400 start=0x0000 crc32=1a2b3c4d palette_crc32=5e6f7a8b
// crc32 covers the frame's palette indices, palette_crc32 the 256 RGB
// triples of the DAC (so fades, which change no index, show too).
#include <cstdint>
#include <string>

#include "pc/frame.h"

namespace host::capture {

std::uint32_t pixels_crc32(const pc::Frame& frame);
std::uint32_t palette_crc32(const pc::Frame& frame);

// The line without its line break.
std::string frame_log_line(const pc::Frame& frame);

}  // namespace host::capture
