// int 10h, the video BIOS. Some video BIOSes do not preserve BP, SI and DI
// across a call, so all three are given up or saved.
#include "platform/bios_video.h"

namespace {
constexpr uint16_t SET_VIDEO_MODE = 0x0000;
constexpr uint16_t SET_CURSOR_POSITION = 0x0200;
}  // namespace

void bios_set_video_mode(uint8_t mode)
{
    uint16_t function = SET_VIDEO_MODE | mode;
    asm volatile("pushl %%ebp\n\t"
                 "int $0x10\n\t"
                 "popl %%ebp"
                 : "+a"(function)
                 :
                 : "bx", "cx", "dx", "si", "di", "cc", "memory");
}

void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column)
{
    uint16_t function = SET_CURSOR_POSITION;
    uint16_t page_in_bh = static_cast<uint16_t>(page << 8);
    uint16_t row_and_column = static_cast<uint16_t>(row << 8 | column);
    asm volatile("pushl %%ebp\n\t"
                 "int $0x10\n\t"
                 "popl %%ebp"
                 : "+a"(function), "+b"(page_in_bh), "+d"(row_and_column)
                 :
                 : "cx", "si", "di", "cc", "memory");
}
