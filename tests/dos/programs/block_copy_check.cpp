// BLOCKS.EXE: the DOS build's text-screen block copy for every rectangle of
// the table, each onto a screen filled with blanks, and how many cells of
// page 0 took the source's cell; saved in BLOCKS.BIN.
#include "block_copy_format.h"
#include "dos/dos_file.h"
#include "platform/adapter_io.h"
#include "platform/console_services.h"
#include "text_memory.h"

namespace {

constexpr uint16_t SCREEN_CELLS = 80 * 25;
constexpr uint16_t BLANK_CELL = 0x0720;
// Character and attribute of every source cell, told apart from a blank.
constexpr uint8_t SOURCE_CHARACTER = 'A';
constexpr uint8_t SOURCE_ATTRIBUTE = 0x1E;

uint8_t source_cells[SCREEN_CELLS * 2];
BlockCopyReport report;

uint16_t cells_from_source()
{
    uint16_t count = 0;
    for (uint16_t offset = 0; offset < SCREEN_CELLS * 2; offset += 2) {
        if (load_text_byte(offset) == SOURCE_CHARACTER &&
            load_text_byte(static_cast<uint16_t>(offset + 1)) == SOURCE_ATTRIBUTE) {
            ++count;
        }
    }
    return count;
}

}  // namespace

int main()
{
    for (uint16_t i = 0; i < SCREEN_CELLS; ++i) {
        source_cells[2 * i] = SOURCE_CHARACTER;
        source_cells[2 * i + 1] = SOURCE_ATTRIBUTE;
    }
    for (uint16_t i = 0; i < BLOCK_RECTANGLE_COUNT; ++i) {
        for (uint16_t offset = 0; offset < SCREEN_CELLS * 2; offset += 2) {
            video_store16(TEXT_SEGMENT, offset, BLANK_CELL);
        }
        const BlockRectangle& r = BLOCK_RECTANGLES[i];
        report.results[i].returned =
            static_cast<uint16_t>(copy_text_block(r.left, r.top, r.right, r.bottom, source_cells));
        report.results[i].cells_changed = cells_from_source();
    }
    return write_dos_file(BLOCK_COPY_FILE, &report, sizeof report) ? 0 : 1;
}
