#include "host/run/termination_signals.h"

#include <csignal>
#include <initializer_list>

namespace host::run {
namespace {

volatile std::sig_atomic_t received_signal = 0;

extern "C" void note_signal(int signal)
{
    received_signal = signal;
}

}  // namespace

void install_termination_handlers()
{
    struct sigaction action{};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit (ulimit -f) then fails the write with EFBIG, which
    // is reported and cleaned up, instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

int termination_signal()
{
    return received_signal;
}

}  // namespace host::run
