#!/usr/bin/env bash
# CPU while playing, as a share of one core per second of animation:
#   windowed    cobalt under Xvfb in a 640x480 window (resized from outside
#               with xdotool), and in the same run, on the same display,
#               DOSBox running COBALT.EXE with scaler=normal2x (640x400) and
#               its own speed and core (cycles=auto); goal: cobalt at most
#               1/5 of DOSBox
#   no display  cobalt on SDL's dummy video driver; goal: at most 0.5 %
# Each run lets the fades pass, then counts SECONDS of animation; medians of
# RUNS runs, the ratio taken within each run.
# Usage: bench/cpu_playing.sh [RUNS] [SECONDS]   (defaults 3 and 30)
. "$(dirname "$0")/lib.sh"
runs=${1:-3}
seconds=${2:-30}
settle=7   # start-up, the two fades and the mode change take about 4.5 s
build_for_bench cobalt cobalt_dos
work=$(mktemp -d)
hz=$(clock_ticks_per_second)
percent() {   # ticks over the counted seconds, as % of one core
    awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f\n", t / hz / s * 100 }'
}

cp "$cobalt_exe" "$work/COBALT.EXE"
write_dosbox_config "$work"

start_display 1280x1024x24
for run in $(seq "$runs"); do
    "$cobalt" </dev/null >/dev/null 2>"$work/cobalt.err" &
    cobalt_pid=$!
    cobalt_window=$(window_named Cobalt)
    xdotool windowsize "$cobalt_window" 640 480
    start_dosbox "$work"
    sleep "$settle"
    cobalt_start=$(cpu_ticks "$cobalt_pid")
    dosbox_start=$(cpu_ticks "$dosbox_pid")
    sleep "$seconds"
    cobalt_ticks=$(( $(cpu_ticks "$cobalt_pid") - cobalt_start ))
    dosbox_ticks=$(( $(cpu_ticks "$dosbox_pid") - dosbox_start ))
    # One key ends the show; the window keeps the end screen until the next.
    press_key_in "$cobalt_window"
    press_key_in "$dosbox_window"
    sleep 3
    press_key_in "$cobalt_window"
    wait "$cobalt_pid"
    wait "$dosbox_pid" || true
    echo "$(percent "$cobalt_ticks") $(percent "$dosbox_ticks")" >>"$work/windowed"
    echo "run $run windowed: cobalt $(percent "$cobalt_ticks") %, DOSBox $(percent "$dosbox_ticks") %" >&2
done
stop_children

for run in $(seq "$runs"); do
    env -u DISPLAY SDL_VIDEODRIVER=dummy "$cobalt" </dev/null >/dev/null 2>"$work/dummy.err" &
    pid=$!
    sleep "$settle"
    start=$(cpu_ticks "$pid")
    sleep "$seconds"
    percent $(( $(cpu_ticks "$pid") - start )) >>"$work/dummy"
    kill -TERM "$pid"
    wait "$pid" || true
    echo "run $run no display: cobalt $(tail -1 "$work/dummy") %" >&2
done

cobalt_windowed=$(cut -d' ' -f1 "$work/windowed" | median)
dosbox_windowed=$(cut -d' ' -f2 "$work/windowed" | median)
ratio=$(awk '{ if ($2 > 0) print $1 / $2 }' "$work/windowed" | median)
machine_line
echo "cpu windowed 640x480: cobalt ${cobalt_windowed} % of a core, DOSBox ${dosbox_windowed} %," \
     "ratio $(printf '%.3f' "$ratio") (goal <= 0.2); medians of $runs runs of $seconds s"
echo "cpu no display (dummy driver): cobalt $(median <"$work/dummy") % of a core (goal <= 0.5)"
rm -rf "$work"
