#pragma once
// What --video and --video-size ask for: the kind of video, chosen by the
// file's extension, and the picture size every frame is scaled to.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace host::video {

struct VideoOptionError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

enum class VideoKind {
    lossless,  // .mkv: FFV1 in Matroska, the scaler's RGB exactly
    mp4,       // .mp4: H.264, which every browser and video site plays
    webm,      // .webm: VP9
};

// Throws VideoOptionError naming the extensions that can be written.
VideoKind video_kind_for(const std::filesystem::path& file);

struct VideoSize {
    int width = 1440;
    int height = 1080;
    bool operator==(const VideoSize&) const = default;
};

// "WxH", both even, from 320x240 to 7680x4320; throws VideoOptionError.
VideoSize parse_video_size(const std::string& text);

}  // namespace host::video
