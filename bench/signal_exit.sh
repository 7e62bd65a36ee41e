#!/usr/bin/env bash
# Signal to exit: SIGINT, SIGTERM and SIGHUP sent to cobalt on SDL's dummy
# video driver in the middle of the animation, the time until the process
# has ended, in milliseconds; medians and worst of RUNS runs for each signal.
# Goal: 100 ms. The fault tests check the same in frames of emulated time,
# which a loaded machine cannot break; the milliseconds are measured here.
# Usage: bench/signal_exit.sh [RUNS]   (default 10)
. "$(dirname "$0")/lib.sh"
runs=${1:-10}
build_for_bench cobalt
settle=5   # the two fades and the mode change take about 4.5 s

machine_line
for signal in INT TERM HUP; do
    times=$(mktemp)
    for _ in $(seq "$runs"); do
        env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$cobalt" </dev/null >/dev/null 2>&1 &
        pid=$!
        sleep "$settle"
        start=$(date +%s%N)
        kill -s "$signal" "$pid"
        wait "$pid" || true
        echo $((($(date +%s%N) - start) / 1000000)) >>"$times"
    done
    echo "signal exit SIG$signal: median $(median <"$times") ms, worst $(sort -n "$times" | tail -n 1) ms over $runs runs (goal <= 100 ms)"
    rm -f "$times"
done
