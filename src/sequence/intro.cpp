#include "sequence/intro.h"

#include "art/artwork.h"
#include "effects/caption_wipe.h"
#include "effects/effect_loop.h"
#include "effects/logo.h"
#include "platform/bios_video.h"
#include "platform/console_services.h"
#include "vga/mode_setup.h"
#include "vga/palette.h"

namespace {
constexpr uint8_t TEXT_MODE_80X25 = 0x03;
constexpr uint16_t UNCHAINED_320X200 = 0;
}  // namespace

// One straight line of stages, each run to completion; no result is examined.
void play_intro()
{
    fade_to_black();                        // the screen we were started from dims
    set_unchained_mode(UNCHAINED_320X200);
    fade_to_black();                        // the BIOS default palette, unseen on a cleared screen
    draw_logo();
    load_intro_palette();                   // the logo shows at once
    start_caption_wipe();                   // the first caption's first column, every show
    run_effect_loop();                      // until a key is waiting
    flash_to_white();
    fade_to_black();

    read_key();                             // the key that ended the animation
    bios_set_video_mode(TEXT_MODE_80X25);
    copy_text_block(1, 1, END_SCREEN_COLUMNS, END_SCREEN_SHOWN_LINES, end_screen_cells);
    bios_set_cursor_position(0, END_SCREEN_SHOWN_LINES, 0);   // the line under the art
}
