// The plasma's wave tables built in DOSBox equal the host's, the two
// knife-edge entries included: on the x87 that DOSBox emulates, as the
// program as shipped builds them, and in integer arithmetic, as a build whose
// coprocessor probe answers "none" does.
#include <filesystem>
#include <fstream>
#include <string>
#include <stdexcept>

#include <gtest/gtest.h>

#include "dos_programs.h"
#include "dosbox_session.h"
#include "dosbox_suite.h"
#include "effects/plasma.h"
#include "wave_dump_format.h"

namespace dos_check {
namespace {

WaveDump wave_tables_in_dosbox(const std::filesystem::path& program, const std::string& folder)
{
    DosboxSession session(RUNS_FOLDER / folder, {program}, {program.filename().string()});
    session.wait_for_exit();
    WaveDump tables{};
    std::ifstream in(session.drive() / WAVE_DUMP_FILE, std::ios::binary);
    in.read(reinterpret_cast<char*>(&tables), sizeof tables);
    if (in.gcount() != sizeof tables) {
        throw std::runtime_error(program.filename().string() + " left no whole WAVES.BIN");
    }
    return tables;
}

WaveDump x87_tables()
{
    return wave_tables_in_dosbox(WAVE_DUMP_EXE, "waves");
}

WaveDump integer_tables()
{
    return wave_tables_in_dosbox(WAVE_DUMP_INTEGER_EXE, "waves-integer");
}

// Each suite knows which path its program should have taken.
template <WaveDump (*tables)(), bool x87>
struct WaveTableSuite : DosboxSuite<WaveDump, tables> {
    static constexpr bool X87_EXPECTED = x87;
};

template <typename Suite>
class DosWaveTables : public Suite {};

struct WaveTableNames {
    template <typename Suite>
    static std::string GetName(int)
    {
        return Suite::X87_EXPECTED ? "X87" : "IntegerPath";
    }
};

using WaveTableSuites = testing::Types<WaveTableSuite<x87_tables, true>,
                                       WaveTableSuite<integer_tables, false>>;
TYPED_TEST_SUITE(DosWaveTables, WaveTableSuites, WaveTableNames);

TYPED_TEST(DosWaveTables, EqualTheHostsEntryForEntry)
{
    build_wave_tables();
    const WaveDump& dos_tables = this->run();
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
// DOSBox emulates a coprocessor: the probe finds it unless forced to "none".
TYPED_TEST(DosWaveTables, TakeThePathTheProbeChose)
{
    EXPECT_EQ(this->run().x87_in_use, TypeParam::X87_EXPECTED ? 1 : 0);
}

TYPED_TEST(DosWaveTables, KeepTheKnifeEdgeCosineEntries)
{
    EXPECT_EQ(this->run().cosine[85], 65);
    EXPECT_EQ(this->run().cosine[170], 64);
}

}  // namespace
}  // namespace dos_check
