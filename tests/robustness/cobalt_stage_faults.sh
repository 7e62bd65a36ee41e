#!/bin/bash
# cobalt under one fault in every stage of the show: the opening fade, the
# animation, the flash, the closing fade and the end screen held in the
# window. The fault is a signal (INT, TERM, HUP) or the close button; the
# window must be gone within 100 ms of it and the process ended within
# EXIT_LIMIT_MS, with the documented exit status (128 + the signal, 0 for
# the close button), nothing said and nothing written to the terminal. The
# frame log shows which stage the fault met, so a fault that came too late
# or too early fails the test instead of passing by luck.
# Runs on a private Xvfb.
# Usage: cobalt_stage_faults.sh COBALT WINDOW_TOOL WORK FAULT EXIT_LIMIT_MS
set -u
cobalt=$1
window_tool=$2
work=$3
fault=$4
exit_limit_ms=$5
. "$(dirname "$0")/lib.sh"
window_limit_ms=100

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
    frame=$(last_scan | sed 's/.* frame=\([0-9]*\) .*/\1/')
    colour=$(last_scan | sed 's/.*colour0=//')
    case $stage in
        opening_fade) [ "$frame" -lt 135 ] ;;
        animation) [ "$colour" = 000000 ] && [ "$frame" -ge "$FIRST_ANIMATION_FRAME" ] ;;
        flash) [ "$colour" != 000000 ] && [ "$colour" != ffffff ] && ! grep -q 'colour0=ffffff' "$frame_log" ;;
        closing_fade) [ "$colour" != 000000 ] && [ "$colour" != ffffff ] ;;
        end_screen) [ "$colour" = 000000 ] ;;
    esac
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
        flash | closing_fade | end_screen)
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
    status=0
    wait_for_exit 5 || status=$?
    ended=$(($(now_ms) - start))
    wait "$watcher"
    gone_at=$(sed -n 2p "$work/$stage.gone")
    window_gone=$((${gone_at:-$start} - start))
    echo "$fault in the $stage: window gone after $window_gone ms, exit status $status after $ended ms ($(last_scan))"
    [ "$status" -eq "$expected" ] || fail "$fault in the $stage: exit status $status, expected $expected"
    if [ -z "$gone_at" ]; then
        fail "$fault in the $stage: the watcher saw the window stay"
    elif [ "$window_gone" -lt 0 ]; then
        fail "$fault in the $stage: the window watched went $((-window_gone)) ms before the fault"
    elif [ "$window_gone" -gt "$window_limit_ms" ]; then
        fail "$fault in the $stage: the window stayed $window_gone ms"
    fi
    [ "$ended" -le "$exit_limit_ms" ] || fail "$fault in the $stage: took $ended ms to end the program"
    still_running "$stage" || fail "$fault did not meet the $stage: $(last_scan)"
    [ -s "$work/$stage.err" ] && fail "$fault in the $stage: output on stderr: $(cat "$work/$stage.err")"
    [ -s "$work/$stage.out" ] && fail "$fault in the $stage: output on stdout"
done

finish "cobalt, $fault in every stage"
