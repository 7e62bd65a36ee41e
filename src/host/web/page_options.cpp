#include "host/web/page_options.h"

#include <charconv>
#include <string>

namespace host {
namespace {

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::uint64_t frame_number(std::string_view name, std::string_view value)
{
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc{} || end != value.data() + value.size() || number == 0) {
        throw PageOptionsError(std::string(name) + " must be a frame number from 1, not " + quoted(value));
    }
    return number;
}

}  // namespace

PageOptions parse_page_options(std::string_view query)
{
    if (query.starts_with('?')) {
        query.remove_prefix(1);
    }
    PageOptions options;
    bool clock_given = false;
    std::optional<std::uint64_t> key_frame;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view parameter = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        if (parameter.empty()) {
            continue;
        }
        const std::size_t equals = parameter.find('=');
        const std::string_view name = parameter.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : parameter.substr(equals + 1);
        const bool repeated = (name == "clock" && clock_given) || (name == "key-at" && key_frame) ||
                              (name == "until" && options.last_frame) || (name == "inspect" && options.inspector_open);
        if (repeated) {
            throw PageOptionsError(std::string(name) + " is given twice");
        }
        if (name == "clock") {
            if (value != "real" && value != "virtual") {
                throw PageOptionsError("clock must be real or virtual, not " + quoted(value));
            }
            options.clock = value == "virtual" ? PageClock::virtual_clock : PageClock::real;
            clock_given = true;
        } else if (name == "key-at") {
            key_frame = frame_number(name, value);
        } else if (name == "until") {
            options.last_frame = frame_number(name, value);
        } else if (name == "inspect") {
            if (equals != std::string_view::npos) {
                throw PageOptionsError("inspect takes no value, not " + quoted(value));
            }
            options.inspector_open = true;
        } else {
            throw PageOptionsError("unknown parameter " + quoted(name) +
                                   " (the page takes clock, key-at, until and inspect)");
        }
    }
    if ((key_frame || options.last_frame) && options.clock != PageClock::virtual_clock) {
        throw PageOptionsError("key-at and until need clock=virtual");
    }
    // until may come before key-at: that frame is the same whenever the key
    // comes later, as with cobalt-capture's --frames and --key-at.
    if (key_frame) {
        options.key_frame = *key_frame;
    }
    return options;
}

}  // namespace host
