#include "host/web/browser_host_time.h"

#include <cmath>

#include <emscripten.h>

// clang-format off
EM_JS(void, js_sleep_until_animation_frame, (), {
    Asyncify.handleSleep((wakeUp) => cobaltPage.wakeOnAnimationFrame(wakeUp));
});
// clang-format on

namespace host::web {

std::chrono::nanoseconds BrowserHostTime::now()
{
    return std::chrono::nanoseconds(std::llround(emscripten_get_now() * 1e6));
}

void BrowserHostTime::sleep_for(std::chrono::nanoseconds /*duration*/)
{
    js_sleep_until_animation_frame();
}

}  // namespace host::web
