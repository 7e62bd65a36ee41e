/*
 * Decodes a whole video file through libavformat and libavcodec into a DecodedVideo. read_video
 * opens the file, feeds its packets to the decoder one at a time and calls take_pictures after
 * each, then once more after a flush. take_pictures records a time for each picture but converts
 * pixels only for the numbers asked for, through rgb_picture and rgb_of when the picture is 4:2:0.
 * The Decoding struct owns the FFmpeg objects, so an early return frees them too. Failures are
 * reported to the running test and do not throw.
 */
#include "video_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace host {
namespace {

constexpr AVRational MICROSECONDS{1, 1'000'000};

// Y'CbCr to R'G'B' by the matrix's luma weights (BT.709: 0.2126, 0.0722;
// BT.601: 0.299, 0.114); limited range puts black at 16, white at 235 and
// the colour differences at 128 +- 112. Each chroma sample covers 2 x 2 pixels.
std::uint32_t rgb_of(int luma, int blue_difference, int red_difference, const DecodedVideo& video)
{
    // Any matrix other than "bt709", the empty one included, takes the BT.601 weights, and any
    // range other than "limited" is computed as full.
    const bool bt709 = video.matrix == "bt709";
    const double red_weight = bt709 ? 0.2126 : 0.299;
    const double blue_weight = bt709 ? 0.0722 : 0.114;
    const bool limited = video.range == "limited";
    const double y = limited ? (luma - 16) / 219.0 : luma / 255.0;
    // Dividing by 224, twice 112, brings limited colour differences to -0.5..0.5, the scale the
    // formulas below expect.
    const double cb = (blue_difference - 128) / (limited ? 224.0 : 255.0);
    const double cr = (red_difference - 128) / (limited ? 224.0 : 255.0);
    const double red = y + 2 * (1 - red_weight) * cr;
    const double blue = y + 2 * (1 - blue_weight) * cb;
    // Luma is the weighted sum of red, green and blue, so green is what remains once the other two
    // shares are taken out. Limited BT.601 with luma 81 and differences 90 and 240 gives y =
    // 0.297, red 0.998, and blue and green just below 0, so the result is 0xFE0000.
    const double green = (y - red_weight * red - blue_weight * blue) / (1 - red_weight - blue_weight);
    const auto level = [](double value) {
        // Rounding in the stored samples can push a channel slightly outside 0..1; without the
        // clamp a negative one would spill into its neighbours' bits.
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    return level(red) << 16 | level(green) << 8 | level(blue);
}

// Expects planar 4:2:0 with 8-bit samples, which the caller checks. Chroma is repeated over its 2
// x 2 block, not interpolated: the pixel at column 5, row 3 uses the chroma sample at column 2,
// row 1. Rows are found by linesize, which may exceed the width because of padding.
std::vector<std::uint32_t> rgb_picture(const AVFrame& frame, const DecodedVideo& video)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.width * frame.height));
    for (int row = 0; row < frame.height; ++row) {
        const std::uint8_t* const lumas = frame.data[0] + static_cast<std::ptrdiff_t>(row) * frame.linesize[0];
        const std::uint8_t* const blues = frame.data[1] + static_cast<std::ptrdiff_t>(row / 2) * frame.linesize[1];
        const std::uint8_t* const reds = frame.data[2] + static_cast<std::ptrdiff_t>(row / 2) * frame.linesize[2];
        for (int column = 0; column < frame.width; ++column) {
            pixels[static_cast<std::size_t>(row * frame.width + column)] =
                rgb_of(lumas[column], blues[column / 2], reds[column / 2], video);
        }
    }
    return pixels;
}

std::string matrix_name(AVColorSpace matrix)
{
    switch (matrix) {
    case AVCOL_SPC_BT709: return "bt709";
    // These two tags name different standards that share the same luma weights.
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M: return "bt601";
    default: return "";
    }
}

std::string range_name(AVColorRange range)
{
    switch (range) {
    case AVCOL_RANGE_MPEG: return "limited";
    case AVCOL_RANGE_JPEG: return "full";
    default: return "";
    }
}

