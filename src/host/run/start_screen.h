#pragma once
// A windowed program has no shell screen of its own for the first fade to
// dim, so the machine starts with one that stands for it.
namespace pc { class Machine; }

namespace host::run {

// Writes the prompt line with the command into text memory and puts the
// cursor on the line below, where it is while a DOS program runs.
void show_start_screen(pc::Machine& machine);

}  // namespace host::run
