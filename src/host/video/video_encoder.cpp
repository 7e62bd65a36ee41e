#include "host/video/video_encoder.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "host/files/atomic_file.h"

namespace host::video {
namespace {

constexpr AVRational MICROSECONDS{1, 1'000'000};
// The adapter's rate in the show: 25.175 MHz / (800 x 449). Declared where
// a codec or container asks for a nominal rate (H.264's timing information,
// Matroska's default duration, the length of the last picture); every
// picture still carries its own time, so the text-mode pictures
// (28.322 MHz / (900 x 449), 0.06 us a frame shorter) stay where the
// adapter put them.
constexpr AVRational NOMINAL_FRAME_RATE{25'175'000, 359'200};
constexpr int IO_BUFFER_BYTES = 1 << 16;
// A fixed number, not one counted from the processors: x264's pictures
// depend on it (and it writes it into the file), so the same options give
// the same file on any machine.
constexpr int ENCODER_THREADS = 8;

struct CodecChoice {
    const char* container;
    const char* encoder;
    AVPixelFormat pixel_format;
    // The encoder's and the container's own settings, as FFmpeg's options.
    std::map<std::string, std::string> codec_settings;
    std::map<std::string, std::string> container_settings;
};

CodecChoice codec_for(VideoKind kind)
{
    switch (kind) {
    case VideoKind::lossless:
        // FFV1 stores RGB losslessly; version 3 slices it so that every
        // core encodes a part of each picture.
        return {"matroska", "ffv1", AV_PIX_FMT_0RGB32, {{"level", "3"}, {"slices", "16"}, {"g", "1"}}, {}};
    case VideoKind::mp4:
        return {"mp4", "libx264", AV_PIX_FMT_YUV420P, {{"preset", "medium"}, {"crf", "18"}},
                // The edit list, which starts the video at the first picture's
                // time, counts in the movie's time scale: make that microseconds.
                {{"movie_timescale", "1000000"}}};
    case VideoKind::webm:
        return {"webm",
                "libvpx-vp9",
                AV_PIX_FMT_YUV420P,
                {{"crf", "32"}, {"b", "0"}, {"deadline", "good"}, {"cpu-used", "5"}, {"row-mt", "1"}},
                {}};
    }
    return {};
}

std::string library_message(int error)
{
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(error, text.data(), text.size());
    return text.data();
}

AVDictionary* as_dictionary(const std::map<std::string, std::string>& settings)
{
    AVDictionary* dictionary = nullptr;
    for (const auto& [name, value] : settings) {
        av_dict_set(&dictionary, name.c_str(), value.c_str(), 0);
    }
    return dictionary;
}

}  // namespace

struct VideoEncoder::State {
    State(const std::filesystem::path& path, VideoKind kind, VideoSize size);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    [[noreturn]] void fail(int error) const;
    void check(int result) const
    {
        if (result < 0) {
            fail(result);
        }
    }
    void open_codec(const CodecChoice& choice, VideoSize size);
    void open_container(const CodecChoice& choice);
    void convert(const std::uint32_t* pixels);
    void encode(const AVFrame* picture);

