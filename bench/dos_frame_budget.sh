#!/usr/bin/env bash
# DOS frame budget: BUDGET.EXE (bench/dos/frame_budget.cpp) runs the
# animation's per-frame work (key test, caption step, page swap, plasma)
# without waiting for the retrace, timed by the interval timer's tick, in
# DOSBox at several fixed cycles settings side by side. Goal: one frame's work
# fits one 14.27 ms frame at cycles=fixed 3000, the speed DOSBox's default
# cycles=auto gives a real-mode program.
# Usage: bench/dos_frame_budget.sh [CYCLES...]   (default 3000 6000 12000 30000)
. "$(dirname "$0")/lib.sh"
settings=("$@")
if (( ${#settings[@]} == 0 )); then
    settings=(3000 6000 12000 30000)
fi
build_for_bench bench_dos_frame_budget
work=$(mktemp -d)
start_display 640x480x24

run_at() {
    run_dos_program "$work/c$1" "$budget_exe" "$1"
}

runs=()
for cycles in "${settings[@]}"; do
    run_at "$cycles" &
    runs+=($!)
done
for pid in "${runs[@]}"; do
    wait "$pid"
done

machine_line
echo "DOS frame budget (DOSBox $(dosbox --version 2>/dev/null | sed -n 's/^DOSBox version \([^,]*\),.*/\1/p'), core=normal, cputype=386):"
for cycles in "${settings[@]}"; do
    result="$work/c$cycles/BUDGET.TXT"
    if [[ ! -s $result ]]; then
        echo "  cycles=fixed $cycles: BUDGET.EXE left no result" >&2
        exit 1
    fi
    # 65536 timer counts a tick, at 1,193,182 counts a second.
    awk -v c="$cycles" '{ ms = $4 * 65536 / 1193.182 / $2;
        printf "  cycles=fixed %-6d %7.2f ms a frame (%d frames in %d ticks), %.0f%% of the 14.27 ms frame%s\n",
            c, ms, $2, $4, ms / 14.268 * 100, (c == 3000 ? (ms <= 14.268 ? ": fits (goal)" : ": does not fit (goal)") : "") }' \
        "$result" | tr -d '\r'
done
rm -rf "$work"
