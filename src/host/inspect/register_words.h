#pragma once
// The registers the show depends on, decoded into words: one line of at
// most 74 characters each, for the inspector's register panel.
#include <string>
#include <vector>

#include "pc/inspection.h"

namespace host::inspect {

std::vector<std::string> describe_registers(const pc::Inspection& inspection);

}  // namespace host::inspect
