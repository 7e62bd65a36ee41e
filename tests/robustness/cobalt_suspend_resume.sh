#!/bin/bash
# cobalt suspended (SIGSTOP) for a second and resumed (SIGCONT), once in the
# opening fade and once in the animation: the show goes on without a burst of
# catch-up frames, without frames skipped or repeated, and a SIGTERM
# afterwards still ends it as documented. Runs on SDL's dummy video driver:
# it needs no display.
# Usage: cobalt_suspend_resume.sh COBALT WORK
set -u
cobalt=$1
work=$2
. "$(dirname "$0")/lib.sh"

fresh_work_folder
export SDL_VIDEODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY
stop_seconds=1
# 70 Hz: 14.3 ms a frame. In the first quarter second after the resume a
# burst of the missed second would show some 70 extra frames.
window_ms=250
most_frames=$((window_ms * 70 / 1000 + 4))

start_cobalt suspended
for stage in "the opening fade:30" "the animation:330"; do
    what=${stage%%:*}
    frame=${stage##*:}
    wait_for_log "$what" 20 "\$1==\"scan\" && \$3>=$frame { found=1; exit }" || break
    kill -STOP "$cobalt_pid"
    sleep "$stop_seconds"
    kill -CONT "$cobalt_pid"
    sleep 1
    # The longest pause between two scanned-out frames is the stop; count
    # the frames scanned out and presented just after it.
    report=$(awk -F'[ =]' -v window_ns=$((window_ms * 1000000)) -v after="$frame" '
        $1 == "scan" && $3 >= after {
            if (previous_time && $5 - previous_time > longest) {
                longest = $5 - previous_time; resumed = $5; resumed_frame = $3; frame_before = previous_frame
            }
            previous_time = $5; previous_frame = $3
        }
        { line[NR] = $0 }
        END {
            for (i = 1; i <= NR; ++i) {
                split(line[i], f, /[ =]/)
                if (f[5] >= resumed && f[5] < resumed + window_ns) {
                    if (f[1] == "scan") scanned++
                    if (f[1] == "present") presented++
                }
            }
            printf "%d %d %d %d %d\n", longest / 1000000, scanned, presented, frame_before, resumed_frame
        }' "$frame_log")
    read -r pause scanned presented before after <<<"$report"
    echo "stopped in $what: a pause of $pause ms, then $scanned frames scanned out and $presented presented in $window_ms ms (frame $before, then $after)"
    [ "$pause" -ge $((stop_seconds * 1000 - 50)) ] || fail "stopped in $what: no pause in the frame log"
    [ "$scanned" -le "$most_frames" ] || fail "stopped in $what: a burst of $scanned frames after the resume"
    [ "$presented" -le "$most_frames" ] || fail "stopped in $what: a burst of $presented presented frames after the resume"
    # Only that the show goes on: how evenly, a loaded machine may spoil;
    # the pacing is bench/window_timing.sh's to measure.
    [ "$scanned" -ge 1 ] || fail "stopped in $what: no frame in the $window_ms ms after the resume"
    [ "$after" -eq $((before + 1)) ] || fail "stopped in $what: frame $before was followed by frame $after"
done
kill -TERM "$cobalt_pid"
status=0
wait_for_exit 5 || status=$?
[ "$status" -eq 143 ] || fail "SIGTERM after the resumes: exit status $status, expected 143"
[ -s "$work/suspended.err" ] && fail "output on stderr: $(cat "$work/suspended.err")"

finish "cobalt suspended and resumed"
