#include "host/web/page_options.h"

#include <charconv>
#include <string>

namespace host::web {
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

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A name or a value as the browser's URLSearchParams reads it: "+" is a
// space and %XX a byte. Nothing when a "%" is not followed by two hex digits.
std::optional<std::string> decoded(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            result += ' ';
        } else if (text[i] != '%') {
            result += text[i];
        } else if (i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
            result += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return result;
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
        const std::size_t equals = parameter.find('=');
        // Links gather parameters of other sites (a social network's click
        // id, a campaign's tags): whatever is not the page's own is left alone.
        const std::optional<std::string> name = decoded(parameter.substr(0, equals));
        if (!name || (*name != "clock" && *name != "key-at" && *name != "until" && *name != "inspect")) {
            continue;
        }
        const std::string_view raw_value =
            equals == std::string_view::npos ? std::string_view{} : parameter.substr(equals + 1);
        const std::optional<std::string> value = decoded(raw_value);
        if (!value) {
            throw PageOptionsError(*name + " has a broken %-escape in " + quoted(raw_value));
        }
        const bool repeated = (*name == "clock" && clock_given) || (*name == "key-at" && key_frame) ||
                              (*name == "until" && options.last_frame) || (*name == "inspect" && options.inspector_open);
        if (repeated) {
            throw PageOptionsError(*name + " is given twice");
        }
        if (*name == "clock") {
            if (*value != "real" && *value != "virtual") {
                throw PageOptionsError("clock must be real or virtual, not " + quoted(*value));
            }
            options.clock = *value == "virtual" ? PageClock::virtual_clock : PageClock::real;
            clock_given = true;
        } else if (*name == "key-at") {
            key_frame = frame_number(*name, *value);
        } else if (*name == "until") {
            options.last_frame = frame_number(*name, *value);
        } else {
            if (equals != std::string_view::npos) {
                throw PageOptionsError("inspect takes no value, not " + quoted(*value));
            }
            options.inspector_open = true;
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

}  // namespace host::web
