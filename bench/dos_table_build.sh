#!/usr/bin/env bash
# DOS table build: TABLES.EXE (bench/dos/table_build.cpp) builds the plasma's
# wave tables over and over in DOSBox, timed by the interval timer's tick, at
# cycles=fixed 3000 (the speed DOSBox's default cycles=auto gives a real-mode
# program). Two builds of it run side by side: this tree's, whose arithmetic
# runs on integer instructions, and the one of revision COBALT_X87_REVISION
# (default ba9a5af, the last with sine, cosine and ceiling on the x87), built
# from git into a scratch folder with the same TABLES.EXE source.
# Usage: bench/dos_table_build.sh [CYCLES...]   (default 3000)
. "$(dirname "$0")/lib.sh"
settings=("$@")
if (( ${#settings[@]} == 0 )); then
    settings=(3000)
fi
x87_revision=${COBALT_X87_REVISION:-ba9a5af}

build_for_bench bench_dos_table_build
soft_exe="$bench_build/bench/TABLES.EXE"
work=$(mktemp -d)

# The x87 revision's tree with this tree's TABLES.EXE added to its benchmarks.
x87_tree="$work/x87-tree"
mkdir -p "$x87_tree"
if ! git -C "$bench_root" archive "$x87_revision" 2>/dev/null | tar -x -C "$x87_tree"; then
    echo "bench: revision $x87_revision is not in this clone (a shallow clone? git fetch --unshallow)" >&2
    exit 1
fi
cp "$bench_root/bench/dos/table_build.cpp" "$bench_root/bench/dos/tick_timing.h" "$x87_tree/bench/dos/"
cat >>"$x87_tree/bench/CMakeLists.txt" <<'CMAKE'
cobalt_add_dos_program(bench_dos_table_build TABLES
    SOURCES dos/table_build.cpp
    LIBRARIES cobalt_dos_intro cobalt_dos_file)
CMAKE
cmake -S "$x87_tree" -B "$x87_tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOBALT_TESTS=OFF >/dev/null
cmake --build "$x87_tree/build" --target bench_dos_table_build >/dev/null
x87_exe="$x87_tree/build/bench/TABLES.EXE"

start_display 640x480x24
runs=()
for cycles in "${settings[@]}"; do
    run_dos_program "$work/soft-c$cycles" "$soft_exe" "$cycles" &
    runs+=($!)
    run_dos_program "$work/x87-c$cycles" "$x87_exe" "$cycles" &
    runs+=($!)
done
for pid in "${runs[@]}"; do
    wait "$pid"
done

# Milliseconds a build, from a TABLES.TXT: 65536 timer counts a tick, at
# 1,193,182 counts a second.
build_ms() {
    if [[ ! -s $1 ]]; then
        echo "bench: $2 left no result" >&2
        exit 1
    fi
    tr -d '\r' <"$1" | awk '{ printf "%.2f %d %d", $4 * 65536 / 1193.182 / $2, $2, $4 }'
}

machine_line
echo "DOS table build (DOSBox $(dosbox --version 2>/dev/null | sed -n 's/^DOSBox version \([^,]*\),.*/\1/p'), core=normal, cputype=386), 512 entries:"
for cycles in "${settings[@]}"; do
    soft=$(build_ms "$work/soft-c$cycles/TABLES.TXT" "TABLES.EXE (integer)")
    x87=$(build_ms "$work/x87-c$cycles/TABLES.TXT" "TABLES.EXE (x87, $x87_revision)")
    read -r soft_ms soft_builds soft_ticks <<<"$soft"
    read -r x87_ms x87_builds x87_ticks <<<"$x87"
    printf '  cycles=fixed %-6d integer arithmetic %8.2f ms a build (%d in %d ticks)\n' \
        "$cycles" "$soft_ms" "$soft_builds" "$soft_ticks"
    printf '  cycles=fixed %-6d x87 (%s)      %8.2f ms a build (%d in %d ticks); integer/x87 = %.1f\n' \
        "$cycles" "$x87_revision" "$x87_ms" "$x87_builds" "$x87_ticks" \
        "$(awk -v s="$soft_ms" -v x="$x87_ms" 'BEGIN { print s / x }')"
done
rm -rf "$work"
