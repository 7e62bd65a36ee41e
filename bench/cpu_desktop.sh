#!/usr/bin/env bash
# CPU of the window where the screen is large or the picture is still, as a
# share of one core:
#   end screen held   cobalt in a 640x480 window holding the end screen after
#                     the show; goal: below 0.5 %
#   full screen       the animation in full screen on Xvfb screens of
#                     1920x1080 and 3840x2160, each against the animation in
#                     a 640x480 window on the same screen in the same run
# Medians of RUNS runs of SECONDS each, ratios taken within each run.
# Usage: bench/cpu_desktop.sh [RUNS] [SECONDS]   (defaults 3 and 20)
. "$(dirname "$0")/lib.sh"
runs=${1:-3}
seconds=${2:-20}
settle=7   # start-up, the two fades and the mode change take about 4.5 s
end_settle=4   # the key, the flash and the closing fade take about 2 s
build_for_bench cobalt
work=$(mktemp -d)
hz=$(clock_ticks_per_second)
percent() {   # ticks over the counted seconds, as % of one core
    awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f\n", t / hz / s * 100 }'
}

# animation_cpu OPTIONS...: % of a core over SECONDS of animation.
animation_cpu() {
    "$cobalt" "$@" </dev/null >/dev/null 2>>"$work/cobalt.err" &
    local pid=$! window
    window=$(window_named Cobalt)
    sleep "$settle"
    local start
    start=$(cpu_ticks "$pid")
    sleep "$seconds"
    percent $(( $(cpu_ticks "$pid") - start ))
    kill -TERM "$pid"
    wait "$pid" || true
}

start_display 1280x1024x24
for run in $(seq "$runs"); do
    "$cobalt" --size 640x480 </dev/null >/dev/null 2>>"$work/cobalt.err" &
    pid=$!
    window=$(window_named Cobalt)
    sleep "$settle"
    press_key_in "$window"
    sleep "$end_settle"
    start=$(cpu_ticks "$pid")
    sleep "$seconds"
    percent $(( $(cpu_ticks "$pid") - start )) >>"$work/held"
    press_key_in "$window"
    wait "$pid" || true
    echo "run $run end screen held: $(tail -1 "$work/held") %" >&2
done
stop_children

for screen in 1920x1080 3840x2160; do
    start_display "${screen}x24"
    for run in $(seq "$runs"); do
        windowed=$(animation_cpu --size 640x480)
        full=$(animation_cpu --fullscreen)
        echo "$windowed $full" >>"$work/$screen"
        echo "run $run on $screen: 640x480 window $windowed %, full screen $full %" >&2
    done
    stop_children
done

machine_line
echo "cpu end screen held, 640x480 window: $(median <"$work/held") % of a core (goal < 0.5); medians of $runs runs of $seconds s"
for screen in 1920x1080 3840x2160; do
    windowed=$(cut -d' ' -f1 "$work/$screen" | median)
    full=$(cut -d' ' -f2 "$work/$screen" | median)
    ratio=$(awk '{ if ($1 > 0) print $2 / $1 }' "$work/$screen" | median)
    echo "cpu animation on a $screen screen: full screen $full % of a core, 640x480 window $windowed %," \
         "ratio $(printf '%.2f' "$ratio")"
done
[ -s "$work/cobalt.err" ] && { echo "cobalt said:" >&2; sort -u "$work/cobalt.err" >&2; }
rm -rf "$work"
