#include "host/video/video_settings.h"

#include <charconv>

namespace host::video {
namespace {

constexpr VideoSize SMALLEST{320, 240};
constexpr VideoSize LARGEST{7680, 4320};

bool parse_dimension(std::string_view digits, int& value)
{
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return !digits.empty() && digits.front() != '-' && error == std::errc{} && end == digits.data() + digits.size();
}

}  // namespace

VideoKind video_kind_for(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    if (extension == ".mkv") {
        return VideoKind::lossless;
    }
    if (extension == ".mp4") {
        return VideoKind::mp4;
    }
    if (extension == ".webm") {
        return VideoKind::webm;
    }
    throw VideoOptionError("--video: cannot write \"" + file.string() +
                           "\"; the name must end in .mkv (lossless), .mp4 or .webm");
}

VideoSize parse_video_size(const std::string& text)
{
    const std::size_t cross = text.find('x');
    VideoSize size;
    if (cross == std::string::npos || !parse_dimension(std::string_view(text).substr(0, cross), size.width) ||
        !parse_dimension(std::string_view(text).substr(cross + 1), size.height)) {
        throw VideoOptionError("--video-size: \"" + text + "\" is not a size such as 1440x1080");
    }
    if (size.width % 2 != 0 || size.height % 2 != 0) {
        throw VideoOptionError("--video-size: " + text + " is odd; the video codecs need even sizes");
    }
    if (size.width < SMALLEST.width || size.height < SMALLEST.height || size.width > LARGEST.width ||
        size.height > LARGEST.height) {
        throw VideoOptionError("--video-size: " + text + " is outside 320x240 to 7680x4320");
    }
    return size;
}

}  // namespace host::video
