#pragma once
// Writing a whole file through DOS (int 21h), for the check programs and the
// benchmark that leave their findings in the directory DOSBox mounts.
#include <stdint.h>

// Creates or truncates `name` and writes `size` bytes to it. False when DOS
// refused any step.
bool write_dos_file(const char* name, const void* bytes, uint16_t size);
