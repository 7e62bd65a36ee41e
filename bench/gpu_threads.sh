#!/usr/bin/env bash
# CPU of the window's two drawing paths, thread by thread, under Xvfb with
# Mesa's software OpenGL (llvmpipe):
#   sizes     --renderer gpu and --renderer cpu in windows of 640x480,
#             1920x1080 and 3840x2160 (resized from outside with xdotool),
#             each run taking both paths at every size in turn. Per second
#             of animation, as a share of one core: cobalt's own threads
#             (all but the rasteriser's llvmpipe-N threads, whose work a GPU
#             does), the rasteriser's threads and the X server; the frames
#             presented a second (llvmpipe cannot keep up with large
#             windows), and so cobalt's own threads per presented frame,
#             scaled to the full 70.086 frames a second. With perf, also the
#             share of cobalt's main thread that is spent in Mesa's driver
#             (scene set-up, waking and waiting for the rasteriser's threads,
#             handing the picture to the X server), which a GPU's driver
#             does not do. Goals for the GPU path: its own threads flat in
#             output pixels (3840x2160 within 1.2 times 640x480, per frame)
#             and below 1.5 % of a core.
#   DOSBox    --renderer gpu at 640x480 and, in the same run on the same
#             display, DOSBox running COBALT.EXE as bench/cpu_playing.sh
#             runs it; goal: cobalt's own threads at most 0.1 of DOSBox.
# Each run lets the fades pass, then counts SECONDS of animation; medians of
# RUNS runs, the ratios taken within each run.
# Usage: bench/gpu_threads.sh [RUNS] [SECONDS]   (defaults 3 and 15)
. "$(dirname "$0")/lib.sh"
runs=${1:-3}
seconds=${2:-15}
settle=7   # start-up, the two fades and the mode change take about 4.5 s
sizes=(640x480 1920x1080 3840x2160)
build_for_bench cobalt cobalt_dos
work=$(mktemp -d)
cp "$cobalt_exe" "$work/COBALT.EXE"
write_dosbox_config "$work"

# Nanoseconds over the counted seconds, as % of one core.
percent() {
    awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.2f\n", ns / 1e9 / s * 100 }'
}

# One field (own_ns, rasteriser_ns or main_ns) of tools.py thread-times.
thread_time() {
    "$bench_python" "$bench_tools" thread-times "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"
}

# cobalt's own threads, its main thread and the rasteriser's threads (ns).
thread_times() {
    local line
    line=$("$bench_python" "$bench_tools" thread-times "$1")
    echo "$line" | sed -E 's/own_ns=([0-9]+) rasteriser_ns=([0-9]+) main_ns=([0-9]+)/\1 \3 \2/'
}

# Starts cobalt with --renderer $1 in a window of $2 (WIDTHxHEIGHT); sets
# cobalt_pid and cobalt_window.
launch() {
    COBALT_FRAME_LOG="$work/frames.log" "$cobalt" --renderer "$1" </dev/null >/dev/null 2>"$work/cobalt.err" &
    cobalt_pid=$!
    cobalt_window=$(window_named Cobalt)
    xdotool windowsize --sync "$cobalt_window" "${2%x*}" "${2#*x}"
    local geometry
    geometry=$(xdotool getwindowgeometry "$cobalt_window" | sed -n 's/^ *Geometry: //p')
    if [[ $geometry != "$2" ]]; then
        echo "bench: the window took $geometry, not $2" >&2
        exit 1
    fi
}

finish_cobalt() {
    kill -TERM "$cobalt_pid"
    wait "$cobalt_pid" || true
}

now_ns() {
    "$bench_python" "$bench_tools" now
}

# Per cent of the main thread in Mesa's driver over 3 s, or "-" without perf.
driver_share_of_main_thread() {
    if ! command -v perf >/dev/null; then
        echo "-"
        return
    fi
    perf record -q -o "$work/perf.data" -t "$1" --call-graph dwarf,16384 -- sleep 3 >/dev/null 2>&1
    "$bench_python" "$bench_tools" driver-share "$work/perf.data"
}

