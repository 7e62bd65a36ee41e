#!/bin/bash
# cobalt under one fault in every stage of the show: the opening fade, the
# animation, the flash, the closing fade and the end screen held in the
# window. The fault is a signal (INT, TERM, HUP) or the close button; the
# program must end at its next frames, with the documented exit status (128 +
# the signal, 0 for the close button), its window gone, nothing said and
# nothing written to the terminal. The frame log shows which stage the fault
# met, so a fault that came too late or too early fails the test instead of
# passing by luck.
# How soon it ends is counted in frames of emulated time, which a loaded
# machine (sanitizers, parallel tests) slows down with the program itself;
# the milliseconds are bench/signal_exit.sh's to measure. The flash lasts
# eight frames, less than a loaded machine may take to deliver a fault: the
# show is paused in the animation and stepped frame by frame (Ctrl+F10)
# into the flash, and the fault comes there, while the frame on the screen
# is the flash's first.
# Runs on a private Xvfb.
# Usage: cobalt_stage_faults.sh COBALT WINDOW_TOOL WORK FAULT
set -u
cobalt=$1
window_tool=$2
work=$3
fault=$4
. "$(dirname "$0")/lib.sh"
# The program ends at the first frame after the fault: allowed are that
# frame, one scanned out while the fault was on its way, and one of catch-up
# after a stall. A program that looks at faults only now and then, or waits
# for its stage to end, scans out more.
most_frames_after_fault=3
# Only a window left behind: the X server removes it when the program ends.
window_limit_ms=2000

fresh_work_folder
start_xvfb

case $fault in
    INT) expected=130 ;;
    TERM) expected=143 ;;
    HUP) expected=129 ;;
    close) expected=0 ;;
    *) echo "unknown fault $fault"; exit 2 ;;
esac

deliver_fault() {
    if [ "$fault" = close ]; then
        "$window_tool" close "$window"
    else
        kill -s "$fault" "$cobalt_pid"
    fi
}

# Rules over the frame log for "the stage has begun", and a check of the
# last frame scanned out for "the fault came while it ran" (fields of a scan
# line: $3 frame, $7 colour 0, which the flash lights and the fade dims).
FIRST_ANIMATION_FRAME=300
declare -A begun=(
    [opening_fade]='$1=="scan" && $3>=30 { found=1; exit }'
    [animation]="\$1==\"scan\" && \$3>=$FIRST_ANIMATION_FRAME { found=1; exit }"
    [flash]='$1=="scan" && $7!="000000" { found=1; exit }'
    # The flash's last step to full white is taken over by the fade within
    # milliseconds, so a frame may never show it: near white (f0 and up)
    # marks the top of the flash, and the first darker frame after it the fade.
    [closing_fade]='$1=="scan" { if (white && $7 < peak) { found=1; exit } if (substr($7,1,2) >= "f0" && $7 > peak) { white=1; peak=$7 } }'
    [end_screen]='white && $1=="scan" && $7=="000000" && ++black==70 { found=1; exit } $1=="scan" && substr($7,1,2) >= "f0" { white=1 }'
)
still_running() {
    local stage=$1 frame colour
    frame=$(last_scan_frame)
    colour=$(last_scan | sed 's/.*colour0=//')
    case $stage in
        opening_fade) [ "$frame" -lt 135 ] ;;
        animation) [ "$colour" = 000000 ] && [ "$frame" -ge "$FIRST_ANIMATION_FRAME" ] ;;
        flash) [ "$colour" != 000000 ] && [ "$colour" != ffffff ] && ! grep -q 'colour0=ffffff' "$frame_log" ;;
        closing_fade) [ "$colour" != 000000 ] && [ "$colour" != ffffff ] ;;
        end_screen) [ "$colour" = 000000 ] ;;
    esac
}

