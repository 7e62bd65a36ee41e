# Shared pieces of the benchmark scripts: the build they measure, a virtual
# display, CPU time of a running process, medians.
# shellcheck shell=bash
set -euo pipefail

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_build=${COBALT_BENCH_BUILD:-$bench_root/build/bench}
bench_python=/usr/bin/python3
bench_tools="$bench_root/bench/tools.py"
cobalt="$bench_build/src/host/cobalt"
cobalt_capture="$bench_build/src/host/cobalt-capture"
cobalt_exe="$bench_build/src/dos/COBALT.EXE"
budget_exe="$bench_build/bench/BUDGET.EXE"

# An optimised build of the programs that are measured (no tests): the
# targets first, then any extra CMake settings (-D...).
build_for_bench() {
    local targets=() settings=()
    local argument
    for argument in "$@"; do
        if [[ $argument == -D* ]]; then settings+=("$argument"); else targets+=("$argument"); fi
    done
    cmake -S "$bench_root" -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOBALT_TESTS=OFF \
        "${settings[@]}" >/dev/null
    cmake --build "$bench_build" --target "${targets[@]}" >/dev/null
}

# Starts Xvfb on a free display and exports DISPLAY; stopped by stop_children.
start_display() {
    local size=${1:-1024x768x24}
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
    bench_children+=($!)
    local tries=0
    until [[ -s $number_file ]]; do
        sleep 0.05
        if (( ++tries > 200 )); then echo "bench: Xvfb did not start" >&2; exit 1; fi
    done
    export DISPLAY=":$(tr -d '\n' <"$number_file")"
    rm -f "$number_file"
}

bench_children=()
stop_children() {
    local pid
    for pid in "${bench_children[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${bench_children[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    bench_children=()
}
trap stop_children EXIT

# User plus system CPU time of a running process, in clock ticks.
cpu_ticks() {
    local fields
    read -r -a fields <"/proc/$1/stat"
    # The command name (field 2) has no blanks here, so fields count from 0.
    echo $(( fields[13] + fields[14] ))
}

clock_ticks_per_second() {
    getconf CLK_TCK
}

# The median of numbers, one a line on standard input.
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The first window named exactly $1 on the display.
window_named() {
    xdotool search --sync --name "^$1\$" | head -1
}

# A real key press (XTEST) into a window, which gets the focus first.
press_key_in() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    xdotool key space
}

machine_line() {
    echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
}

# What every DOSBox run of the project reads first (no sound, the default
# adapter, a fixed speed); each run's own dosbox.conf, read after it, adds the
# programs and whatever it changes.
dosbox_base_config="$bench_root/tests/dos/dosbox-base.conf"

# DIR/dosbox.conf, read after the base configuration: DOSBox at its own speed
# and core, as a player would run it, with scaler=normal2x (640x400), running
# DIR/COBALT.EXE and leaving when it ends.
write_dosbox_config() {
    local folder=$1
    cat >"$folder/dosbox.conf" <<CONF
[render]
scaler=normal2x
[cpu]
core=auto
cputype=auto
cycles=auto
[autoexec]
mount c "$folder"
c:
COBALT.EXE
exit
CONF
}

# start_dosbox DIR: DOSBox in the background, silent, with DIR/dosbox.conf
# (write_dosbox_config) read after the base configuration; sets dosbox_pid
# and, once it is there, dosbox_window.
start_dosbox() {
    SDL_AUDIODRIVER=dummy dosbox -conf "$dosbox_base_config" -conf "$1/dosbox.conf" -noconsole >/dev/null 2>&1 &
    dosbox_pid=$!
    dosbox_window=$(xdotool search --sync --name '^DOSBox' | head -1)
}

# Runs a DOS program, copied into a drive folder of its own, in DOSBox's 386
# core at a fixed cycles setting, and returns when it ends (two minutes at
# most); what it writes stays in the folder.
# Usage: run_dos_program DRIVE PROGRAM.EXE CYCLES
run_dos_program() {
    local drive=$1 program=$2 cycles=$3
    local name
    name=$(basename "$program")
    mkdir -p "$drive"
    cp "$program" "$drive/$name"
    cat >"$drive/dosbox.conf" <<CONF
[cpu]
cycles=fixed $cycles
[autoexec]
mount c "$drive"
c:
$name
exit
CONF
    SDL_AUDIODRIVER=dummy timeout 120 dosbox -conf "$dosbox_base_config" -conf "$drive/dosbox.conf" \
        -noconsole >/dev/null 2>&1 || true
}
