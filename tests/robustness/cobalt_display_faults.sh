#!/bin/bash
# cobalt without a display it can use: no DISPLAY at all, a DISPLAY where no
# server listens, a video driver SDL does not have, and an X server that
# goes away in the middle of the animation, on either drawing path. Each
# gives one line on stderr and a non-zero exit status of the program's own
# (not a death by a signal), quickly.
# Usage: cobalt_display_faults.sh COBALT WORK
set -u
cobalt=$1
work=$2
. "$(dirname "$0")/lib.sh"

fresh_work_folder

# expect_one_line WHAT STATUS: a status of the program's own and one line.
expect_one_line() {
    local what=$1 status=$2
    echo "$what: exit status $status, $(cat "$work/stderr")"
    [ "$status" -ne 0 ] && [ "$status" -lt 128 ] || fail "$what: exit status $status, expected an error status below 128"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$what: expected one line on stderr, got: $(cat "$work/stderr")"
}

no_leak_check_on_x11
# As a user meets it (no driver named), and with X11 named: each says why.
for driver in default x11; do
    for case in "no DISPLAY:" "a DISPLAY with no server::59999" ; do
        what="${case%%:*}, $driver driver"
        display=${case#*:}
        forced=()
        [ "$driver" = default ] || forced=(SDL_VIDEODRIVER="$driver")
        status=0
        if [ -z "$display" ]; then
            env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${forced[@]}" timeout 10 "$cobalt" </dev/null \
                >/dev/null 2>"$work/stderr" || status=$?
        else
            env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" "${forced[@]}" timeout 10 "$cobalt" \
                </dev/null >/dev/null 2>"$work/stderr" || status=$?
        fi
        expect_one_line "$what" "$status"
        if [ "$driver" = default ]; then
            grep -q '^cobalt: found no display to open a window on' "$work/stderr" || fail "$what: $(cat "$work/stderr")"
        else
            grep -q '^cobalt: cannot open a window: ' "$work/stderr" || fail "$what: $(cat "$work/stderr")"
        fi
    done
done

status=0
env -u DISPLAY SDL_VIDEODRIVER=no-such-driver timeout 10 "$cobalt" </dev/null >/dev/null 2>"$work/stderr" || status=$?
expect_one_line "a video driver SDL does not have" "$status"

# The X server going away, on either drawing path (the GPU's through
# llvmpipe under Xvfb).
for renderer in auto gpu; do
    what="the X server went away, --renderer $renderer"
    start_xvfb
    cobalt_options=(--renderer "$renderer")
    start_cobalt display_gone_$renderer
    wait_for_log "the animation" 20 '$1=="scan" && $3>=300 { found=1; exit }'
    start=$(now_ms)
    kill "$xvfb_pid"
    status=0
    wait_for_exit 5 || status=$?
    # The next server may take the same display number: the old one must
    # have taken its socket away first, or it takes the new one's.
    wait "$xvfb_pid" 2>/dev/null
    cp "$work/display_gone_$renderer.err" "$work/stderr"
    expect_one_line "$what after $(($(now_ms) - start)) ms" "$status"
    [ "$status" -eq 1 ] || fail "$what: exit status $status, expected 1"
    grep -q '^cobalt: lost the connection to the display' "$work/stderr" || fail "$what: $(cat "$work/stderr")"
done

finish "cobalt without a usable display"
