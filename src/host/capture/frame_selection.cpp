#include "host/capture/frame_selection.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace host::capture {
namespace {

[[noreturn]] void reject(std::string_view list, std::string_view item, std::string_view problem)
{
    throw FrameListError("bad frame list \"" + std::string(list) + "\": \"" + std::string(item) + "\" " +
                         std::string(problem));
}

std::uint64_t parse_frame_number(std::string_view list, std::string_view item, std::string_view digits)
{
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        reject(list, item, "is not a frame number or range");
    }
    std::uint64_t frame = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), frame);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        reject(list, item, "is too large");
    }
    if (frame == 0) {
        reject(list, item, "names frame 0; frames count from 1");
    }
    return frame;
}

}  // namespace

FrameSelection FrameSelection::parse(std::string_view list)
{
    FrameSelection selection;
    if (list == "all") {
        selection.all_ = true;
        return selection;
    }
    if (list.empty()) {
        throw FrameListError("bad frame list: it is empty (give numbers, ranges or \"all\")");
    }
    std::string_view rest = list;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        if (item.empty()) {
            throw FrameListError("bad frame list \"" + std::string(list) + "\": it has an empty item");
        }
        const std::size_t dash = item.find('-');
        const std::uint64_t first = parse_frame_number(list, item, item.substr(0, dash));
        const std::uint64_t last = dash == std::string_view::npos ? first
                                                                  : parse_frame_number(list, item, item.substr(dash + 1));
        if (last < first) {
            reject(list, item, "runs backwards");
        }
        selection.ranges_.emplace_back(first, last);
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return selection;
}

bool FrameSelection::contains(std::uint64_t frame) const
{
    return all_ || std::any_of(ranges_.begin(), ranges_.end(), [frame](const auto& range) {
               return frame >= range.first && frame <= range.second;
           });
}

std::uint64_t FrameSelection::last() const
{
    std::uint64_t highest = 0;
    for (const auto& range : ranges_) {
        highest = std::max(highest, range.second);
    }
    return highest;
}

}  // namespace host::capture
