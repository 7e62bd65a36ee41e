#!/bin/bash
# Keys that come too fast or too long: a flood of a thousand key presses in
# the animation, and a key held down (the X server's auto-repeat) through
# the flash and the fade into the end screen. Either ends the animation once
# (one flash, no animation after it), the show still waits for a key of its
# own at the end screen, the process ends cleanly, and nothing reaches the
# shell: what was typed ahead on cobalt's standard input is still there for
# the shell to read.
# Runs on a private Xvfb. Usage: cobalt_key_floods.sh COBALT WORK
set -u
cobalt=$1
work=$2
. "$(dirname "$0")/lib.sh"

fresh_work_folder
start_xvfb

# Typed ahead in the shell's terminal: a pipe that cobalt's standard input
# reads from, held open here so that what cobalt leaves can be read back.
typed_ahead="typed ahead for the shell"
mkfifo "$work/shell-input"
exec 4<>"$work/shell-input"
echo "$typed_ahead" >&4

# The end screen: 70 black frames after the flash.
end_screen_rules='white && $1=="scan" && $7=="000000" && ++black==70 { found=1; exit } $1=="scan" && substr($7,1,2) >= "f0" { white=1 }'

for flood in "a thousand presses" "a held key"; do
    name=${flood// /_}
    frame_log="$work/$name.log"
    : >"$frame_log"
    COBALT_FRAME_LOG="$frame_log" "$cobalt" <&4 >"$work/$name.out" 2>"$work/$name.err" &
    cobalt_pid=$!
    wait_for_log "$flood: the animation" 20 '$1=="scan" && $3>=300 { found=1; exit }' || { stop_cobalt; continue; }
    window=$(cobalt_window)
    xdotool windowfocus --sync "$window"
    if [ "$flood" = "a held key" ]; then
        # Held until the end screen has come, the key's auto-repeats reach
        # it however slowly a loaded machine shows the flash and the fade.
        xdotool keydown a
        wait_for_log "$flood: the end screen" 20 "$end_screen_rules" || { xdotool keyup a; stop_cobalt; continue; }
        xdotool keyup a
        # Half a second of the end screen after the key's release.
        released_at=$(last_scan_frame)
        wait_for_log "$flood: the end screen after the key's release" 20 \
            "\$1==\"scan\" && \$3 >= $((released_at + 35)) { found=1; exit }" || { stop_cobalt; continue; }
        repeats=$(awk -F'[ =]' '$1=="scan" && white && $7=="000000" && !black { black=$5 }
            $1=="scan" && substr($7,1,2) >= "f0" { white=1 }
            $1=="key" && black && $3 > black { ++late } END { print late + 0 }' "$frame_log")
        echo "$flood: $repeats auto-repeats came after the fade had reached black"
        [ "$repeats" -ge 1 ] || fail "$flood: no auto-repeat came on the end screen; the key was not held there"
    else
        # A loaded machine slows xdotool down: a flood that lasted into the
        # end screen would end it, as a key typed there should. Typed into
        # the paused show, the whole flood is in before the show goes on.
        press_key Pause
        wait_for_title "$flood: the pause" 20 "Cobalt (paused)" || { stop_cobalt; continue; }
        xdotool key --delay 0 --repeat 1000 a
        wait_for_log "$flood: the thousandth key" 20 '$1=="key" && ++keys==1000 { found=1; exit }' || { stop_cobalt; continue; }
        press_key ctrl+F9
        # The show goes on to the end screen, whose key is not one of the flood.
        wait_for_log "$flood: the end screen" 20 "$end_screen_rules" || { stop_cobalt; continue; }
    fi
    cobalt_running || fail "$flood: the end screen did not wait for its own key"
    xdotool key Return
    status=0
    wait_for_exit 5 || status=$?

    keys=$(grep -c '^key ' "$frame_log")
    flashes=$(awk -F'[ =]' '$1=="scan" { lit = $7 != "000000"; if (lit && !was_lit) ++flashes; was_lit = lit } END { print flashes + 0 }' "$frame_log")
    echo "$flood: $keys key presses reached the emulated keyboard, $flashes flash, exit status $status"
    [ "$status" -eq 0 ] || fail "$flood: exit status $status, expected 0"
    [ "$flashes" -eq 1 ] || fail "$flood: the screen lit up $flashes times, expected once"
    [ "$keys" -ge 2 ] || fail "$flood: only $keys key presses reached the emulated keyboard"
    [ -s "$work/$name.err" ] && fail "$flood: output on stderr: $(cat "$work/$name.err")"
done

read -r -t 1 left <&4 || left=""
[ "$left" = "$typed_ahead" ] || fail "cobalt took what was typed ahead for the shell (left: '$left')"

finish "cobalt under floods of keys"
