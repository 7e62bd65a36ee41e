/*
 * Decides by exact comparison with two environment variables whether checks may skip; `CI=1` alone
 * still allows it.
 */
#include "required_tools.h"

#include <cstdlib>
#include <string_view>

namespace {

bool set_to(const char* name, std::string_view value)
{
    const char* found = std::getenv(name);
    return found != nullptr && value == found;
}

}  // namespace

bool missing_tools_may_skip()
{
    return !set_to("CI", "true") && !set_to("COBALT_REQUIRE_TEST_TOOLS", "1");
}
