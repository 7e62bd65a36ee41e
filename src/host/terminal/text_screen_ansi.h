#pragma once
// A text screen as colour text for a terminal, as the shell would see it
// after the program: the art's lines, each ended so that the terminal
// scrolls, and the cursor at the start of the line below them. Nothing is
// cleared: the terminal is the user's, not the PC's screen.
#include <cstdint>
#include <span>
#include <string>

#include "pc/text_geometry.h"

namespace host::terminal {

// The attributes as colours, or the characters alone (for NO_COLOR).
enum class TextColours { shown, left_out };

// `cells` holds `lines` rows of 80 character/attribute pairs. Only the first
// `terminal_columns` cells of a row are written, so that a narrow terminal
// does not wrap them onto the next line.
std::string text_screen_ansi(std::span<const std::uint8_t> cells, int lines, int terminal_columns,
                             TextColours colours = TextColours::shown);

}  // namespace host::terminal
