#!/usr/bin/env bash
# with_xvfb.sh COMMAND...: runs COMMAND on a private Xvfb (1280x1024, 24-bit,
# with its OpenGL, which Mesa's llvmpipe draws) under a window manager, as on
# a desktop (full screen is the window manager's to grant), and exits with
# its status. Without Xvfb or the window manager the test fails in CI and is
# skipped (status 77) elsewhere.
set -u
for tool in Xvfb:xvfb openbox:openbox; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "${tool%%:*} is not installed (Debian package ${tool##*:})"
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done
scratch=$(mktemp -d)
display_file=$scratch/display
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
wm_pid=
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; wait; rm -rf "$scratch"' EXIT
for _ in $(seq 200); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$display_file" ]; then
    echo "FAIL: Xvfb did not start"
    exit 1
fi
export DISPLAY=":$(cat "$display_file")"
# A configuration of its own, so that no user's or desktop's settings apply.
echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$scratch/rc.xml"
openbox --config-file "$scratch/rc.xml" --startup "touch $scratch/managing" 2>/dev/null &
wm_pid=$!
for _ in $(seq 200); do
    [ -e "$scratch/managing" ] && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -e "$scratch/managing" ]; then
    echo "FAIL: the window manager did not start"
    exit 1
fi
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
# SDL unloads the X and OpenGL libraries it loaded before LeakSanitizer
# looks, and their leftovers can no longer be told from the program's own.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
"$@"
