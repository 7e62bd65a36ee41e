#include "host/capture/frame_log.h"

#include <gtest/gtest.h>

namespace host::capture {
namespace {

TEST(FrameLog, OneLineWithEveryField)
{
    pc::Frame frame;
    frame.number = 200;
    frame.time = 2'853'712'345'678;  // 2,853,712.345678 us
    frame.text_mode = false;
    frame.bios_mode = 0x13;
    frame.width = 3;
    frame.height = 3;
    frame.display_start = 16000;
    frame.pixels = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The standard check value of CRC-32 is that of "123456789".
    EXPECT_EQ(pixels_crc32(frame), 0xCBF43926u);
    EXPECT_EQ(frame_log_line(frame).substr(0, 95),
              "frame=200 time_us=2853712 mode=graphics/13h size=3x3 start=0x3E80 crc32=cbf43926 palette_crc32=");

    frame.text_mode = true;
    frame.bios_mode = 0x03;
    frame.palette[1] = {255, 0, 0};
    const std::string text_line = frame_log_line(frame);
    EXPECT_NE(text_line.find(" mode=text/03h "), std::string::npos);
    EXPECT_EQ(text_line.find('\n'), std::string::npos);
    pc::Frame black = frame;
    black.palette[1] = {};
    EXPECT_NE(palette_crc32(frame), palette_crc32(black));
    EXPECT_EQ(pixels_crc32(frame), pixels_crc32(black));
}

}  // namespace
}  // namespace host::capture
