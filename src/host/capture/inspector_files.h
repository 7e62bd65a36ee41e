#pragma once
// The inspector's files for one frame: inspect-NNNNNN.png (the whole view)
// and inspect-NNNNNN.json (the data behind it). Throws FileError.
#include <filesystem>

#include "pc/inspection.h"

namespace host::capture {

void write_inspector_files(const std::filesystem::path& folder, const pc::Inspection& inspection);

}  // namespace host::capture
