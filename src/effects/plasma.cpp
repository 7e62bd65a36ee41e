#include "effects/plasma.h"

#include "platform/wave_maths.h"
#include "vga/display.h"

uint8_t sine_table[WAVE_TABLE_SIZE];
uint8_t cosine_table[WAVE_TABLE_SIZE];
uint8_t wave_phase_a;
uint8_t wave_phase_b;

namespace {

uint16_t plasma_segment = VIDEO_SEGMENT;

// Every index into the tables is reduced modulo 255, so entry 255 is never read.
constexpr uint16_t WAVE_PERIOD = 255;
// Colours 0..126 rise and fall with the palette's blue triangle.
constexpr uint8_t COLOUR_COUNT = 127;

// The fold and the final remainder of each 8-bit sum of two table entries,
// indexed by the sum before its reduction modulo 256 (0..510): v up to 126
// stays, 127, 128 and 129 give 0, 1 and 0, and 130..255 give 256 - v.
struct SumColours {
    uint8_t colours[2 * 256 - 1];
};

constexpr SumColours make_sum_colours()
{
    SumColours table{};
    for (uint16_t sum = 0; sum < 2 * 256 - 1; ++sum) {
        uint8_t v = static_cast<uint8_t>(sum);
        if (v >= COLOUR_COUNT) {
            v = static_cast<uint8_t>(COLOUR_COUNT - v);
        }
        table.colours[sum] = static_cast<uint8_t>(v % COLOUR_COUNT);
    }
    return table;
}

constexpr SumColours sum_colours = make_sum_colours();

// Stores the colours of `count` consecutive sine entries from `wave` at
// `offset` on, one byte (four pixels) each, two bytes a store where it can:
// on a slow machine the band's 6,000 bytes are most of a frame's work.
inline void paint_run(uint16_t offset, const uint8_t* wave, uint16_t count, const uint8_t* colours)
{
    const uint16_t pairs = count / 2;
#pragma GCC unroll 4
    for (uint16_t pair = 0; pair < pairs; ++pair) {
        const uint16_t left = colours[wave[2 * pair]];
        const uint16_t right = colours[wave[2 * pair + 1]];
        video_store16(plasma_segment, static_cast<uint16_t>(offset + 2 * pair),
                      static_cast<uint16_t>(left | right << 8));
    }
    if (count % 2 != 0) {
        video_store8(plasma_segment, static_cast<uint16_t>(offset + count - 1), colours[wave[count - 1]]);
    }
}

}  // namespace

void build_wave_tables()
{
    for (uint16_t i = 0; i < WAVE_TABLE_SIZE; ++i) {
        const WaveEntries entries = wave_entries(i);
        sine_table[i] = entries.sine;
        cosine_table[i] = entries.cosine;
    }
}

void draw_plasma(uint16_t page)
{
    const uint8_t frame_shift = sine_table[wave_phase_b % WAVE_PERIOD];
    uint16_t row_offset = static_cast<uint16_t>(page + PLASMA_FIRST_ROW * LINE_BYTES);
    for (uint16_t y = PLASMA_FIRST_ROW; y <= PLASMA_LAST_ROW; ++y) {
        const uint8_t row_shift = sine_table[(y + wave_phase_a) % WAVE_PERIOD];
        const uint8_t row_wave = cosine_table[(y + frame_shift) % WAVE_PERIOD];
        // colours[s] is the colour of sine entry s on this row.
        const uint8_t* const colours = &sum_colours.colours[row_wave];
        // The index row_shift + x passes entry 254 at most once a row and
        // goes on from entry 0: a run up to there, then one from the start.
        const uint16_t to_wrap = static_cast<uint16_t>(WAVE_PERIOD - row_shift);
        const uint16_t first_run = to_wrap < LINE_BYTES ? to_wrap : LINE_BYTES;
        paint_run(row_offset, &sine_table[row_shift], first_run, colours);
        const auto second_run = static_cast<uint16_t>(LINE_BYTES - first_run);
        paint_run(static_cast<uint16_t>(row_offset + first_run), sine_table, second_run, colours);
        row_offset = static_cast<uint16_t>(row_offset + LINE_BYTES);
    }
}
