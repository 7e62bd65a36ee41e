#include "host/web/browser_host_time.h"

#include <algorithm>
#include <cmath>

#include <emscripten.h>

namespace host::web {

std::chrono::nanoseconds BrowserHostTime::now()
{
    return std::chrono::nanoseconds(std::llround(emscripten_get_now() * 1e6));
}

void BrowserHostTime::sleep_for(std::chrono::nanoseconds duration)
{
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(duration);
    emscripten_sleep(static_cast<unsigned>(std::max<std::chrono::milliseconds::rep>(milliseconds.count(), 0)));
}

}  // namespace host::web
