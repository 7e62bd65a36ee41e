#pragma once
// Code page 437 as the VGA character generator draws it, in Unicode: the
// codes below 0x20 and 0x7F are the adapter's pictures (smileys, arrows,
// the house), never terminal control characters.
#include <cstdint>
#include <string>

namespace host::terminal {

char32_t cp437_to_unicode(std::uint8_t code);

// Appends `code_point` to `text` in UTF-8.
void append_utf8(std::string& text, char32_t code_point);

}  // namespace host::terminal
