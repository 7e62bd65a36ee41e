#pragma once
// What the page's address asks for, after the "?":
//   (nothing)                        the show on the real clock
//   clock=virtual                    on the virtual clock, the key at frame 1000
//   clock=virtual&key-at=N&until=K   the key at frame N, stopping at frame K
//   inspect (with any of these)      the inspector's panel open from the start
// Without until, a virtual run stops at the end screen; an until past the
// end screen is refused once the run gets there (main.cpp).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "host/run/scripted_run.h"

namespace host::web {

enum class PageClock { real, virtual_clock };

struct PageOptions {
    PageClock clock = PageClock::real;
    std::uint64_t key_frame = run::DEFAULT_KEY_FRAME;
    std::optional<std::uint64_t> last_frame;  // until
    bool inspector_open = false;
    bool operator==(const PageOptions&) const = default;
};

// The one line the page shows for an address it cannot follow.
struct PageOptionsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `query` is location.search, with or without its "?".
PageOptions parse_page_options(std::string_view query);

}  // namespace host::web
