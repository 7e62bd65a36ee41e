#!/usr/bin/env bash
# DOS table build: one DOSBox run at cycles=fixed 3000 (the speed DOSBox's
# default cycles=auto gives a real-mode program) runs, one after another:
#   TABLES.EXE  (bench/dos/table_build.cpp) as shipped, which finds DOSBox's
#               coprocessor and builds the plasma's wave tables on the x87;
#   TABLESI.EXE the same with the coprocessor probe's answer forced to
#               "none": integer arithmetic with its soft binary64 fallback;
#   TABLESB.EXE the same source built from revision COBALT_BASE_REVISION
#               (default 126de8c, the last that built the tables in soft
#               binary64 alone) into a scratch folder;
# each building the tables over and over, timed by the clock tick; then
#   STARTUP.EXE, STARTUPI.EXE and STARTUPB.EXE (bench/dos/startup_timing.cpp):
#               the show as shipped, forced onto the integer path, and built
#               from the base revision, timed from the mode change to the
#               first plasma frame.
# Usage: bench/dos_table_build.sh
. "$(dirname "$0")/lib.sh"
cycles=3000
base_revision=${COBALT_BASE_REVISION:-126de8c}

build_for_bench bench_dos_table_build bench_dos_table_build_integer bench_dos_startup \
    bench_dos_startup_integer
work=$(mktemp -d)
drive="$work/drive"
mkdir -p "$drive"/{x87,integer,base,shipped,forced,oldshow}
cp "$bench_build/bench/TABLES.EXE" "$drive/x87/"
cp "$bench_build/bench/TABLESI.EXE" "$drive/integer/"
cp "$bench_build/bench/STARTUP.EXE" "$drive/shipped/"
cp "$bench_build/bench/STARTUPI.EXE" "$drive/forced/"

# The base revision's tree with this tree's TABLES.EXE and STARTUP.EXE
# sources in its benchmarks.
base_tree="$work/base-tree"
mkdir -p "$base_tree"
if ! git -C "$bench_root" archive "$base_revision" 2>/dev/null | tar -x -C "$base_tree"; then
    echo "bench: revision $base_revision is not in this clone (a shallow clone? git fetch --unshallow)" >&2
    exit 1
fi
cp "$bench_root/bench/dos/table_build.cpp" "$bench_root/bench/dos/tick_timing.h" \
    "$bench_root/bench/dos/startup_timing.cpp" "$base_tree/bench/dos/"
cat >>"$base_tree/bench/CMakeLists.txt" <<'CMAKE'
cobalt_add_dos_program(bench_dos_startup STARTUP
    SOURCES ${PROJECT_SOURCE_DIR}/src/sequence/main.cpp dos/startup_timing.cpp
    LIBRARIES cobalt_dos_intro cobalt_dos_art cobalt_dos_file)
target_link_options(bench_dos_startup PRIVATE
    -Wl,--wrap=_Z19bios_set_video_modeh -Wl,--wrap=_Z13key_availablev -Wl,--wrap=_Z8read_keyv)
CMAKE
cmake -S "$base_tree" -B "$base_tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOBALT_TESTS=OFF >/dev/null
cmake --build "$base_tree/build" --target bench_dos_table_build bench_dos_startup >/dev/null
cp "$base_tree/build/bench/TABLES.EXE" "$drive/base/TABLESB.EXE"
cp "$base_tree/build/bench/STARTUP.EXE" "$drive/oldshow/STARTUPB.EXE"

start_display 640x480x24
cat >"$work/dosbox.conf" <<CONF
[cpu]
cycles=fixed $cycles
[autoexec]
mount c "$drive"
c:
cd \\x87
TABLES.EXE
cd \\integer
TABLESI.EXE
cd \\base
TABLESB.EXE
cd \\shipped
STARTUP.EXE
cd \\forced
STARTUPI.EXE
cd \\oldshow
STARTUPB.EXE
exit
CONF
SDL_AUDIODRIVER=dummy timeout 300 dosbox -conf "$dosbox_base_config" -conf "$work/dosbox.conf" \
    -noconsole >/dev/null 2>&1 || true

result() {
    if [[ ! -s $1 ]]; then
        echo "bench: $2 left no result" >&2
        exit 1
    fi
    tr -d '\r' <"$1"
}

# Milliseconds a build, from a TABLES.TXT: 65536 timer counts a tick, at
# 1,193,182 counts a second.
build_ms() {
    result "$1" "$2" | awk '{ printf "%.2f %d %d", $4 * 65536 / 1193.182 / $2, $2, $4 }'
}

machine_line
echo "DOS table build (DOSBox $(dosbox --version 2>/dev/null | sed -n 's/^DOSBox version \([^,]*\),.*/\1/p'), core=normal, cputype=386, cycles=fixed $cycles), 512 entries:"
read -r x87_ms x87_builds x87_ticks <<<"$(build_ms "$drive/x87/TABLES.TXT" TABLES.EXE)"
read -r integer_ms integer_builds integer_ticks <<<"$(build_ms "$drive/integer/TABLES.TXT" TABLESI.EXE)"
read -r base_ms base_builds base_ticks <<<"$(build_ms "$drive/base/TABLES.TXT" TABLESB.EXE)"
printf '  x87 path (as shipped)           %8.2f ms a build (%d in %d ticks)\n' "$x87_ms" "$x87_builds" "$x87_ticks"
printf '  integer path (probe says none)  %8.2f ms a build (%d in %d ticks); integer/x87 = %.1f (goal: at most 10)\n' \
    "$integer_ms" "$integer_builds" "$integer_ticks" "$(awk -v s="$integer_ms" -v x="$x87_ms" 'BEGIN { print s / x }')"
printf '  soft binary64 (%s)         %8.2f ms a build (%d in %d ticks); %.1f times the integer path\n' \
    "$base_revision" "$base_ms" "$base_builds" "$base_ticks" "$(awk -v b="$base_ms" -v s="$integer_ms" 'BEGIN { print b / s }')"
echo "Mode change to the first plasma frame (the 1.9 s fade of the BIOS palette included, one clock tick's resolution at each end less the wait to the second):"
printf '  as shipped (x87 path)           %5d ms\n' "$(result "$drive/shipped/STARTUP.TXT" STARTUP.EXE | awk '{ print $2 }')"
printf '  forced onto the integer path    %5d ms\n' "$(result "$drive/forced/STARTUP.TXT" STARTUPI.EXE | awk '{ print $2 }')"
printf '  soft binary64 (%s)         %5d ms\n' "$base_revision" "$(result "$drive/oldshow/STARTUP.TXT" STARTUPB.EXE | awk '{ print $2 }')"
rm -rf "$work"
