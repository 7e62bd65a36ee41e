// The text-screen block copy stores straight into text memory, page 0 of the
// colour text screen at B800, without waiting for a retrace.
#include "platform/adapter_io.h"
#include "platform/console_services.h"

namespace {
constexpr uint16_t TEXT_SEGMENT = 0xB800;
constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;
constexpr int CELL_BYTES = 2;
}  // namespace

int copy_text_block(int left, int top, int right, int bottom, const uint8_t* cells)
{
    if (left < 1 || left > right || right > TEXT_COLUMNS || top < 1 || top > bottom ||
        bottom > TEXT_ROWS) {
        return 0;
    }
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const uint16_t cell = static_cast<uint16_t>(cells[0] | cells[1] << 8);
            const int offset = ((row - 1) * TEXT_COLUMNS + (column - 1)) * CELL_BYTES;
            video_store16(TEXT_SEGMENT, static_cast<uint16_t>(offset), cell);
            cells += CELL_BYTES;
        }
    }
    return 1;
}
