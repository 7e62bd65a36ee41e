// The plasma's wave tables built in DOSBox by the DOS build's soft sine,
// cosine and ceiling equal the host's, the two knife-edge entries included.
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "dos_programs.h"
#include "dosbox_session.h"
#include "dosbox_suite.h"
#include "effects/plasma.h"
#include "wave_dump_format.h"

namespace dos_check {
namespace {

WaveDump wave_tables_in_dosbox()
{
    DosboxSession session(RUNS_FOLDER / "waves", {WAVE_DUMP_EXE}, {"WAVES.EXE"});
    session.wait_for_exit();
    WaveDump tables{};
    std::ifstream in(session.drive() / WAVE_DUMP_FILE, std::ios::binary);
    in.read(reinterpret_cast<char*>(&tables), sizeof tables);
    if (in.gcount() != sizeof tables) {
        throw std::runtime_error("WAVES.EXE left no whole WAVES.BIN");
    }
    return tables;
}

class DosWaveTables : public DosboxSuite<WaveDump, wave_tables_in_dosbox> {};

TEST_F(DosWaveTables, EqualTheHostsEntryForEntry)
{
    build_wave_tables();
    const WaveDump& dos_tables = run();
    int differing = 0;
    for (int i = 0; i < WAVE_DUMP_ENTRIES; ++i) {
        EXPECT_EQ(dos_tables.sine[i], sine_table[i]) << "sine entry " << i;
        EXPECT_EQ(dos_tables.cosine[i], cosine_table[i]) << "cosine entry " << i;
        differing += (dos_tables.sine[i] != sine_table[i]) + (dos_tables.cosine[i] != cosine_table[i]);
    }
    std::printf("wave tables: %d of %d entries differ from the host's\n", differing,
                2 * WAVE_DUMP_ENTRIES);
}

// 128 cos x lies 2.5e-14 above and 5.1e-14 below -64 at these two entries.
TEST_F(DosWaveTables, KeepTheKnifeEdgeCosineEntries)
{
    EXPECT_EQ(run().cosine[85], 65);
    EXPECT_EQ(run().cosine[170], 64);
}

}  // namespace
}  // namespace dos_check
