#include "effects/effect_loop.h"

#include "effects/caption_wipe.h"
#include "effects/plasma.h"
#include "platform/console_services.h"
#include "vga/display.h"
#include "vga/palette.h"

uint16_t draw_page;

namespace {
constexpr uint8_t WAVE_PHASE_A_START = 50;
constexpr uint8_t WAVE_PHASE_B_START = 90;
}  // namespace

void start_effect_loop()
{
    load_intro_palette();
    build_wave_tables();
    wave_phase_a = WAVE_PHASE_A_START;
    wave_phase_b = WAVE_PHASE_B_START;
    draw_page = 0;
}

void run_effect_frame(void (*wait_for_display)())
{
    step_caption_wipe();
    // The loop counts the caption's frames and the wipe turns 320 into the
    // next phase (step_caption_wipe): the column reads 320 from here until
    // the next frame's step wraps it.
    ++caption_column;
    wait_for_display();
    // The start written now is taken over at the next retrace, so the band
    // below is painted while the other page is on screen.
    draw_page = static_cast<uint16_t>(PAGE_BYTES - draw_page);
    set_display_start(draw_page);
    --wave_phase_a;
    ++wave_phase_b;
    draw_plasma(draw_page);
}

void run_effect_loop()
{
    start_effect_loop();
    while (!key_available()) {
        run_effect_frame(wait_retrace);
    }
}
