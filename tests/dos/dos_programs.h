#pragma once
// Where the build put the DOS programs, and the folder the DOSBox runs use.
#include <filesystem>

namespace dos_check {

inline const std::filesystem::path COBALT_EXE = COBALT_DOS_EXE;
inline const std::filesystem::path SCREEN_DUMP_EXE = COBALT_DOS_SCREEN_DUMP_EXE;
inline const std::filesystem::path WAVE_DUMP_EXE = COBALT_DOS_WAVE_DUMP_EXE;
// The same two with the coprocessor probe's answer forced to "none".
inline const std::filesystem::path COBALT_INTEGER_EXE = COBALT_DOS_INTEGER_EXE;
inline const std::filesystem::path COBALT_INTEGER_MAP = COBALT_DOS_INTEGER_MAP;
inline const std::filesystem::path WAVE_DUMP_INTEGER_EXE = COBALT_DOS_WAVE_DUMP_INTEGER_EXE;
inline const std::filesystem::path MODE_CHECK_EXE = COBALT_DOS_MODE_CHECK_EXE;
inline const std::filesystem::path BLOCK_COPY_EXE = COBALT_DOS_BLOCK_COPY_EXE;
inline const std::filesystem::path RUNS_FOLDER = COBALT_DOSBOX_RUNS_FOLDER;

}  // namespace dos_check