start_display 3840x2160x24
xvfb_pid=${bench_children[0]}
for run in $(seq "$runs"); do
    for size in "${sizes[@]}"; do
        for renderer in gpu cpu; do
            launch "$renderer" "$size"
            sleep "$settle"
            from_ns=$(now_ns)
            read -r own_start main_start rasteriser_start < <(thread_times "$cobalt_pid")
            server_start=$(thread_time "$xvfb_pid" own_ns)
            sleep "$seconds"
            read -r own_end main_end rasteriser_end < <(thread_times "$cobalt_pid")
            server_end=$(thread_time "$xvfb_pid" own_ns)
            to_ns=$(now_ns)
            driver=-
            [[ $renderer == gpu ]] && driver=$(driver_share_of_main_thread "$cobalt_pid")
            finish_cobalt
            frames=$("$bench_python" "$bench_tools" presented "$work/frames.log" "$from_ns" "$to_ns")
            # Shares of a core over the interval; then cobalt's own threads a
            # presented frame, at the full rate, and the same less the driver's
            # share of the main thread.
            figures=$(awk -v own=$((own_end - own_start)) -v main=$((main_end - main_start)) \
                -v rasteriser=$((rasteriser_end - rasteriser_start)) -v server=$((server_end - server_start)) \
                -v f="$frames" -v interval=$((to_ns - from_ns)) -v driver="$driver" 'BEGIN {
                    share = (driver == "-") ? 0 : driver / 100
                    per_frame = (f > 0) ? 70.086 / f / 1e7 : 0
                    printf "%.2f %.2f %.2f %.1f %.2f %.2f %s\n", own / interval * 100, rasteriser / interval * 100,
                        server / interval * 100, f / (interval / 1e9), own * per_frame,
                        (own - main * share) * per_frame, driver }')
            echo "$figures" >>"$work/$renderer-$size"
            read -r own rasteriser server rate full_rate outside_driver _ <<<"$figures"
            echo "run $run $renderer $size: own $own %, rasteriser $rasteriser %, X server $server %," \
                 "$rate frames/s; own at 70.086 frames/s $full_rate %, of which outside Mesa's driver" \
                 "$outside_driver % (the main thread $driver % in the driver)" >&2
        done
    done
done

for run in $(seq "$runs"); do
    launch gpu 640x480
    start_dosbox "$work"
    sleep "$settle"
    own_start=$(thread_time "$cobalt_pid" own_ns)
    dosbox_start=$(thread_time "$dosbox_pid" own_ns)
    sleep "$seconds"
    own=$(( $(thread_time "$cobalt_pid" own_ns) - own_start ))
    dosbox=$(( $(thread_time "$dosbox_pid" own_ns) - dosbox_start ))
    finish_cobalt
    press_key_in "$dosbox_window"
    wait "$dosbox_pid" || true
    echo "$(percent "$own") $(percent "$dosbox")" >>"$work/dosbox"
    echo "run $run DOSBox: cobalt's own $(percent "$own") %, DOSBox $(percent "$dosbox") %" >&2
done
stop_children

column_median() {   # column $2 of file $1
    cut -d' ' -f"$2" "$1" | median
}
machine_line
echo "medians of $runs runs of $seconds s; shares of one core:"
for size in "${sizes[@]}"; do
    for renderer in gpu cpu; do
        file="$work/$renderer-$size"
        line="$renderer $size: cobalt's own threads $(column_median "$file" 1) %,"
        line+=" rasteriser threads $(column_median "$file" 2) %, X server $(column_median "$file" 3) %;"
        line+=" $(column_median "$file" 4) frames/s presented;"
        line+=" own threads at 70.086 frames/s $(column_median "$file" 5) %"
        if [[ $renderer == gpu && $(cut -d' ' -f7 "$file" | head -1) != - ]]; then
            line+=", $(column_median "$file" 6) % outside Mesa's driver"
        fi
        echo "$line"
    done
done
for column in 5 6; do
    flatness=$(paste -d' ' "$work/gpu-${sizes[0]}" "$work/gpu-${sizes[2]}" |
               awk -v c="$column" '{ if ($c > 0) print $(c + 7) / $c }' | median)
    [[ $column == 5 ]] && what="own threads" || what="own threads outside the driver"
    echo "gpu $what a frame, ${sizes[2]} against ${sizes[0]}: $(printf '%.2f' "$flatness") (goal <= 1.2)"
done
ratio=$(awk '{ if ($2 > 0) print $1 / $2 }' "$work/dosbox" | median)
echo "gpu 640x480 against DOSBox: cobalt's own threads $(column_median "$work/dosbox" 1) %," \
     "DOSBox $(column_median "$work/dosbox" 2) %, ratio $(printf '%.3f' "$ratio") (goal <= 0.1)"
rm -rf "$work"
