#pragma once
// The data behind an inspector view as a JSON document: the start address
// latched and written, the page painted, the DAC, every register block as
// index -> value, and the frame's timeline with emulated times in
// microseconds.
#include <string>

#include "pc/inspection.h"

namespace host::inspect {

std::string inspection_json(const pc::Inspection& inspection);

}  // namespace host::inspect
