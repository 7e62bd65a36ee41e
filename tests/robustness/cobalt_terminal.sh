#!/bin/bash
# Where cobalt leaves its end screen: a terminal 80 columns wide, the same
# with the end screen ended by the window's close button instead of a key,
# the same with NO_COLOR set, a narrow one of 40, a terminal that goes away before the screen is written, a
# standard output that is closed, and one that is a pipe nobody reads. On a
# terminal the art comes as colour text cut to the terminal's width, with no
# raw control byte and the colours reset at the end (with NO_COLOR, the same
# characters without a colour); a terminal that has
# gone, a closed output and a pipe get nothing, and nothing breaks (exit
# status 0, nothing on stderr). The seven shows play side by side.
# Runs on a private Xvfb. Usage: cobalt_terminal.sh COBALT WINDOW_TOOL WORK
set -u
cobalt=$1
window_tool=$2
work=$3
here=$(dirname "$0")
. "$here/lib.sh"

fresh_work_folder
start_xvfb
on_terminal=("/usr/bin/python3" "$here/run_on_terminal.py")
cobalt_binary=$(readlink -f "$cobalt")

# play_through NAME: plays the show to its end screen and past it, with
# cobalt started by launch_NAME; leaves the exit status in NAME.status.
play_through() {
    local name=$1 launcher status=0
    frame_log="$work/$name.log"
    : >"$frame_log"
    "launch_$name" &
    launcher=$!
    # The launcher becomes cobalt, or the terminal that runs it.
    local deadline=$(($(now_ms) + 10000)) candidate
    cobalt_pid=""
    while [ -z "$cobalt_pid" ] && [ "$(now_ms)" -lt "$deadline" ]; do
        for candidate in "$launcher" $(pgrep -P "$launcher"); do
            [ "$(readlink "/proc/$candidate/exe")" = "$cobalt_binary" ] && cobalt_pid=$candidate
        done
        [ -n "$cobalt_pid" ] || sleep 0.05
    done
    if wait_for_log "$name: the animation" 30 '$1=="scan" && $3>=300 { found=1; exit }'; then
        press_key Return
        if wait_for_log "$name: the end screen" 30 \
            'white && $1=="scan" && $7=="000000" && ++black==35 { found=1; exit } $1=="scan" && substr($7,1,2) >= "f0" { white=1 }'; then
            if [ "$name" = terminal_gone ]; then
                # The terminal goes away, and removes the file once it has.
                : >"$work/$name.hang-up"
                local deadline=$(($(now_ms) + 20000))
                while [ -e "$work/$name.hang-up" ] && [ "$(now_ms)" -lt "$deadline" ]; do
                    sleep 0.01
                done
                [ -e "$work/$name.hang-up" ] && fail "$name: the terminal did not go away within 20 s"
            fi
            if [ "$name" = closed_80 ]; then
                "$window_tool" close "$(cobalt_window)" || fail "$name: could not press the close button"
            else
                press_key Return
            fi
        fi
    fi
    wait "$launcher" || status=$?
    echo "$status" >"$work/$name.status"
}

launch_columns_80() {
    exec "${on_terminal[@]}" --columns 80 --output "$work/columns_80.tty" -- \
        env COBALT_FRAME_LOG="$frame_log" "$cobalt_binary" 2>"$work/columns_80.err"
}
launch_closed_80() {
    exec "${on_terminal[@]}" --columns 80 --output "$work/closed_80.tty" -- \
        env COBALT_FRAME_LOG="$frame_log" "$cobalt_binary" 2>"$work/closed_80.err"
}
launch_no_colour_80() {
    exec "${on_terminal[@]}" --columns 80 --output "$work/no_colour_80.tty" -- \
        env NO_COLOR=1 COBALT_FRAME_LOG="$frame_log" "$cobalt_binary" 2>"$work/no_colour_80.err"
}
launch_columns_40() {
    exec "${on_terminal[@]}" --columns 40 --output "$work/columns_40.tty" -- \
        env COBALT_FRAME_LOG="$frame_log" "$cobalt_binary" 2>"$work/columns_40.err"
}
launch_terminal_gone() {
    exec "${on_terminal[@]}" --columns 80 --output "$work/terminal_gone.tty" --hang-up-when "$work/terminal_gone.hang-up" -- \
        env COBALT_FRAME_LOG="$frame_log" "$cobalt_binary" 2>"$work/terminal_gone.err"
}
launch_output_closed() {
    COBALT_FRAME_LOG="$frame_log" exec "$cobalt" </dev/null >&- 2>"$work/output_closed.err"
}
launch_broken_pipe() {
    COBALT_FRAME_LOG="$frame_log" exec "$cobalt" </dev/null 2>"$work/broken_pipe.err" >"$work/unread-pipe"
}

