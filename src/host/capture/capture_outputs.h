#pragma once
// The files that close a capture run, written once the intro has ended.
#include <filesystem>

#include "pc/frame.h"

namespace pc { class Machine; }

namespace host::capture {

// The output folder, created if missing, and proven writable before a long
// run rather than after it. Throws FileError.
void prepare_output_folder(const std::filesystem::path& folder);

// A frame as a PNG file: indexed at the adapter's size, or with `aspect`
// enlarged to 4:3 as the window shows it. Throws FileError.
void write_frame_png(const std::filesystem::path& path, const pc::Frame& frame, bool aspect);

// final.png from `last_frame` (as write_frame_png), final-screen.bin and
// final-cursor.txt from the machine's text screen. Throws FileError.
void write_final_outputs(const std::filesystem::path& folder, const pc::Frame& last_frame, bool aspect,
                         pc::Machine& machine);

}  // namespace host::capture
