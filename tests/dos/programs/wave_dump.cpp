// WAVES.EXE: builds the plasma's wave tables on the path the coprocessor
// probe chose and saves them with that choice, for comparison with the
// tables the host builds.
#include "dos/coprocessor.h"
#include "dos/dos_file.h"
#include "effects/plasma.h"
#include "wave_dump_format.h"

namespace {
WaveDump dump;
}  // namespace

int main()
{
    build_wave_tables();
    for (uint16_t i = 0; i < WAVE_DUMP_ENTRIES; ++i) {
        dump.sine[i] = sine_table[i];
        dump.cosine[i] = cosine_table[i];
    }
    dump.x87_in_use = x87_in_use ? 1 : 0;
    return write_dos_file(WAVE_DUMP_FILE, &dump, sizeof dump) ? 0 : 1;
}