// Owns what one read allocates. The free functions accept null pointers, so destruction works
// however far the opening got.
struct Decoding {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ~Decoding()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

void take_pictures(Decoding& decoding, const AVStream* stream, const std::set<std::size_t>& keep, DecodedVideo& video)
{
    // Receives until the decoder has no more to give, which may be no picture or several for one
    // packet.
    while (avcodec_receive_frame(decoding.codec, decoding.frame) == 0) {
        const AVFrame& frame = *decoding.frame;
        // Counted before the push, so numbers start at 0 and carry on across calls, since all
        // calls share the same video.
        const std::size_t number = video.times_us.size();
        // With a time base of 1/90000, a timestamp of 3003 becomes 33367 microseconds, rounded to
        // the nearest.
        video.times_us.push_back(av_rescale_q(frame.best_effort_timestamp, stream->time_base, MICROSECONDS));
        if (keep.count(number) != 0 && frame.format == AV_PIX_FMT_YUV420P) {
            // Both tags must be set before rgb_picture runs, because rgb_of reads them from video.
            video.matrix = matrix_name(frame.colorspace);
            video.range = range_name(frame.color_range);
            video.pictures[number] = rgb_picture(frame, video);
        } else if (keep.count(number) != 0) {
            EXPECT_EQ(frame.format, AV_PIX_FMT_0RGB32) << "picture " << number << " is neither RGB nor 4:2:0";
            // The expectation above does not stop the function, so this test keeps an unknown
            // layout from being copied as 32-bit pixels.
            if (frame.format == AV_PIX_FMT_0RGB32) {
                std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.width * frame.height));
                for (int row = 0; row < frame.height; ++row) {
                    // Copied row by row, as the frame's rows may be padded while the result's are
                    // not.
                    std::memcpy(&pixels[static_cast<std::size_t>(row * frame.width)],
                                frame.data[0] + static_cast<std::ptrdiff_t>(row) * frame.linesize[0],
                                static_cast<std::size_t>(frame.width) * 4);
                }
                for (std::uint32_t& pixel : pixels) {
                    // The format leaves the top byte undefined; clearing it makes colours
                    // comparable as 0x00RRGGBB.
                    pixel &= 0xFFFFFFu;
                }
                video.pictures[number] = std::move(pixels);
            }
        }
        av_frame_unref(decoding.frame);
    }
}

}  // namespace

DecodedVideo read_video(const std::filesystem::path& path, const std::set<std::size_t>& keep)
{
    DecodedVideo video;
    Decoding decoding;
    if (avformat_open_input(&decoding.format, path.c_str(), nullptr, nullptr) != 0 ||
        avformat_find_stream_info(decoding.format, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << path;
        return video;
    }
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(decoding.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    // A second stream of any kind, such as sound, is a failure too.
    if (index < 0 || decoding.format->nb_streams != 1) {
        ADD_FAILURE() << path << " does not hold one video stream";
        return video;
    }
    const AVStream* stream = decoding.format->streams[index];
    decoding.codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(decoding.codec, stream->codecpar);
    if (avcodec_open2(decoding.codec, decoder, nullptr) != 0) {
        ADD_FAILURE() << "cannot decode " << path;
        return video;
    }
    video.codec = decoder->name;
    video.width = stream->codecpar->width;
    video.height = stream->codecpar->height;
    video.tick_us = 1e6 * av_q2d(stream->time_base);
    video.duration_us = static_cast<double>(decoding.format->duration) * 1e6 / AV_TIME_BASE;
    while (av_read_frame(decoding.format, decoding.packet) == 0) {
        if (decoding.packet->stream_index == index) {
            // The previous packet's pictures were all taken out, so the decoder has room and a
            // refusal means bad data.
            EXPECT_EQ(avcodec_send_packet(decoding.codec, decoding.packet), 0) << "a broken packet in " << path;
            take_pictures(decoding, stream, keep, video);
        }
        // Each packet read holds a reference that must be dropped before the next read.
        av_packet_unref(decoding.packet);
    }
    // A null packet starts draining: pictures the decoder held back for reordering come out now,
    // and without it the last ones would be missing.
    avcodec_send_packet(decoding.codec, nullptr);
    take_pictures(decoding, stream, keep, video);
    return video;
}

}  // namespace host
