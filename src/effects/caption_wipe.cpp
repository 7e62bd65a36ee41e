#include "effects/caption_wipe.h"

#include "art/artwork.h"
#include "vga/display.h"

int16_t caption_phase;
int16_t caption_column;
uint16_t caption_src;

namespace {

// A drawing phase names its image, whose top row lands on first_row; an
// erase phase has none and clears the whole band. Rows past the bottom of the
// screen are visited, and their image bytes consumed, but not stored.
struct CaptionPhase {
    const FarImage* image;
    uint16_t first_row;
    uint16_t last_row;
};

constexpr uint16_t BAND_FIRST_ROW = 142;
constexpr uint16_t BAND_LAST_ROW = 199;

const CaptionPhase caption_phases[CAPTION_PHASES] = {
    {&caption_a, 142, 142 + CAPTION_A_HEIGHT - 1},
    {nullptr, BAND_FIRST_ROW, BAND_LAST_ROW},
    {&caption_b, 146, 146 + CAPTION_B_HEIGHT - 1},
    {nullptr, BAND_FIRST_ROW, BAND_LAST_ROW},
    {&caption_c, 143, 143 + CAPTION_C_HEIGHT - 1},
    {nullptr, BAND_FIRST_ROW, BAND_LAST_ROW},
};

}  // namespace

void start_caption_wipe()
{
    caption_phase = 0;
    caption_column = 0;
    caption_src = 0;
}

void step_caption_wipe()
{
    const uint8_t saved_map_mask = save_map_mask();
    // The frame loop advances the column after each call (run_effect_frame),
    // as it counts frames; the wrap stays here, with the phase it moves on.
    if (caption_column == CAPTION_COLUMNS) {
        caption_column = 0;
        caption_src = 0;
        ++caption_phase;
    }
    if (caption_phase == CAPTION_PHASES) {
        caption_phase = 0;
    }

    const CaptionPhase& phase = caption_phases[caption_phase];
    const uint16_t x = static_cast<uint16_t>(caption_column);
    for (uint16_t y = phase.first_row; y <= phase.last_row; ++y) {
        select_plane(x);
        if (y < SCREEN_HEIGHT) {
            const uint8_t value = phase.image != nullptr ? (*phase.image)[caption_src] : 0;
            for (uint16_t page = 0; page < PAGE_COUNT; ++page) {
                video_store8(VIDEO_SEGMENT,
                             static_cast<uint16_t>(page * PAGE_BYTES + y * LINE_BYTES + x / 4),
                             value);
            }
        }
        if (phase.image != nullptr) {
            ++caption_src;
        }
    }
    restore_map_mask(saved_map_mask);
}
