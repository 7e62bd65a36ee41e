#pragma once
// SIGINT, SIGTERM and SIGHUP end a front end cleanly: the handler only notes
// the signal, and the front end, which hears from the machine about 70 times
// a second, powers the machine off and unwinds.
namespace host::run {

// Also ignores SIGPIPE and SIGXFSZ, so that a broken output or a file-size
// limit shows up as a write error.
void install_termination_handlers();

// The signal that asked for the end, or 0.
int termination_signal();

// The exit status for a run ended by `signal`, as shells report it.
inline int exit_status_for_signal(int signal) { return 128 + signal; }

}  // namespace host::run
