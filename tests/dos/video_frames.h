#pragma once
// The frames of a video that DOSBox recorded, decoded by FFmpeg and compared
// at the DAC's depth like its screenshots.
#include <filesystem>
#include <vector>

#include "picture.h"

namespace dos_check {

// Every frame of `video` in order; `scratch` holds the decoded pixels for a
// while. Throws std::runtime_error.
std::vector<Picture> read_video_frames(const std::filesystem::path& video,
                                       const std::filesystem::path& scratch);

}  // namespace dos_check
