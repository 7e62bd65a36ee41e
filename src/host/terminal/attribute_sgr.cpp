#include "host/terminal/attribute_sgr.h"

namespace host::terminal {
namespace {

// The PC orders colour bits blue, green, red; ANSI orders them red, green, blue.
int ansi_colour(unsigned pc_colour)
{
    return static_cast<int>(((pc_colour & 1u) << 2) | (pc_colour & 2u) | ((pc_colour & 4u) >> 2));
}

}  // namespace

std::string attribute_sgr(std::uint8_t attribute)
{
    const unsigned foreground = attribute & 0x0Fu;
    const unsigned background = (attribute >> 4) & 0x07u;
    const int foreground_base = foreground >= 8 ? 90 : 30;
    std::string sequence = "\x1b[0;";
    sequence += std::to_string(foreground_base + ansi_colour(foreground));
    sequence += ';';
    sequence += std::to_string(40 + ansi_colour(background));
    if ((attribute & 0x80u) != 0) {
        sequence += ";5";
    }
    sequence += 'm';
    return sequence;
}

}  // namespace host::terminal
