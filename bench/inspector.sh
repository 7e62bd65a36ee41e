#!/usr/bin/env bash
# What the inspector costs cobalt-capture: the same show (key at frame 1000)
# without it, with the adapter watched all along and one view written, and
# with 70 views (one second of animation); the median CPU time of RUNS runs.
# No goal: the show itself is untouched, and the figures say what a user
# asking for views pays.
# Usage: bench/inspector.sh [RUNS]   (default 9)
. "$(dirname "$0")/lib.sh"
runs=${1:-9}
build_for_bench cobalt-capture
work=$(mktemp -d)

median_cpu() {
    for _ in $(seq "$runs"); do
        "$bench_python" "$bench_tools" rusage "$cobalt_capture" --key-at 1000 --out "$work/out" --quiet "$@" \
            | sed -n 's/.*cpu_s=\([0-9.]*\).*/\1/p'
    done | median
}

plain=$(median_cpu)
watched=$(median_cpu --inspect 1)
views=$(median_cpu --inspect 700-769)
machine_line
echo "inspector: show without views, median CPU ${plain} s over $runs runs"
echo "inspector: adapter watched, one view: ${watched} s"
echo "inspector: 70 views: ${views} s, $(awk -v v="$views" -v w="$watched" 'BEGIN { printf "%.1f", (v - w) * 1000 / 69 }') ms a view"
rm -rf "$work"
