#include "host/web/page_bridge.h"

#include <emscripten.h>

#include "host/web/page_screen.h"

// clang-format off
EM_JS(void, js_frame, (double number, int first_red), { cobaltPage.frameScannedOut(number, first_red); });
EM_JS(void, js_stopped, (double number, int width, int height, const void* pixels, const void* palette), {
    cobaltPage.stoppedAt(HEAPU8, number, width, height, pixels, palette);
});
EM_JS(int, js_next_key, (), { return cobaltPage.nextKey(); });
EM_JS(int, js_visible, (), { return cobaltPage.visible() ? 1 : 0; });
EM_JS(void, js_show_end_text, (const char* html), { cobaltPage.showEndText(UTF8ToString(html)); });
EM_JS(void, js_show_started, (), { cobaltPage.showStarted(); });
EM_JS(void, js_open_inspector, (), { cobaltPage.openInspector(); });
EM_JS(void, js_show_error, (const char* message), { cobaltPage.showError(UTF8ToString(message)); });
EM_JS(void, js_set_icon, (const void* pixels, int size), { cobaltPage.setIcon(HEAPU8, pixels, size); });
// clang-format on

namespace host::web {
namespace {

// nextKey()'s packing: usage in bits 0-9, modifiers in 10-25, repeat in 26;
// of the modifiers the page gives Shift and the two locks.
constexpr int USAGE_BITS = 10;
constexpr int MODIFIER_BITS = 16;
constexpr unsigned PAGE_SHIFT = 0x0001;
constexpr unsigned PAGE_NUM_LOCK = 0x1000;
constexpr unsigned PAGE_CAPS_LOCK = 0x2000;

}  // namespace

void page_frame_scanned_out(const pc::Frame& frame)
{
    keep_frame_for_screen(frame);
    js_frame(static_cast<double>(frame.number), frame.palette[0].red);
}

void page_stopped_at(const pc::Frame& frame)
{
    js_stopped(static_cast<double>(frame.number), frame.width, frame.height, frame.pixels.data(),
               frame.palette.data());
}

std::optional<PageKey> page_next_key()
{
    const int packed = js_next_key();
    if (packed < 0) {
        return std::nullopt;
    }
    const auto page_modifiers = static_cast<unsigned>(packed >> USAGE_BITS) & ((1U << MODIFIER_BITS) - 1);
    PageKey key;
    key.key.usage = packed & ((1 << USAGE_BITS) - 1);
    key.key.modifiers |= (page_modifiers & PAGE_SHIFT) != 0 ? run::MODIFIER_SHIFT : 0;
    key.key.modifiers |= (page_modifiers & PAGE_NUM_LOCK) != 0 ? run::MODIFIER_NUM_LOCK : 0;
    key.key.modifiers |= (page_modifiers & PAGE_CAPS_LOCK) != 0 ? run::MODIFIER_CAPS_LOCK : 0;
    key.repeat = ((packed >> (USAGE_BITS + MODIFIER_BITS)) & 1) != 0;
    return key;
}

bool page_visible()
{
    return js_visible() != 0;
}

void page_show_end_text(const std::string& html)
{
    js_show_end_text(html.c_str());
}

void page_show_started()
{
    js_show_started();
}

void page_set_icon(const IconPixels& icon)
{
    js_set_icon(icon.data(), icon::PAGE_ICON_SIZE);
}

void page_open_inspector()
{
    js_open_inspector();
}

void page_show_error(const std::string& message)
{
    js_show_error(message.c_str());
}

}  // namespace host::web
