#pragma once
// The base of every suite that runs DOSBox: the suite's one DOSBox run,
// made before its first test and shared by its tests. Without DOSBox's tools
// a suite skips, saying why, or fails where missing_tools_may_skip says so.

#include "dosbox_session.h"
#include "emulator_suite.h"

namespace dos_check {

inline constexpr char DOSBOX_NAME[] = "DOSBox";

template <typename Result, Result (*run_in_dosbox)()>
using DosboxSuite = EmulatorSuite<Result, run_in_dosbox, dosbox_unavailable, DOSBOX_NAME>;

}  // namespace dos_check
