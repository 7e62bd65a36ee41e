#pragma once
// The frames that --frames names: frame numbers and inclusive ranges joined
// by commas ("1,100-120"), or "all". Frames count from 1.
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace host::capture {

struct FrameListError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

class FrameSelection {
public:
    // No frame.
    FrameSelection() = default;
    // Throws FrameListError naming the list and what is wrong with it.
    static FrameSelection parse(std::string_view list);

    bool contains(std::uint64_t frame) const;
    bool empty() const { return !all_ && ranges_.empty(); }
    bool all() const { return all_; }
    // The highest frame named (0 for none); meaningless with all().
    std::uint64_t last() const;

private:
    bool all_ = false;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges_;
};

}  // namespace host::capture
