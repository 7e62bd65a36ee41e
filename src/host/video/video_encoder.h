#pragma once
// Encodes pictures into one video file through FFmpeg's libraries: the codec
// and container that the kind names, each picture at its own presentation
// time. The file is written under a temporary name and renamed into place
// when its trailer is written, so a run that stops half-way leaves no video
// that looks complete.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "host/video/video_settings.h"

namespace host::video {

class VideoEncoder {
public:
    // Opens the temporary file and the encoder; throws FileError.
    VideoEncoder(const std::filesystem::path& path, VideoKind kind, VideoSize size);
    // Removes the temporary file unless finish() succeeded.
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // `pixels` holds width * height colours 0x00RRGGBB, row by row, shown
    // from `time_us` (microseconds, later than the picture before).
    // Throws FileError.
    void add_picture(const std::uint32_t* pixels, std::int64_t time_us);
    // Drains the encoder, writes the trailer and renames the file into
    // place. Throws FileError.
    void finish();

    const std::filesystem::path& path() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace host::video
