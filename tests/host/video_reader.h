#pragma once
// A video file read back through FFmpeg's libraries: every picture's
// presentation time, and the pixels of the pictures asked for, lossy ones
// turned back into RGB as a player does, by the colours the file is tagged
// with (the formulas written out here, not the libraries' converter).
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace host {

struct DecodedVideo {
    std::string codec;
    int width = 0;
    int height = 0;
    // The stream's time base, as microseconds (1000 for milliseconds).
    double tick_us = 0;
    double duration_us = 0;
    // The colour tags of 4:2:0 video: "bt709" or "bt601", "limited" or "full"
    // (empty when the file does not say).
    std::string matrix;
    std::string range;
    std::vector<std::int64_t> times_us;  // in presentation order
    // Picture number (from 0) to 0x00RRGGBB colours.
    std::map<std::size_t, std::vector<std::uint32_t>> pictures;
};

// Fails the current test (and returns what it has) when the file does not open.
DecodedVideo read_video(const std::filesystem::path& path, const std::set<std::size_t>& keep = {});

}  // namespace host
