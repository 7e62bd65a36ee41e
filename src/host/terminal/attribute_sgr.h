#pragma once
// PC colour text attributes as ANSI "select graphic rendition" sequences in
// the 16 colours every colour terminal has.
#include <cstdint>
#include <string>

namespace host::terminal {

// Bits 0-3 foreground, 4-6 background, 7 blink. The sequence resets first,
// so it stands alone whatever came before it.
std::string attribute_sgr(std::uint8_t attribute);

inline constexpr const char* SGR_RESET = "\x1b[0m";

}  // namespace host::terminal
