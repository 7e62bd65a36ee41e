#include "host/run/intro_run.h"

#include "host/run/start_screen.h"
#include "pc/host_bindings.h"
#include "pc/machine.h"
#include "sequence/intro.h"

namespace host::run {

IntroEnd run_intro(pc::Machine& machine)
{
    pc::bind_machine(&machine);
    try {
        show_start_screen(machine);
        play_intro();
    } catch (const pc::PowerOff&) {
        return IntroEnd::powered_off;
    }
    return IntroEnd::finished;
}

}  // namespace host::run
