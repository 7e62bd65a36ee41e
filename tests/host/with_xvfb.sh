#!/usr/bin/env bash
# with_xvfb.sh COMMAND...: runs COMMAND on a private Xvfb (1280x1024, 24-bit,
# with its OpenGL, which Mesa's llvmpipe draws) under a window manager, as on
# a desktop (full screen is the window manager's to grant), and exits with
# its status. Without Xvfb or the window manager the test fails where the
# test command has installed them, in CI (CI=true) and under scripts/test
# (COBALT_REQUIRE_TEST_TOOLS=1), and is skipped (status 77) elsewhere.
set -u
. "$(dirname "$0")/../support/required_tools.sh"
require_tools Xvfb:xvfb openbox:openbox

# wait_until_started TEST FILE PID: waits up to 10 s for `test TEST FILE`
# (-s: FILE has content, -e: it exists), giving up early if process PID has
# ended.
wait_until_started() {
    local check=$1 file=$2 pid=$3
    for _ in $(seq 200); do
        test "$check" "$file" && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    test "$check" "$file"
}
scratch=$(mktemp -d)
display_file=$scratch/display
# -noreset: a server that resets when its last client leaves refuses the
# connections opened meanwhile, and SDL closes a probe connection just before
# it opens its own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
wm_pid=
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; wait; rm -rf "$scratch"' EXIT
if ! wait_until_started -s "$display_file" "$xvfb_pid"; then
    echo "FAIL: Xvfb did not start"
    exit 1
fi
export DISPLAY=":$(cat "$display_file")"
# A configuration of its own, so that no user's or desktop's settings apply.
echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$scratch/rc.xml"
openbox --config-file "$scratch/rc.xml" --startup "touch $scratch/managing" 2>/dev/null &
wm_pid=$!
if ! wait_until_started -e "$scratch/managing" "$wm_pid"; then
    echo "FAIL: the window manager did not start"
    exit 1
fi
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
# SDL unloads the X and OpenGL libraries it loaded before LeakSanitizer
# looks, and their leftovers can no longer be told from the program's own.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
"$@"
