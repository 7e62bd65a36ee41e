#pragma once
// The base of every suite that boots QEMU: the suite's one run, made before
// its first test and shared by its tests. Without QEMU a suite skips, saying
// why, or fails where missing_tools_may_skip says so (CI, scripts/test).

#include <filesystem>

#include "emulator_suite.h"
#include "qemu_machine.h"

namespace boot_check {

inline const std::filesystem::path BOOT_IMAGE = COBALT_BOOT_IMAGE;
inline const std::filesystem::path COBALT_EXE = COBALT_DOS_EXE;
inline const std::filesystem::path PROBE_EXE = COBALT_BOOT_PROBE_EXE;
inline const std::filesystem::path RUNS_FOLDER = COBALT_QEMU_RUNS_FOLDER;

inline constexpr char QEMU_NAME[] = "QEMU";

template <typename Result, Result (*run_in_qemu)()>
using QemuSuite = EmulatorSuite<Result, run_in_qemu, qemu_unavailable, QEMU_NAME>;

}  // namespace boot_check
