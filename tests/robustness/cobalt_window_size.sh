#!/bin/bash
# cobalt --size on a screen of 1024x768 without a window manager: a size
# that fits opens as asked, without a word; one larger than the screen
# opens at the screen's usable size, saying so in one line, instead of a
# window that reaches far off the screen.
# Runs on a private Xvfb. Usage: cobalt_window_size.sh COBALT WORK
set -u
cobalt=$1
work=$2
. "$(dirname "$0")/lib.sh"

fresh_work_folder
start_xvfb

# expect_window SIZE_ASKED GEOMETRY STDERR
expect_window() {
    local asked=$1 expected=$2 said=$3 geometry status=0
    cobalt_options=(--size "$asked")
    start_cobalt "size_$asked"
    geometry=$(xdotool getwindowgeometry --shell "$(cobalt_window)" 2>/dev/null |
        awk -F= '{ v[$1]=$2 } END { printf "%sx%s\n", v["WIDTH"], v["HEIGHT"] }')
    kill -TERM "$cobalt_pid"
    wait_for_exit 5 || status=$?
    [ "$geometry" = "$expected" ] || fail "--size $asked: the window is $geometry, expected $expected"
    [ "$(cat "$work/size_$asked.err")" = "$said" ] ||
        fail "--size $asked: stderr '$(cat "$work/size_$asked.err")', expected '$said'"
    [ "$status" -eq 143 ] || fail "--size $asked: exit status $status after SIGTERM, expected 143"
}

expect_window 800x600 800x600 ""
expect_window 16384x16384 1024x768 \
    "cobalt: --size 16384x16384 is larger than the screen's usable 1024x768; the window opens at 1024x768"

finish "cobalt --size and the screen"
