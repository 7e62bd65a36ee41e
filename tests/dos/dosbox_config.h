#pragma once
// The configuration of one DOSBox run, written fresh for every run so that no
// user configuration takes part; DOSBox reads it after the base
// configuration that the check shares with the DOS benchmarks.
#include <filesystem>
#include <string>
#include <vector>

namespace dos_check {

inline const std::filesystem::path DOSBOX_BASE_CONFIG = COBALT_DOSBOX_BASE_CONFIG;

struct DosboxConfig {
    std::filesystem::path drive;     // mounted as C:
    std::filesystem::path captures;  // where screenshots and video recordings go
    std::vector<std::string> commands;   // run on C: in order; then DOSBox exits
};

std::string dosbox_config_text(const DosboxConfig& config);

}  // namespace dos_check
