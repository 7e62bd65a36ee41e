#!/bin/bash
# cobalt under faults: SIGINT, SIGTERM and SIGHUP end it at its next frames
# with their documented exit status, and without a display it says so in one line.
# Runs on SDL's dummy video driver, so it needs no display.
# Usage: cobalt_signals.sh COBALT_BINARY WORK_FOLDER
set -u
cobalt=$1
work=$2
failures=0
# "At once" in frames of emulated time, which a loaded machine (sanitizers,
# parallel tests) slows down with the program: 100 ms at 70 Hz. A program
# that waits for its stage to end scans out a hundred frames or more. The
# milliseconds are bench/signal_exit.sh's to measure.
most_frames_after_signal=7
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
    sleep 1.5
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
    [ -n "$frame_at_signal" ] || fail "SIG$signal: no frame scanned out in 1.5 s"
    [ "$frames_after" -le "$most_frames_after_signal" ] ||
        fail "SIG$signal: $frames_after frames scanned out before the program ended"
    [ -s "$work/stderr" ] && fail "SIG$signal: unexpected output on stderr: $(cat "$work/stderr")"
done

status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$cobalt" </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || fail "without a display: exit status $status, expected 1"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "without a display: expected one line, got: $(cat "$work/stderr")"
grep -q "^cobalt: cannot open a window: " "$work/stderr" || fail "without a display: $(cat "$work/stderr")"

status=0
env -u DISPLAY SDL_VIDEODRIVER=dummy "$cobalt" --help </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 2 ] || fail "with an argument: exit status $status, expected 2"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "with an argument: expected one line, got: $(cat "$work/stderr")"

if [ "$failures" -eq 0 ]; then
    echo "cobalt signals and display errors: all checks passed"
fi
# A failure count as the status would read as a pass at 256.
exit $((failures > 0))
