#include "host/video/video_recorder.h"

#include "host/scaling/packed_colours.h"
#include "host/scaling/screen_layout.h"

namespace host::video {

VideoRecorder::VideoRecorder(const std::filesystem::path& path, VideoSize size)
    : size_(size), encoder_(path, video_kind_for(path), size),
      picture_(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0)
{
}

void VideoRecorder::record(const pc::Frame& frame)
{
    const scaling::ScreenLayout layout = scaling::layout_screen(frame.width, frame.height, size_.width, size_.height);
    scaler_.paint(frame, scaling::packed_colours(frame), layout, picture_.data(), size_.width, false);
    encoder_.add_picture(picture_.data(), frame.time / pc::PS_PER_US);
}

}  // namespace host::video
