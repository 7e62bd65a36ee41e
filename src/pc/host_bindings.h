#pragma once
// The intro's platform functions (src/platform) on the emulated PC: each
// forwards to the machine bound here. Front ends and tests bind their
// machine before they run any of the intro's code.
namespace pc {

class Machine;

// The machine that the intro's free functions act on; nullptr unbinds it.
void bind_machine(Machine* machine);

}  // namespace pc
