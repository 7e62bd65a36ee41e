// Alphanumeric scan-out: character codes in plane 0 and attributes in plane 1
// at the same offset, glyphs from the 8x16 character generator, colours
// through the Attribute Controller's palette, the cursor and blinking from
// the frame count.
#include "adapter.h"
#include "scan_out.h"
#include "scan_out_modes.h"
#include "vga_font.h"

namespace pc {

namespace {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;
// The cursor and blinking characters change state every 16 frames.
constexpr std::uint64_t BLINK_FRAMES = 16;
// Characters whose 9th column continues the 8th when line graphics are on.
constexpr int FIRST_LINE_GRAPHIC = 0xC0;
constexpr int LAST_LINE_GRAPHIC = 0xDF;

struct TextLook {
    std::uint8_t colours[AttributeController::PALETTE_SIZE];
    bool blink_enabled;
    bool blink_visible;
    bool line_graphics;
    bool cursor_shown;
    std::uint16_t cursor_location;
    int cursor_start;
    int cursor_end;
    int dots_per_character;
};

TextLook text_look(const Adapter& adapter, std::uint64_t frame_number)
{
    const AttributeController& attribute = adapter.attribute();
    const Crtc& crtc = adapter.crtc();
    TextLook look{};
    for (int colour = 0; colour < AttributeController::PALETTE_SIZE; ++colour) {
        look.colours[colour] = attribute.dac_index(colour);
    }
    look.blink_enabled = attribute.blink_enabled();
    look.blink_visible = text_blink_visible(frame_number);
    look.line_graphics = attribute.line_graphics();
    look.cursor_shown = look.blink_visible && !crtc.cursor_disabled();
    look.cursor_location = crtc.cursor_location();
    look.cursor_start = crtc.cursor_start();
    look.cursor_end = crtc.cursor_end();
    look.dots_per_character = adapter.sequencer().dots_per_character();
    return look;
}

// The dots of one character cell on scan line `line` of its row: bit 8 is
// the leftmost dot, bit 0 the 9th column.
unsigned cell_dots(const TextLook& look, std::uint8_t character, std::uint8_t attribute, int line,
                   bool cursor_here)
{
    if (cursor_here && line >= look.cursor_start && line <= look.cursor_end) {
        return 0x1FF;
    }
    if (look.blink_enabled && (attribute & 0x80) != 0 && !look.blink_visible) {
        return 0;
    }
    const unsigned glyph = line < GLYPH_HEIGHT ? VGA_FONT_8X16[character][line] : 0u;
    unsigned dots = glyph << 1;
    if (look.line_graphics && character >= FIRST_LINE_GRAPHIC && character <= LAST_LINE_GRAPHIC) {
        dots |= glyph & 1u;
    }
    return dots;
}

}  // namespace

bool text_blink_visible(std::uint64_t frame_number)
{
    return (frame_number / BLINK_FRAMES) % 2 == 0;
}

std::uint64_t next_blink_change(std::uint64_t frame_number)
{
    return (frame_number / BLINK_FRAMES + 1) * BLINK_FRAMES;
}

void scan_out_text(const Adapter& adapter, const VisibleArea& area, std::uint16_t start_address,
                   std::uint64_t frame_number, std::uint8_t* pixels)
{
    const Crtc& crtc = adapter.crtc();
    const VideoMemory& memory = adapter.memory();
    const TextLook look = text_look(adapter, frame_number);
    const int shift = crtc.address_shift();
    const int cell_height = crtc.scan_lines_per_row();
    const int columns = (area.width + look.dots_per_character - 1) / look.dots_per_character;
    for (int y = 0; y < area.height; ++y) {
        const int row = y / cell_height;
        const int line = y % cell_height;
        const std::uint32_t row_address =
            start_address + static_cast<std::uint32_t>(row * crtc.line_offset());
        std::uint8_t* out = pixels + static_cast<std::ptrdiff_t>(y) * area.width;
        int x = 0;
        for (int column = 0; column < columns; ++column) {
            const auto address = static_cast<std::uint16_t>(row_address + static_cast<std::uint32_t>(column));
            const auto offset = static_cast<std::uint16_t>(address << shift);
            const std::uint8_t character = memory.plane_byte(0, offset);
            const std::uint8_t attribute = memory.plane_byte(1, offset);
            const bool cursor_here = look.cursor_shown && address == look.cursor_location;
            const unsigned dots = cell_dots(look, character, attribute, line, cursor_here);
            const std::uint8_t foreground = look.colours[attribute & 0x0F];
            const std::uint8_t background =
                look.colours[(attribute >> 4) & (look.blink_enabled ? 0x07 : 0x0F)];
            for (int dot = 0; dot < look.dots_per_character && x < area.width; ++dot, ++x) {
                out[x] = ((dots >> (GLYPH_WIDTH - dot)) & 1u) ? foreground : background;
            }
        }
    }
}

}  // namespace pc
