#include "video_frames.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "child_process.h"

namespace dos_check {
namespace {

constexpr auto DECODE_LIMIT = std::chrono::seconds(60);
constexpr int BYTES_PER_PIXEL = 3;   // FFmpeg's rgb24

struct VideoSize {
    int width = 0;
    int height = 0;
};

VideoSize probe_size(const std::filesystem::path& video, const std::filesystem::path& scratch)
{
    ChildOptions options;
    options.output = scratch / "ffprobe.log";
    std::istringstream fields(run_command(
        {"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
         "stream=width,height", "-of", "csv=p=0:s=x", video.string()},
        options, DECODE_LIMIT));
    VideoSize size;
    char separator = 0;
    if (!(fields >> size.width >> separator >> size.height) || size.width <= 0 || size.height <= 0) {
        throw std::runtime_error("ffprobe found no video picture size in " + video.string());
    }
    return size;
}

}  // namespace

std::vector<Picture> read_video_frames(const std::filesystem::path& video,
                                       const std::filesystem::path& scratch)
{
    const VideoSize size = probe_size(video, scratch);
    const std::filesystem::path raw = scratch / "frames.rgb";
    ChildOptions options;
    options.output = scratch / "ffmpeg.log";
    run_command({"ffmpeg", "-v", "error", "-y", "-i", video.string(), "-f", "rawvideo", "-pix_fmt",
                 "rgb24", raw.string()},
                options, DECODE_LIMIT);
    std::ifstream in(raw, std::ios::binary);
    const std::size_t frame_bytes =
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * BYTES_PER_PIXEL;
    std::vector<std::uint8_t> rgb(frame_bytes);
    std::vector<Picture> frames;
    while (in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(frame_bytes))) {
        frames.push_back(picture_of_rgb(size.width, size.height, rgb));
    }
    in.close();
    std::filesystem::remove(raw);
    return frames;
}

}  // namespace dos_check
