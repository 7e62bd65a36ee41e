#pragma once
// The animation: one frame per vertical retrace until a key is waiting. The
// key is left unread.
#include <stdint.h>

// The page programmed as the next display start and painted this frame: 0 or
// 16000, so pages 0 and 1 alternate.
extern uint16_t draw_page;

// The loop's entry, once: the intro palette again, the wave tables, the
// plasma phases and the first page.
void start_effect_loop();

// One frame: a caption column, the wait for the display, the page swap and a
// fresh plasma band. The show paces it with wait_retrace; the frame-budget
// benchmark passes a wait that returns at once, to time the work alone.
void run_effect_frame(void (*wait_for_display)());

// start_effect_loop, then run_effect_frame paced by the retrace while no key
// is waiting; the key test comes before every frame, the first one included.
void run_effect_loop();
