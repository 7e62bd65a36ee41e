#pragma once
// The frames of a run as one video: each frame through the window's sharp
// scaler to the video's size at 4:3, then to the encoder at the frame's
// scan-out time.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/scaling/sharp_scaler.h"
#include "host/video/video_encoder.h"
#include "host/video/video_settings.h"
#include "pc/frame.h"

namespace host::video {

class VideoRecorder {
public:
    // Throws FileError.
    VideoRecorder(const std::filesystem::path& path, VideoSize size);

    // Frames in the order the adapter scanned them out; throws FileError.
    void record(const pc::Frame& frame);
    // Writes the trailer and puts the file in place; throws FileError.
    void finish() { encoder_.finish(); }

    // The picture last recorded: width * height colours 0x00RRGGBB.
    const std::vector<std::uint32_t>& picture() const { return picture_; }

private:
    VideoSize size_;
    VideoEncoder encoder_;
    scaling::SharpScaler scaler_;
    // Kept from frame to frame: the scaler repaints only the rows that
    // changed, and the letterbox of a picture wider than 4:3 stays black.
    std::vector<std::uint32_t> picture_;
};

}  // namespace host::video
