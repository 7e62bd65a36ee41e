#!/bin/bash
# cobalt with its window hidden (unmapped, as a minimised window is) in the
# animation: the emulated time keeps pace with the host's (70 frames a
# second still scanned out), nothing is drawn, the CPU is not spun, and
# once the window is back the frames are presented again.
# Runs on a private Xvfb. Usage: cobalt_hidden_window.sh COBALT WORK
set -u
cobalt=$1
work=$2
. "$(dirname "$0")/lib.sh"

fresh_work_folder
start_xvfb
hidden_seconds=2
# A window that is not drawn into leaves the emulated PC waiting on the
# retrace, which sleeps; a spinning wait would take a whole core.
most_cpu_percent=30
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$cobalt_pid/stat"
}

start_cobalt hidden
wait_for_log "the animation" 20 '$1=="scan" && $3>=300 { found=1; exit }' || { stop_cobalt; finish "cobalt hidden"; }
window=$(cobalt_window)
xdotool windowunmap --sync "$window"
# Hidden once the program knows: three frames in a row scanned out and none
# presented.
unmapped_line=$(wc -l <"$frame_log")
wait_for_log "the hidden window's first frames" 20 \
    "NR > $unmapped_line && \$1==\"present\" { run=0 } NR > $unmapped_line && \$1==\"scan\" && ++run==3 { found=1; exit }" ||
    { stop_cobalt; finish "cobalt hidden"; }
first_ticks=$(cpu_ticks)
first_line=$(wc -l <"$frame_log")
sleep "$hidden_seconds"
hidden_lines=$(tail -n +"$((first_line + 1))" "$frame_log")
cpu_percent=$((($(cpu_ticks) - first_ticks) * 100 / ticks_per_second / hidden_seconds))
mapped_line=$(wc -l <"$frame_log")
xdotool windowmap --sync "$window"
wait_for_log "frames presented again" 20 "NR > $mapped_line && \$1==\"present\" && ++presented==5 { found=1; exit }"
kill -TERM "$cobalt_pid"
status=0
wait_for_exit 5 || status=$?

scanned=$(grep -c '^scan ' <<<"$hidden_lines")
presented=$(grep -c '^present ' <<<"$hidden_lines")
presented_after=$(tail -n +"$((mapped_line + 1))" "$frame_log" | grep -c '^present ')
# The pace in the frame log's own host times: the middle one of the steps
# from one frame to the next, 1/70 s where the emulated time keeps pace. A
# loaded machine holds the program back now and then, and the clock then
# catches up or skips the time lost (over 30 ms of lag) by design: such
# steps are longer or shorter, and a machine loaded ten times over its cores
# moves the middle one up to 18 ms (55 a second). A hidden window that
# stopped the emulated time, let it run free, or waited two frames or a
# pause's 100 ms for each, moves it further: the bounds are 40 and 100 a
# second.
step_ms=$(awk -F'[ =]' '$1 == "scan" { if (previous != "") print $5 - previous; previous = $5 }' <<<"$hidden_lines" |
    sort -n | awk '{ steps[NR] = $1 } END { printf "%.2f\n", NR ? steps[int((NR + 1) / 2)] / 1e6 : 0 }')
pace=$(awk -v ms="$step_ms" 'BEGIN { printf "%.1f\n", (ms > 0 ? 1000 / ms : 0) }')
echo "hidden for $hidden_seconds s: $scanned frames scanned out at $pace a second, $presented presented, ${cpu_percent}% of a core; $presented_after frames presented once shown again"
awk -v pace="$pace" 'BEGIN { exit !(pace >= 40 && pace <= 100) }' ||
    fail "hidden: $scanned frames at $pace a second, expected about 70 (the emulated time lost pace)"
[ "$scanned" -ge 20 ] || fail "hidden: only $scanned frames in $hidden_seconds s, too few to tell the pace"
[ "$presented" -eq 0 ] || fail "hidden: $presented frames drawn into a hidden window"
[ "$cpu_percent" -le "$most_cpu_percent" ] || fail "hidden: ${cpu_percent}% of a core while there is nothing to draw"
[ "$presented_after" -ge 5 ] || fail "shown again: frames are not presented any more"
[ "$status" -eq 143 ] || fail "SIGTERM after the window came back: exit status $status, expected 143"

finish "cobalt with its window hidden"
