#pragma once
// Runs the whole show on a machine that a front end owns.
namespace pc { class Machine; }

namespace host::run {

enum class IntroEnd { finished, powered_off };

// Shows the start screen, binds the machine and plays the intro until it
// ends or the front end asks for the power to go off.
IntroEnd run_intro(pc::Machine& machine);

}  // namespace host::run
