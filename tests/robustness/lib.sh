# Shared pieces of the fault tests: failures counted, a private X server,
# cobalt started with its frame log, and waits on what that log shows.
# Sourced by the test scripts; every wait has a deadline.

# In the sanitizer build, LeakSanitizer checks every exit, faults included;
# it knows nothing of the leaks of libraries that cobalt does not own.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# On X11, SDL unloads the client libraries it loaded before LeakSanitizer
# looks, and their leftovers can no longer be told from cobalt's own: the
# tests on X11 leave leaks to the runs on SDL's dummy driver.
no_leak_check_on_x11() {
    export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
}

# CTest reads this exit status as "skipped".
SKIP_STATUS=77
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

. "$(dirname "${BASH_SOURCE[0]}")/../support/required_tools.sh"

# A missing tool skips the script, saying why, except where the test command
# has installed the tools: in CI (CI=true) and under scripts/test
# (COBALT_REQUIRE_TEST_TOOLS=1) it fails.
skip() {
    if ! missing_tools_may_skip; then
        echo "FAIL: $*; the test command installs it, so CI and scripts/test do not skip"
        exit 1
    fi
    echo "SKIP: $*"
    exit "$SKIP_STATUS"
}

# Exits 1 after any failure, whatever their number: a count would read as a
# skip at 77 and as a pass at 256.
finish() {
    local what=$1
    if [ "$failures" -eq 0 ]; then
        echo "$what: all checks passed"
        exit 0
    fi
    echo "$what: $failures checks failed"
    exit 1
}

