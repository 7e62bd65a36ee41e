#!/bin/bash
# cobalt under faults: SIGINT, SIGTERM and SIGHUP end it quickly with their
# documented exit status, and without a display it says so in one line.
# Runs on SDL's dummy video driver, so it needs no display.
# Usage: cobalt_signals.sh COBALT_BINARY WORK_FOLDER
set -u
cobalt=$1
work=$2
failures=0
# What "at once" means here, with room for a loaded machine running sanitisers.
limit_ms=100

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"

for case in INT:130 TERM:143 HUP:129; do
    signal=${case%%:*}
    expected=${case##*:}
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$cobalt" </dev/null >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    sleep 1.5
    start=$(date +%s%N)
    kill -s "$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    echo "SIG$signal: exit status $status after ${elapsed_ms} ms"
    [ "$status" -eq "$expected" ] || fail "SIG$signal gave exit status $status, expected $expected"
    [ "$elapsed_ms" -le "$limit_ms" ] || fail "SIG$signal took ${elapsed_ms} ms to end the program"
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