    files::AtomicFile file;
    int write_error = 0;   // errno of the first failed write or seek
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* converter = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
};

VideoEncoder::State::State(const std::filesystem::path& path, VideoKind kind, VideoSize size) : file(path)
{
    // Errors are reported in one line of the program's own; the libraries'
    // chatter (the encoder's closing statistics) would only add to it.
    av_log_set_level(AV_LOG_QUIET);
    const CodecChoice choice = codec_for(kind);
    open_codec(choice, size);
    open_container(choice);
}

VideoEncoder::State::~State()
{
    sws_freeContext(converter);
    av_packet_free(&packet);
    av_frame_free(&picture);
    avcodec_free_context(&codec);
    avformat_free_context(format);
    if (io != nullptr) {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
}

void VideoEncoder::State::fail(int error) const
{
    if (write_error != 0) {
        throw files::file_error(file.path(), write_error);
    }
    throw files::FileError("cannot write " + file.path().string() + ": " + library_message(error));
}

void VideoEncoder::State::open_codec(const CodecChoice& choice, VideoSize size)
{
    const AVCodec* encoder = avcodec_find_encoder_by_name(choice.encoder);
    if (encoder == nullptr) {
        throw files::FileError("cannot write " + file.path().string() + ": this build of FFmpeg has no " +
                               choice.encoder + " encoder");
    }
    codec = avcodec_alloc_context3(encoder);
    picture = av_frame_alloc();
    packet = av_packet_alloc();
    if (codec == nullptr || picture == nullptr || packet == nullptr) {
        fail(AVERROR(ENOMEM));
    }
    codec->width = size.width;
    codec->height = size.height;
    codec->pix_fmt = choice.pixel_format;
    codec->time_base = MICROSECONDS;
    codec->framerate = NOMINAL_FRAME_RATE;
    codec->sample_aspect_ratio = AVRational{1, 1};
    codec->thread_count = ENCODER_THREADS;
    if (choice.pixel_format == AV_PIX_FMT_YUV420P) {
        // The usual tagging of high-definition video, which players assume
        // for untagged files of this size anyway.
        codec->color_range = AVCOL_RANGE_MPEG;
        codec->colorspace = AVCOL_SPC_BT709;
        codec->color_primaries = AVCOL_PRI_BT709;
        codec->color_trc = AVCOL_TRC_BT709;
        converter = sws_getContext(size.width, size.height, AV_PIX_FMT_0RGB32, size.width, size.height,
                                   AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        if (converter == nullptr) {
            fail(AVERROR(ENOMEM));
        }
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(converter, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    }
    const AVOutputFormat* container = av_guess_format(choice.container, nullptr, nullptr);
    if (container != nullptr && (container->flags & AVFMT_GLOBALHEADER) != 0) {
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    AVDictionary* settings = as_dictionary(choice.codec_settings);
    const int opened = avcodec_open2(codec, encoder, &settings);
    av_dict_free(&settings);
    check(opened);

    picture->format = choice.pixel_format;
    picture->width = size.width;
    picture->height = size.height;
    check(av_frame_get_buffer(picture, 0));
}

void VideoEncoder::State::open_container(const CodecChoice& choice)
{
    check(avformat_alloc_output_context2(&format, nullptr, choice.container, nullptr));
    // Without it, Matroska and WebM get random track and segment identifiers.
    format->flags |= AVFMT_FLAG_BITEXACT;
    auto* buffer = static_cast<unsigned char*>(av_malloc(IO_BUFFER_BYTES));
    if (buffer == nullptr) {
        fail(AVERROR(ENOMEM));
    }
    // The bytes go to the temporary file that AtomicFile renames into place.
    // (The libraries' callbacks differ in constness between versions; the
    // lambdas take either.)
    io = avio_alloc_context(
        buffer, IO_BUFFER_BYTES, 1, this, nullptr,
        [](void* opaque, auto* bytes, int count) -> int {
            auto* state = static_cast<State*>(opaque);
            if (std::fwrite(bytes, 1, static_cast<std::size_t>(count), state->file.stream()) !=
                static_cast<std::size_t>(count)) {
                state->write_error = errno;
                return AVERROR(errno);
            }
            return count;
        },
        [](void* opaque, std::int64_t offset, int whence) -> std::int64_t {
            auto* state = static_cast<State*>(opaque);
            std::FILE* const output = state->file.stream();
            if ((whence & AVSEEK_SIZE) != 0) {
                struct stat status{};
                if (std::fflush(output) != 0 || fstat(fileno(output), &status) != 0) {
                    state->write_error = errno;
                    return AVERROR(errno);
                }
                return status.st_size;
            }
            if (fseeko(output, offset, whence & ~AVSEEK_FORCE) != 0) {
                state->write_error = errno;
                return AVERROR(errno);
            }
            return ftello(output);
        });
    if (io == nullptr) {
        av_free(buffer);
        fail(AVERROR(ENOMEM));
    }
    format->pb = io;
    stream = avformat_new_stream(format, nullptr);
    if (stream == nullptr) {
        fail(AVERROR(ENOMEM));
    }
    check(avcodec_parameters_from_context(stream->codecpar, codec));
    stream->time_base = MICROSECONDS;
    stream->avg_frame_rate = NOMINAL_FRAME_RATE;
    AVDictionary* settings = as_dictionary(choice.container_settings);
    const int written = avformat_write_header(format, &settings);
    av_dict_free(&settings);
    check(written);
}

void VideoEncoder::State::convert(const std::uint32_t* pixels)
{
    check(av_frame_make_writable(picture));
    const int row_bytes = codec->width * 4;
    if (converter == nullptr) {
        for (int row = 0; row < codec->height; ++row) {
            std::memcpy(picture->data[0] + static_cast<std::ptrdiff_t>(row) * picture->linesize[0],
                        pixels + static_cast<std::ptrdiff_t>(row) * codec->width, static_cast<std::size_t>(row_bytes));
        }
        return;
    }
    const auto* source = reinterpret_cast<const std::uint8_t*>(pixels);
    sws_scale(converter, &source, &row_bytes, 0, codec->height, picture->data, picture->linesize);
}

void VideoEncoder::State::encode(const AVFrame* frame)
{
    check(avcodec_send_frame(codec, frame));
    while (true) {
        const int received = avcodec_receive_packet(codec, packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            return;
        }
        check(received);
        packet->stream_index = stream->index;
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        check(av_interleaved_write_frame(format, packet));
    }
}

VideoEncoder::VideoEncoder(const std::filesystem::path& path, VideoKind kind, VideoSize size)
    : state_(std::make_unique<State>(path, kind, size))
{
}

VideoEncoder::~VideoEncoder() = default;

const std::filesystem::path& VideoEncoder::path() const
{
    return state_->file.path();
}

void VideoEncoder::add_picture(const std::uint32_t* pixels, std::int64_t time_us)
{
    State& state = *state_;
    state.convert(pixels);
    state.picture->pts = time_us;
    state.encode(state.picture);
}

void VideoEncoder::finish()
{
    State& state = *state_;
    state.encode(nullptr);
    state.check(av_write_trailer(state.format));
    avio_flush(state.io);
    state.check(state.io->error);
    state.file.commit();
}

}  // namespace host::video
