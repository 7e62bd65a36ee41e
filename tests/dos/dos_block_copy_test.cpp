// The DOS build's text-screen block copy in DOSBox: a rectangle on the 80 x 25
// screen is copied whole, any other is refused and leaves the screen as it was.
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "block_copy_format.h"
#include "dos_programs.h"
#include "dosbox_session.h"
#include "dosbox_suite.h"

namespace dos_check {
namespace {

BlockCopyReport block_copies_in_dosbox()
{
    DosboxSession session(RUNS_FOLDER / "blocks", {BLOCK_COPY_EXE}, {"BLOCKS.EXE"});
    session.wait_for_exit();
    BlockCopyReport report{};
    std::ifstream in(session.drive() / BLOCK_COPY_FILE, std::ios::binary);
    in.read(reinterpret_cast<char*>(&report), sizeof report);
    if (in.gcount() != sizeof report) {
        throw std::runtime_error("BLOCKS.EXE left no whole BLOCKS.BIN");
    }
    return report;
}

class DosBlockCopy : public DosboxSuite<BlockCopyReport, block_copies_in_dosbox> {};

TEST_F(DosBlockCopy, CopiesRectanglesOnTheScreenWholeAndRefusesTheRest)
{
    for (std::uint16_t i = 0; i < BLOCK_RECTANGLE_COUNT; ++i) {
        const BlockRectangle& r = BLOCK_RECTANGLES[i];
        const bool on_screen = 1 <= r.left && r.left <= r.right && r.right <= 80 && 1 <= r.top &&
                               r.top <= r.bottom && r.bottom <= 25;
        const int cells = on_screen ? (r.right - r.left + 1) * (r.bottom - r.top + 1) : 0;
        const BlockCopyResult& result = run().results[i];
        EXPECT_EQ(result.returned, on_screen ? 1 : 0)
            << "left " << r.left << ", top " << r.top << ", right " << r.right << ", bottom " << r.bottom;
        EXPECT_EQ(result.cells_changed, cells)
            << "left " << r.left << ", top " << r.top << ", right " << r.right << ", bottom " << r.bottom;
    }
}

}  // namespace
}  // namespace dos_check