# step_frame FRAME: Ctrl+F10 until a frame after FRAME is scanned out. Xvfb
# can lose a key sent to a window: the key goes again, now and then, until
# the frame comes; a second step still lands in the flash, which is eight
# frames long.
step_frame() {
    local frame=$1 attempt
    for attempt in $(seq 10); do
        press_key ctrl+F10
        local deadline=$(($(now_ms) + 2000))
        while [ "$(now_ms)" -lt "$deadline" ]; do
            [ "$(last_scan_frame)" -gt "$frame" ] && return 0
            sleep 0.01
        done
    done
    fail "no frame after frame $frame in 10 steps"
    return 1
}

# Paused in the animation, the key that ends it typed, and one frame after
# another stepped to until one is lit: the flash has begun.
step_into_flash() {
    press_key Pause
    wait_for_title "the pause" 20 "Cobalt (paused)" || return 1
    type_keys Return
    local step frame
    for step in $(seq 20); do
        frame=$(last_scan_frame)
        step_frame "$frame" || return 1
        [ "$(last_scan | sed 's/.*colour0=//')" = 000000 ] || return 0
    done
    fail "no frame of the flash in 20 steps after the key: $(last_scan)"
    return 1
}

for stage in opening_fade animation flash closing_fade end_screen; do
    start_cobalt "$stage"
    # The window is made again when its renderer is: the one to watch is
    # the one that shows the first frames.
    wait_for_log "the first frame" 20 '$1=="present" { found=1; exit }' || { stop_cobalt; continue; }
    window=$(cobalt_window)
    if [ -z "$window" ]; then
        fail "$stage: no cobalt window appeared"
        stop_cobalt
        continue
    fi
    case $stage in
        flash)
            wait_for_log "the animation" 20 "${begun[animation]}" || { stop_cobalt; continue; }
            step_into_flash || { stop_cobalt; continue; } ;;
        closing_fade | end_screen)
            wait_for_log "the animation" 20 "${begun[animation]}" || { stop_cobalt; continue; }
            type_keys Return ;;
    esac
    # The watcher starts before the stage does and prints the wall-clock time
    # the window went: its deadline must outlast the wait for the stage on a
    # loaded machine (the end screen comes seconds after the key), or it
    # gives up before the fault and leaves no time to compare.
    "$window_tool" wait-gone "$window" 60 >"$work/$stage.gone" &
    watcher=$!
    until grep -q watching "$work/$stage.gone" || ! kill -0 "$watcher" 2>/dev/null; do
        sleep 0.01
    done
    wait_for_log "the $stage" 20 "${begun[$stage]}" || { stop_cobalt; continue; }
    start=$(now_ms)
    deliver_fault
    # Read after the fault, so a slow script only shortens the count.
    frame_at_fault=$(last_scan_frame)
    status=0
    wait_for_exit 5 || status=$?
    frames_after_fault=$(($(last_scan_frame) - frame_at_fault))
    wait "$watcher"
    gone_at=$(sed -n 2p "$work/$stage.gone")
    window_gone=$((${gone_at:-$start} - start))
    echo "$fault in the $stage: window gone after $window_gone ms, exit status $status after $frames_after_fault more frames ($(last_scan))"
    [ "$status" -eq "$expected" ] || fail "$fault in the $stage: exit status $status, expected $expected"
    if [ -z "$gone_at" ]; then
        fail "$fault in the $stage: the watcher saw the window stay"
    elif [ "$window_gone" -lt 0 ]; then
        fail "$fault in the $stage: the window watched went $((-window_gone)) ms before the fault"
    elif [ "$window_gone" -gt "$window_limit_ms" ]; then
        fail "$fault in the $stage: the window stayed $window_gone ms"
    fi
    [ "$frames_after_fault" -le "$most_frames_after_fault" ] ||
        fail "$fault in the $stage: $frames_after_fault frames scanned out before the program ended"
    still_running "$stage" || fail "$fault did not meet the $stage: $(last_scan)"
    [ -s "$work/$stage.err" ] && fail "$fault in the $stage: output on stderr: $(cat "$work/$stage.err")"
    [ -s "$work/$stage.out" ] && fail "$fault in the $stage: output on stdout"
done

finish "cobalt, $fault in every stage"
