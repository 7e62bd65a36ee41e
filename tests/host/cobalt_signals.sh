#!/bin/bash
# cobalt under faults: SIGINT, SIGTERM and SIGHUP end it at its next frames
# with their documented exit status, without a display it says so in one
# line, and its command line answers as --help says. Needs no display.
# Usage: cobalt_signals.sh COBALT_BINARY WORK_FOLDER
set -u
cobalt=$1
work=$2
failures=0
# In the sanitizer build LeakSanitizer checks every exit; the leaks of
# libraries that cobalt does not own are those of the fault tests.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../robustness/lsan_suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# "At once" in frames of emulated time, which a loaded machine (sanitizers,
# parallel tests) slows down with the program: the frame after the signal,
# one scanned out while it was on its way, one of catch-up after a stall. A
# program that looks at signals only now and then, or waits for its stage to
# end, scans out more. The milliseconds are bench/signal_exit.sh's to measure.
most_frames_after_signal=3
last_frame() {
    grep '^scan ' "$work/frames.log" | tail -n 1 | sed 's/.* frame=\([0-9]*\) .*/\1/'
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"

for case in INT:130 TERM:143 HUP:129; do
    signal=${case%%:*}
    expected=${case##*:}
    : >"$work/frames.log"
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy COBALT_FRAME_LOG="$work/frames.log" \
        "$cobalt" </dev/null >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    # The signal comes in the show, once it scans out frames, however long
    # a loaded machine takes to start it.
    for _ in $(seq 2000); do
        [ -n "$(last_frame)" ] || ! kill -0 "$pid" 2>/dev/null && break
        sleep 0.01
    done
    kill -s "$signal" "$pid"
    # Read after the signal, so a slow script only shortens the count.
    frame_at_signal=$(last_frame)
    for _ in $(seq 500); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    kill -0 "$pid" 2>/dev/null && { fail "SIG$signal: still running after 5 s"; kill -KILL "$pid"; }
    status=0
    wait "$pid" || status=$?
    frames_after=$(($(last_frame) - ${frame_at_signal:-0}))
    echo "SIG$signal: exit status $status after $frames_after more frames"
    [ "$status" -eq "$expected" ] || fail "SIG$signal gave exit status $status, expected $expected"
    [ -n "$frame_at_signal" ] || fail "SIG$signal: no frame scanned out before the signal"
    [ "$frames_after" -le "$most_frames_after_signal" ] ||
        fail "SIG$signal: $frames_after frames scanned out before the program ended"
    [ -s "$work/stderr" ] && fail "SIG$signal: unexpected output on stderr: $(cat "$work/stderr")"
done

# Without a display, as a user meets it over ssh without X forwarding (no
# DISPLAY) or with a DISPLAY that nothing answers at: no driver is forced.
for display in unset :97; do
    status=0
    if [ "$display" = unset ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$cobalt" </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
    else
        # With a DISPLAY set, SDL asks the session bus about input methods
        # before it finds no X server, and libdbus keeps a buffer for the
        # process's lifetime: LeakSanitizer (in the sanitizer build) is told
        # of that one, and still looks for cobalt's own.
        printf 'leak:libdbus-1.so\n' >"$work/lsan_suppressions.txt"
        env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" \
            LSAN_OPTIONS="suppressions=$work/lsan_suppressions.txt:print_suppressions=0" \
            timeout 10 "$cobalt" </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
    fi
    [ "$status" -eq 1 ] || fail "display $display: exit status $status, expected 1"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "display $display: expected one line, got: $(cat "$work/stderr")"
    grep -q "^cobalt: found no display to open a window on" "$work/stderr" || fail "display $display: $(cat "$work/stderr")"
done

# A driver without a screen still plays where it is asked for by name.
env -u DISPLAY SDL_VIDEODRIVER=dummy "$cobalt" </dev/null >"$work/stdout" 2>"$work/stderr" &
pid=$!
sleep 1
kill -0 "$pid" 2>/dev/null || fail "SDL_VIDEODRIVER=dummy: ended at once: $(cat "$work/stderr")"
kill -s TERM "$pid"
wait "$pid"

# The command line: help and version on standard output with status 0,
# every bad option one line naming it, status 2.
for option in --help --version; do
    status=0
    env -u DISPLAY "$cobalt" "$option" </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
    [ "$status" -eq 0 ] || fail "$option: exit status $status, expected 0"
    [ -s "$work/stderr" ] && fail "$option: output on stderr: $(cat "$work/stderr")"
done
grep -q -- "--scaling" "$work/stdout" && fail "--version printed the help"
grep -Eq "^cobalt [0-9]+\.[0-9]+" "$work/stdout" || fail "--version: $(cat "$work/stdout")"
for case in "--size:--size 12" "--scaling:--scaling blurry" "--fulscreen:--fulscreen" "extra:extra"; do
    named=${case%%:*}
    # shellcheck disable=SC2086
    status=0
    env -u DISPLAY "$cobalt" ${case#*:} </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
    [ "$status" -eq 2 ] || fail "${case#*:}: exit status $status, expected 2"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "${case#*:}: expected one line, got: $(cat "$work/stderr")"
    grep -q -- "$named" "$work/stderr" || fail "${case#*:}: the message does not name $named: $(cat "$work/stderr")"
done

if [ "$failures" -eq 0 ]; then
    echo "cobalt signals and display errors: all checks passed"
fi
# A failure count as the status would read as a pass at 256.
exit $((failures > 0))
