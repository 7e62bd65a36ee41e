// SCRDUMP.EXE: run straight after COBALT.EXE, it saves what the intro left on
// the text screen: page 0 of text memory, the cursor and the video mode.
#include <stdint.h>

#include "dos/dos_file.h"
#include "screen_dump_format.h"

namespace {

constexpr uint16_t TEXT_SEGMENT = 0xB800;
constexpr uint16_t GET_CURSOR_POSITION = 0x0300;
constexpr uint16_t GET_VIDEO_MODE = 0x0F00;

uint8_t load_text_byte(uint16_t offset)
{
    uint8_t value;
    asm volatile("movw %w1, %%fs\n\t"
                 "movb %%fs:(%k2), %0"
                 : "=q"(value)
                 : "r"(TEXT_SEGMENT), "r"(static_cast<uint32_t>(offset))
                 : "memory");
    return value;
}

ScreenDump dump;

}  // namespace

int main()
{
    for (uint16_t i = 0; i < SCREEN_DUMP_CELL_BYTES; ++i) {
        dump.cells[i] = load_text_byte(i);
    }
    uint16_t ax = GET_CURSOR_POSITION;
    uint16_t page_in_bh = 0;
    uint16_t row_and_column;
    asm volatile("int $0x10" : "+a"(ax), "+b"(page_in_bh), "=d"(row_and_column) : : "cx", "cc");
    dump.cursor_row = static_cast<uint8_t>(row_and_column >> 8);
    dump.cursor_column = static_cast<uint8_t>(row_and_column & 0xFF);
    ax = GET_VIDEO_MODE;
    asm volatile("int $0x10" : "+a"(ax) : : "bx", "cc");
    dump.video_mode = static_cast<uint8_t>(ax & 0xFF);
    return write_dos_file(SCREEN_DUMP_FILE, &dump, sizeof dump) ? 0 : 1;
}
