#include "host/web/page_options.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace host::web {
namespace {

PageOptions virtual_run(std::uint64_t key_frame, std::optional<std::uint64_t> last_frame, bool inspector_open = false)
{
    return {PageClock::virtual_clock, key_frame, last_frame, inspector_open};
}

// The README's default: the page's virtual run is cobalt-capture's.
constexpr std::uint64_t DOCUMENTED_KEY_FRAME = 1000;

TEST(PageOptions, AddressesThePageFollows)
{
    const struct {
        const char* query;
        PageOptions expected;
    } cases[] = {
        {"", PageOptions{}},
        {"?", PageOptions{}},
        {"?clock=real", PageOptions{}},
        {"?clock=virtual", virtual_run(DOCUMENTED_KEY_FRAME, std::nullopt)},
        {"?clock=virtual&key-at=20&until=30", virtual_run(20, 30)},
        {"key-at=20&until=30&clock=virtual", virtual_run(20, 30)},
        // A frame before the key is the same whenever the key comes.
        {"?clock=virtual&key-at=2300&until=461", virtual_run(2300, 461)},
        {"?clock=virtual&until=1", virtual_run(DOCUMENTED_KEY_FRAME, 1)},
        {"?clock=virtual&&key-at=5&", virtual_run(5, std::nullopt)},
        {"?inspect", PageOptions{PageClock::real, DOCUMENTED_KEY_FRAME, std::nullopt, true}},
        {"?clock=virtual&inspect&until=30", virtual_run(DOCUMENTED_KEY_FRAME, 30, true)},
        // Parameters of other sites, as shared links carry them, are not the page's.
        {"?fbclid=IwAR0abc&utm_source=news", PageOptions{}},
        {"?speed=2&clock=virtual&until=9", virtual_run(DOCUMENTED_KEY_FRAME, 9)},
        {"?%zz=1&clock=virtual", virtual_run(DOCUMENTED_KEY_FRAME, std::nullopt)},
        // Escaped names and values read as the browser reads them.
        {"?clock=%76irtual&key%2Dat=%32%30", virtual_run(20, std::nullopt)},
        {"?clock=virtual&until=%33%30&inspect", virtual_run(DOCUMENTED_KEY_FRAME, 30, true)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_page_options(c.query), c.expected) << c.query;
    }
}

TEST(PageOptions, RefusalsNameTheParameterAndItsValue)
{
    const struct {
        const char* query;
        std::vector<std::string> words;
    } cases[] = {
        {"?clock=virtual&key-at=abc", {"key-at", "\"abc\""}},
        {"?clock=virtual&key-at=-1", {"key-at", "\"-1\""}},
        {"?clock=virtual&key-at=7 ", {"key-at", "\"7 \""}},
        {"?clock=virtual&until=0", {"until", "\"0\""}},
        {"?clock=virtual&until", {"until", "\"\""}},
        {"?clock=virtual&until=99999999999999999999999", {"until"}},
        {"?clock=fast", {"clock", "\"fast\""}},
        {"?clock=%76irtual&until=%3", {"until", "\"%3\""}},
        {"?clock=virtual&until=1%2B", {"until", "\"1+\""}},
        {"?clock=virtual+", {"clock", "\"virtual \""}},
        {"?inspect=1", {"inspect", "\"1\""}},
        {"?inspect=", {"inspect", "\"\""}},
        {"?inspect&inspect", {"inspect", "twice"}},
        {"?until=5", {"clock=virtual"}},
        {"?clock=virtual&key-at=5&key-at=6", {"key-at", "twice"}},
    };
    for (const auto& c : cases) {
        try {
            parse_page_options(c.query);
            ADD_FAILURE() << c.query << " was accepted";
        } catch (const PageOptionsError& error) {
            const std::string line = error.what();
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            for (const auto& word : c.words) {
                EXPECT_NE(line.find(word), std::string::npos) << c.query << ": " << line;
            }
        }
    }
}

}  // namespace
}  // namespace host::web
