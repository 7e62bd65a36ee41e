#pragma once
// A text-screen cells file becomes the intro's constant end screen: raw
// character/attribute pairs, 160 bytes a line, as text-mode art editors save
// them and as the adapter's text memory holds them.
#include <cstddef>
#include <filesystem>
#include <string>

namespace tools {

inline constexpr std::size_t SCREEN_COLUMNS = 80;
inline constexpr std::size_t SCREEN_LINES = 24;
inline constexpr std::size_t SCREEN_BYTES = SCREEN_COLUMNS * SCREEN_LINES * 2;

struct CellsConversion {
    std::filesystem::path input;
    std::filesystem::path output;
    std::string name;  // the array the source defines
};

// Writes the source, or leaves no output file and throws: ToolError for a
// bad input, host::files::FileError for an output that cannot be written.
void convert_cells(const CellsConversion& conversion);

}  // namespace tools