# The script's work folder, emptied.
fresh_work_folder() {
    rm -rf "$work"
    mkdir -p "$work"
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# A private Xvfb for this script, stopped when the script ends; exports DISPLAY.
start_xvfb() {
    command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian package xvfb)"
    command -v xdotool >/dev/null || skip "xdotool is not installed (Debian package xdotool)"
    local display_file="$work/xvfb-display"
    # -noreset: by default the server resets when its last client leaves, and
    # a connection opened during the reset is refused. SDL opens a probe
    # connection, closes it and opens its own, so a cobalt started right after
    # another one ended could find no display.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
    local deadline=$(($(now_ms) + 10000))
    until [ -s "$display_file" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.05
    done
    export DISPLAY=":$(cat "$display_file")"
    unset WAYLAND_DISPLAY
    export SDL_VIDEODRIVER=x11
    no_leak_check_on_x11
}

# start_cobalt NAME [REDIRECTIONS...]: runs cobalt (with the options in the
# array cobalt_options, if a script sets it) with its frame log in
# $work/NAME.log, stdout and stderr in $work/NAME.out and NAME.err, and
# standard input from /dev/null; sets cobalt_pid and frame_log.
cobalt_options=()
start_cobalt() {
    local name=$1
    frame_log="$work/$name.log"
    : >"$frame_log"
    COBALT_FRAME_LOG="$frame_log" "$cobalt" "${cobalt_options[@]}" </dev/null >"$work/$name.out" 2>"$work/$name.err" &
    cobalt_pid=$!
}

# The cobalt window's id, once it is mapped.
cobalt_window() {
    local deadline=$(($(now_ms) + 10000)) window=""
    while [ -z "$window" ] && [ "$(now_ms)" -lt "$deadline" ]; do
        window=$(xdotool search --onlyvisible --pid "$cobalt_pid" 2>/dev/null | tail -n 1)
        [ -n "$window" ] || sleep 0.05
    done
    echo "$window"
}

# Keys go to the focused window, as a user's would.
type_keys() {
    local window
    window=$(cobalt_window)
    xdotool windowfocus --sync "$window" key "$@"
}

# One key sent to cobalt's window itself, whatever has the focus: for shows
# that play side by side.
press_key() {
    local attempt
    for attempt in 1 2 3; do
        xdotool key --window "$(cobalt_window)" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "could not send $1 to cobalt's window"
}

# wait_for_log DESCRIPTION SECONDS AWK_RULES: waits until the rules, run
# over the frame log, set found (fields split at spaces and "=", so a scan
# line reads $1 "scan", $3 the frame number, $5 the host time, $7 colour 0).
# Returns 1 when cobalt ends first, when its log stands still for SECONDS,
# or after four times SECONDS in all: a loaded machine slows the show, and
# only a show that stopped, or never gets there, fails.
wait_for_log() {
    local what=$1 seconds=$2 rules=$3
    local now size last_size=-1 still_until
    now=$(now_ms)
    local give_up=$((now + 4 * seconds * 1000))
    while ! awk -F'[ =]' "$rules END { exit !found }" "$frame_log"; do
        now=$(now_ms)
        size=$(stat -c %s "$frame_log" 2>/dev/null || echo 0)
        if [ "$size" != "$last_size" ]; then
            last_size=$size
            still_until=$((now + seconds * 1000))
        fi
        if ! kill -0 "$cobalt_pid" 2>/dev/null; then
            fail "$what did not come: cobalt ended first"
            return 1
        elif [ "$now" -ge "$still_until" ]; then
            fail "$what did not come: the frame log stood still for $seconds s"
            return 1
        elif [ "$now" -ge "$give_up" ]; then
            fail "$what did not come within $((4 * seconds)) s"
            return 1
        fi
        sleep 0.003
    done
}

# wait_for_title DESCRIPTION SECONDS TITLE: waits until cobalt's window is
# named TITLE: "Cobalt (paused)" once a pause has taken hold, "Cobalt" once
# the show has resumed.
wait_for_title() {
    local what=$1 seconds=$2 title=$3
    local deadline=$(($(now_ms) + seconds * 1000))
    until [ "$(xdotool getwindowname "$(cobalt_window)" 2>/dev/null)" = "$title" ]; do
        if [ "$(now_ms)" -ge "$deadline" ] || ! kill -0 "$cobalt_pid" 2>/dev/null; then
            fail "$what did not come within $seconds s"
            return 1
        fi
        sleep 0.01
    done
}

# scan_rate: the frames scanned out a second in the frame log lines on
# standard input, from the first to the last, in the log's own host times.
# The emulated time never runs ahead of the host's, so it is 70 at most; a
# stall longer than the clock's lag, which a loaded machine makes and the
# clock skips by design, lowers it.
scan_rate() {
    awk -F'[ =]' '$1 == "scan" { if (first == "") first = $5; last = $5; frames++ }
        END { if (frames > 1 && last > first) printf "%.1f\n", (frames - 1) * 1e9 / (last - first); else print 0 }'
}

# The last scan line of the frame log.
last_scan() {
    grep '^scan ' "$frame_log" | tail -n 1
}

# The number of the last frame scanned out, 0 before the first.
last_scan_frame() {
    local frame
    frame=$(last_scan | sed 's/.* frame=\([0-9]*\) .*/\1/')
    echo "${frame:-0}"
}

# grab_window WINDOW FILE [IMPORT OPTION...]: what the X server shows of
# WINDOW, saved as FILE; fails, leaving no FILE, when it cannot be had.
# ImageMagick's import, told of a window that is gone, says so and then
# waits for one to be chosen with the mouse: it is given 10 s.
grab_window() {
    local window=$1 file=$2
    shift 2
    rm -f "$file"
    if ! timeout 10 import -window "$window" "$@" "$file" || [ ! -s "$file" ]; then
        rm -f "$file"
        return 1
    fi
}

# Ends a cobalt that a failed check left running.
stop_cobalt() {
    kill -KILL "$cobalt_pid" 2>/dev/null
    wait "$cobalt_pid" 2>/dev/null
}

# Whether cobalt has not yet ended. A process that has ended lingers as a
# zombie while the kernel takes its memory down, which for a sanitizer
# build's address space on a loaded machine takes seconds; it has ended all
# the same.
cobalt_running() {
    local state
    state=$(awk '$1 == "State:" { print $2 }' "/proc/$cobalt_pid/status" 2>/dev/null)
    [ -n "$state" ] && [ "$state" != Z ]
}

# wait_for_exit SECONDS: the exit status of cobalt, or kills it after SECONDS
# and returns 255.
wait_for_exit() {
    local seconds=$1 deadline
    deadline=$(($(now_ms) + seconds * 1000))
    while cobalt_running; do
        if [ "$(now_ms)" -ge "$deadline" ]; then
            stop_cobalt
            return 255
        fi
        sleep 0.002
    done
    local status=0
    wait "$cobalt_pid" || status=$?
    return "$status"
}
