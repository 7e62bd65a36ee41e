// The plasma's wave tables built in DOSBox by the DOS build's soft sine,
// cosine and ceiling equal the host's, the two knife-edge entries included.
#include <fstream>

#include <gtest/gtest.h>

#include "dos_programs.h"
#include "dosbox_session.h"
#include "effects/plasma.h"
#include "wave_dump_format.h"

namespace dos_check {
namespace {

class DosWaveTables : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (dosbox_unavailable()) {
            return;
        }
        try {
            DosboxSession session(RUNS_FOLDER / "waves", {WAVE_DUMP_EXE}, {"WAVES.EXE"});
            session.wait_for_exit();
            std::ifstream in(session.drive() / WAVE_DUMP_FILE, std::ios::binary);
            in.read(reinterpret_cast<char*>(&dos_tables_), sizeof dos_tables_);
            if (in.gcount() != sizeof dos_tables_) {
                error_ = "WAVES.EXE left no whole WAVES.BIN";
            }
        } catch (const std::exception& error) {
            error_ = error.what();
        }
    }

    void SetUp() override
    {
        if (const auto reason = dosbox_unavailable()) {
            GTEST_SKIP() << "DOSBox check skipped: " << *reason;
        }
        ASSERT_TRUE(error_.empty()) << error_;
    }

    static WaveDump dos_tables_;
    static std::string error_;
};

WaveDump DosWaveTables::dos_tables_;
std::string DosWaveTables::error_;

TEST_F(DosWaveTables, EqualTheHostsEntryForEntry)
{
    build_wave_tables();
    int differing = 0;
    for (int i = 0; i < WAVE_DUMP_ENTRIES; ++i) {
        EXPECT_EQ(dos_tables_.sine[i], sine_table[i]) << "sine entry " << i;
        EXPECT_EQ(dos_tables_.cosine[i], cosine_table[i]) << "cosine entry " << i;
        differing += (dos_tables_.sine[i] != sine_table[i]) + (dos_tables_.cosine[i] != cosine_table[i]);
    }
    std::printf("wave tables: %d of %d entries differ from the host's\n", differing,
                2 * WAVE_DUMP_ENTRIES);
}

// 128 cos x lies 2.5e-14 above and 5.1e-14 below -64 at these two entries.
TEST_F(DosWaveTables, KeepTheKnifeEdgeCosineEntries)
{
    EXPECT_EQ(dos_tables_.cosine[85], 65);
    EXPECT_EQ(dos_tables_.cosine[170], 64);
}

}  // namespace
}  // namespace dos_check