mkfifo "$work/unread-pipe"
cases=(columns_80 closed_80 no_colour_80 columns_40 terminal_gone output_closed broken_pipe)
shows=()
for name in "${cases[@]}"; do
    play_through "$name" &
    shows+=($!)
done
# The pipe's reader goes away at once: the pipe is broken before cobalt ends.
: <"$work/unread-pipe"
wait "${shows[@]}"

# check_terminal_text NAME COLUMNS: the art as a terminal must see it.
check_terminal_text() {
    local name=$1 columns=$2
    /usr/bin/python3 - "$work/$name.tty" "$columns" <<'EOF' || fail "$name: the terminal text is not right"
import re, sys
text = open(sys.argv[1], "rb").read()
columns = int(sys.argv[2])
problems = []
# Only colours: no clearing, no cursor moves, so that what the user had on
# the terminal stays above the art.
others = sorted(set(re.findall(rb"\x1b\[[0-9;?]*[A-Za-ln-z]", text)))
if others:
    problems.append(f"control sequences other than colours: {others}")
if not text.endswith(b"\x1b[0m\r\n"):
    problems.append("does not end with the colours reset and a line break")
plain = re.sub(rb"\x1b\[[0-9;]*m", b"", text)
raw = sorted({byte for byte in plain if byte < 0x20 and byte not in b"\r\n"} | ({0x7F} & set(plain)))
if raw:
    problems.append(f"raw control bytes {raw}")
lines = plain.decode("utf-8").replace("\r\n", "\n").split("\n")[:-1]
if len(lines) != 23:
    problems.append(f"{len(lines)} lines, expected the 23 of the art")
wide = [len(line) for line in lines if len(line) != columns]
if wide:
    problems.append(f"lines of {sorted(set(wide))} characters on a terminal of {columns}")
if problems:
    print(f"{sys.argv[1]}: " + "; ".join(problems))
    sys.exit(1)
EOF
}

for name in "${cases[@]}"; do
    status=$(cat "$work/$name.status")
    echo "$name: exit status $status, stderr: $(cat "$work/$name.err")"
    case $name in
        terminal_gone)
            # A terminal whose other side has closed is no terminal any more.
            [ "$status" -eq 0 ] || fail "$name: exit status $status, expected 0"
            [ -s "$work/$name.err" ] && fail "$name: output on stderr"
            [ -s "$work/$name.tty" ] && fail "$name: the terminal got text before it went away" ;;
        *)
            [ "$status" -eq 0 ] || fail "$name: exit status $status, expected 0"
            [ -s "$work/$name.err" ] && fail "$name: output on stderr" ;;
    esac
done
check_terminal_text columns_80 80
check_terminal_text closed_80 80
cmp -s "$work/columns_80.tty" "$work/closed_80.tty" || fail "the close button left another end screen than a key"
# NO_COLOR: the art's characters as on the colour terminal, and no escape at all.
grep -q $'\x1b' "$work/no_colour_80.tty" && fail "no_colour_80: escape sequences despite NO_COLOR"
[ "$(sed 's/\x1b\[[0-9;]*m//g' "$work/columns_80.tty")" = "$(cat "$work/no_colour_80.tty")" ] ||
    fail "no_colour_80: other characters than the colour terminal's"
[ "$(wc -l <"$work/no_colour_80.tty")" -eq 23 ] || fail "no_colour_80: not the 23 lines of the art"
check_terminal_text columns_40 40

finish "cobalt's end screen on terminals and outputs"
