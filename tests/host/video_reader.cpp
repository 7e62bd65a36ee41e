#include "video_reader.h"

#include <cstring>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace host {
namespace {

constexpr AVRational MICROSECONDS{1, 1'000'000};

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
    while (avcodec_receive_frame(decoding.codec, decoding.frame) == 0) {
        const AVFrame& frame = *decoding.frame;
        const std::size_t number = video.times_us.size();
        video.times_us.push_back(av_rescale_q(frame.best_effort_timestamp, stream->time_base, MICROSECONDS));
        if (keep.count(number) != 0) {
            EXPECT_EQ(frame.format, AV_PIX_FMT_0RGB32) << "picture " << number << " is not RGB";
            if (frame.format == AV_PIX_FMT_0RGB32) {
                std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.width * frame.height));
                for (int row = 0; row < frame.height; ++row) {
                    std::memcpy(&pixels[static_cast<std::size_t>(row * frame.width)],
                                frame.data[0] + static_cast<std::ptrdiff_t>(row) * frame.linesize[0],
                                static_cast<std::size_t>(frame.width) * 4);
                }
                for (std::uint32_t& pixel : pixels) {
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
            EXPECT_EQ(avcodec_send_packet(decoding.codec, decoding.packet), 0) << "a broken packet in " << path;
            take_pictures(decoding, stream, keep, video);
        }
        av_packet_unref(decoding.packet);
    }
    avcodec_send_packet(decoding.codec, nullptr);
    take_pictures(decoding, stream, keep, video);
    return video;
}

}  // namespace host
