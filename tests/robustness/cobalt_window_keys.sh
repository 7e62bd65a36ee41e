#!/bin/bash
# cobalt's window as a user drives it on an X server without a window
# manager: Pause stops the show's time and Ctrl+F9 resumes it, without
# catching up the time paused; Ctrl+F5 saves
# the frame twice, and the one as shown is the window's picture pixel for
# pixel; Alt+Enter covers the screen and draws to the whole of it, and back;
# Ctrl+F12 opens the inspector, Ctrl+F10 there steps a frame and its view
# moves on, and Esc closes it, the window drawn again where it was covered
# and the keyboard back on it; the end screen held costs a paint only when
# its cursor blinks, and its cursor blinks in the window at the adapter's
# pace; the pointer hides over the playing show once still, and in full
# screen, but stays over the paused one; a screenshot's name holds the time
# it was taken; the window opens at its default size, or --size, and
# --scaling integer shows whole multiples of the frame.
# Runs on a private Xvfb.
# Usage: cobalt_window_keys.sh COBALT WINDOW_TOOL WORK [RENDERER]
# With RENDERER gpu the window draws through OpenGL (llvmpipe under Xvfb),
# and the screenshot as shown, made by the processor's scaler, is the
# window's picture to within the GPU's rounding: each channel within 2.
set -u
cobalt=$1
window_tool=$2
work=$3
renderer=${4:-auto}
. "$(dirname "$0")/lib.sh"
cobalt_options=(--renderer "$renderer")
if [ "$renderer" = gpu ]; then
    # The distance over the three channels with each 2 apart, of 255.
    shown_fuzz=1.4%
else
    shown_fuzz=0
fi

fresh_work_folder
start_xvfb
command -v compare >/dev/null || skip "ImageMagick is not installed (Debian package imagemagick)"
export XDG_PICTURES_DIR="$work/pictures"
screen_size=1024x768

scans() { grep -c '^scan ' "$frame_log"; }
presents() { grep -c '^present ' "$frame_log"; }

# window_geometry: "WxH+X+Y" of cobalt's window.
window_geometry() {
    xdotool getwindowgeometry --shell "$(cobalt_window)" |
        awk -F= '{ v[$1]=$2 } END { printf "%sx%s+%s+%s\n", v["WIDTH"], v["HEIGHT"], v["X"], v["Y"] }'
}

# screenshot_matches_screen WHAT ADAPTER_SIZE: Ctrl+F5 names two files on
# stderr, the adapter's frame (indexed, at the adapter's size) and the one as
# shown, which must be the window's picture as the X server has it.
shots=0
screenshot_matches_screen() {
    local what=$1 adapter_size=$2 geometry line adapter shown failures_before=$failures taken_from taken_by stamp
    taken_from=$(date +%Y%m%d-%H%M%S)
    press_key ctrl+F5
    shots=$((shots + 1))
    local deadline=$(($(now_ms) + 5000))
    until [ "$(grep -c 'screenshot saved' "$work/keys.err")" -ge "$shots" ] || [ "$(now_ms)" -ge "$deadline" ]; do
        sleep 0.05
    done
    line=$(grep 'screenshot saved' "$work/keys.err" | sed -n "${shots}p")
    adapter=$(echo "$line" | sed 's/^cobalt: screenshot saved as \(.*\) and .*/\1/')
    shown=$(echo "$line" | sed 's/.* and //')
    [ -f "$adapter" ] && [ -f "$shown" ] || { fail "$what: no screenshot files: $(cat "$work/keys.err")"; return; }
    taken_by=$(date +%Y%m%d-%H%M%S)
    stamp=$(basename "$adapter" | sed -n 's/^cobalt-\([0-9]\{8\}-[0-9]\{6\}\).*/\1/p')
    [[ ! "$stamp" < "$taken_from" && ! "$stamp" > "$taken_by" ]] ||
        fail "$what: $(basename "$adapter") is named for $stamp, but was taken between $taken_from and $taken_by"
    [ "$(identify -format '%wx%h %[png:IHDR.color_type]' "$adapter")" = "$adapter_size 3 (Indexed)" ] ||
        fail "$what: $adapter is not the adapter's $adapter_size indexed frame"
    geometry=$(window_geometry)
    [ "$(identify -format '%wx%h' "$shown")" = "${geometry%%+*}" ] ||
        fail "$what: $shown is $(identify -format '%wx%h' "$shown"), the window ${geometry%%+*}"
    # Looked at until the window shows the screenshot, for at most 5 s: a
    # part just uncovered (the inspector closed) is drawn again a little
    # after the window was.
    local differing deadline=$(($(now_ms) + 5000))
    while :; do
        differing=unknown
        grab_window root "$work/screen.png" -crop "$geometry" +repage &&
            differing=$(compare -metric AE -fuzz "$shown_fuzz" "$shown" "$work/screen.png" null: 2>&1)
        [ "$differing" != 0 ] && [ "$(now_ms)" -lt "$deadline" ] || break
        sleep 0.05
    done
    [ "$differing" != unknown ] || fail "$what: no picture of the screen could be taken"
    [ "$differing" = 0 ] || [ "$differing" = unknown ] ||
        fail "$what: the window shows $differing pixels other than the screenshot"
    [ "$failures" -ne "$failures_before" ] || echo "$what: window $geometry, screenshot $(basename "$shown") matches it"
}

start_cobalt keys
wait_for_log "the animation" 20 '$1=="scan" && $3>=300 { found=1; exit }' || { stop_cobalt; finish "cobalt's keys"; }
windowed=$(window_geometry)
# The largest 4:3 size in nine tenths of the 1024x768 screen.
[ "${windowed%%+*}" = 920x690 ] || fail "the window opened at $windowed, not 920x690"
expected_path=cpu
[ "$renderer" = gpu ] && expected_path=gpu
grep -q "^drawing path=$expected_path " "$frame_log" || fail "drawing: $(grep '^drawing' "$frame_log"), expected $expected_path"

# wait_for_geometry WxH+X+Y: until the window has it, for at most 20 s.
wait_for_geometry() {
    local deadline=$(($(now_ms) + 20000))
    until [ "$(window_geometry)" = "$1" ] || [ "$(now_ms)" -ge "$deadline" ]; do
        sleep 0.05
    done
}

# expect_pointer WHAT shown|hidden
expect_pointer() {
    local seen
    seen=$("$window_tool" pointer)
    [ "$seen" = "$2" ] || fail "$1: the pointer is $seen, expected $2"
}
# wait_for_pointer WHAT shown|hidden SECONDS: until the pointer is so.
wait_for_pointer() {
    local deadline=$(($(now_ms) + $3 * 1000)) seen
    until seen=$("$window_tool" pointer) && [ "$seen" = "$2" ]; do
        if [ "$(now_ms)" -ge "$deadline" ]; then
            fail "$1: the pointer is $seen after $3 s, expected $2"
            return 1
        fi
        sleep 0.02
    done
}
# The pointer hides 3 s after it last moved over the playing show, and shows
# again at once when it moves (within the 3 s, or it would hide again). The
# time is taken before the move is sent, so the span measured to the hide is
# never shorter than the one the program counts.
moved_ms=$(now_ms)
xdotool mousemove --window "$(cobalt_window)" 100 100
wait_for_pointer "just moved over the show" shown 3
if wait_for_pointer "still over the show" hidden 20; then
    still_ms=$(($(now_ms) - moved_ms))
    [ "$still_ms" -ge 3000 ] || fail "the pointer hid $still_ms ms after it moved, before its 3 s"
fi
xdotool mousemove --window "$(cobalt_window)" 140 120
wait_for_pointer "moved again" shown 3

press_key Pause
wait_for_title "the pause" 20 "Cobalt (paused)"
xdotool mousemove --window "$(cobalt_window)" 160 130
before=$(scans)
# A span to watch, not a state to wait for: over the paused show the pointer
# stays past its 3 s, and no frame comes.
sleep 3.5
[ "$(scans)" -eq "$before" ] || fail "paused: $(($(scans) - before)) frames scanned out in 3.5 s"
expect_pointer "still over the paused show for 3.5 s" shown
# A frame stepped on while paused: the show is still paused.
press_key ctrl+F10
wait_for_log "the stepped frame" 20 "\$1==\"scan\" && ++scans > $before { found=1; exit }"
expect_pointer "still over the paused show, a frame stepped" shown
screenshot_matches_screen "paused, in the window" 320x200
# The screenshot's key was handled after the step: a second frame stepped
# to on the one key would have come before it.
[ "$(scans)" -eq $((before + 1)) ] || fail "Ctrl+F10 while paused: $(($(scans) - before)) frames, not 1"

press_key alt+Return
wait_for_geometry "$screen_size+0+0"
[ "$(window_geometry)" = "$screen_size+0+0" ] || fail "full screen: the window is $(window_geometry), not $screen_size+0+0"
expect_pointer "full screen" hidden
screenshot_matches_screen "paused, in full screen" 320x200
press_key alt+Return
wait_for_geometry "$windowed"
[ "$(window_geometry)" = "$windowed" ] || fail "back from full screen: the window is $(window_geometry), was $windowed"
screenshot_matches_screen "paused, back in the window" 320x200

paused_scans=$(scans)
resumed_ms=$(now_ms)
press_key ctrl+F9
# Paused, none would come; playing, they come again, as fast as a loaded
# machine lets them.
wait_for_title "the resume" 20 Cobalt
before=$(scans)
wait_for_log "ten frames after the resume" 20 "\$1==\"scan\" && ++scans > $((before + 10)) { found=1; exit }"
# No catch-up of the time spent paused: at most the adapter's 70.087 frames
# a second since the key (and a frame or two of slack).
since_resumed_ms=$(($(now_ms) - resumed_ms))
resumed_frames=$(($(scans) - paused_scans))
[ "$resumed_frames" -le $((since_resumed_ms * 70087 / 1000000 + 3)) ] ||
    fail "resumed: $resumed_frames frames in $since_resumed_ms ms, a catch-up of the pause"

# The inspector's window, paused: it opens on the screen, not over the
# show's window where it started; it draws its view and has the keyboard
# (SDL gives a new window the focus where no window manager does); Esc
# typed there closes it, the show's window is drawn again where it was
# covered, and the keys typed next reach the show.
press_key Pause
press_key ctrl+F12
inspector=""
deadline=$(($(now_ms) + 5000))
while [ -z "$inspector" ] && [ "$(now_ms)" -lt "$deadline" ]; do
    inspector=$(xdotool search --all --onlyvisible --pid "$cobalt_pid" --name inspector 2>/dev/null | head -n 1)
    [ -n "$inspector" ] || sleep 0.05
done
if [ -z "$inspector" ]; then
    fail "Ctrl+F12: no inspector window"
    press_key ctrl+F9
else
    # Looked at until it is placed, drawn and focused, for at most 5 s.
    deadline=$(($(now_ms) + 5000))
    while :; do
        inspector_geometry=$(xdotool getwindowgeometry --shell "$inspector" |
            awk -F= '{ v[$1]=$2 } END { printf "%s %s %s %s\n", v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }')
        read -r x y width height <<<"$inspector_geometry"
        colours=0
        grab_window "$inspector" "$work/inspector.png" && colours=$(identify -format '%k' "$work/inspector.png")
        focus=$(xdotool getwindowfocus)
        placed=0
        [ "${windowed#*+}" != "$x+$y" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
            [ $((x + width)) -le "${screen_size%x*}" ] && [ $((y + height)) -le "${screen_size#*x}" ] && placed=1
        [ "$placed" = 1 ] && [ "$colours" -gt 16 ] && [ "$focus" = "$inspector" ] && break
        [ "$(now_ms)" -lt "$deadline" ] || break
        sleep 0.05
    done
    [ "${windowed#*+}" != "$x+$y" ] || fail "the inspector opened exactly over the show, at $x,$y"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "${screen_size%x*}" ] &&
        [ $((y + height)) -le "${screen_size#*x}" ] ||
        fail "the inspector at $inspector_geometry is not wholly on the $screen_size screen"
    [ "$colours" -gt 16 ] || fail "the inspector's window shows only $colours colours"
    [ "$focus" = "$inspector" ] || fail "the new inspector does not have the keyboard"
    # Ctrl+F10 there steps one frame, and the view moves on with it. (Under
    # Xvfb the first Ctrl+F10 that xdotool types into the new inspector is
    # lost unless a Ctrl has been typed there first: SDL's modifier state
    # on a window just focused; what a real keyboard meets is not known.)
    xdotool key ctrl
    for step in 1 2; do
        before=$(scans)
        xdotool key ctrl+F10
        previous=$work/inspector.png
        [ "$step" -eq 1 ] || previous=$work/inspector-step-$((step - 1)).png
        # The view is drawn just after the frame is logged: looked at until
        # it has moved on, for at most 5 s once the frame has come.
        wait_for_log "the frame Ctrl+F10 steps to" 20 "\$1==\"scan\" && ++scans > $before { found=1; exit }"
        deadline=$(($(now_ms) + 5000))
        differing=0
        while [ "$differing" = 0 ] && [ "$(now_ms)" -lt "$deadline" ]; do
            grab_window "$inspector" "$work/inspector-step-$step.png" &&
                differing=$(compare -metric AE "$previous" "$work/inspector-step-$step.png" null: 2>&1)
        done
        [ "$(scans)" -eq $((before + 1)) ] || fail "Ctrl+F10 in the inspector: $(($(scans) - before)) frames, not 1"
        [ "$differing" != 0 ] || fail "Ctrl+F10 in the inspector: step $step left its view as it was"
    done
    xdotool key Escape
    # Gone once the X server no longer knows the window.
    deadline=$(($(now_ms) + 5000))
    while xdotool getwindowname "$inspector" >/dev/null 2>&1 && [ "$(now_ms)" -lt "$deadline" ]; do
        sleep 0.05
    done
    xdotool getwindowname "$inspector" >/dev/null 2>&1 && fail "Esc in the inspector did not close it"
    screenshot_matches_screen "paused, the inspector closed over the window" 320x200
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(cobalt_window)" ] ||
        fail "the inspector closed, the keyboard's focus is on '$(xdotool getwindowfocus 2>&1)', not the show"
    xdotool key ctrl+F9
    wait_for_title "Ctrl+F9 typed after the inspector closed: the resume" 20 Cobalt
    before=$(scans)
    wait_for_log "a frame after Ctrl+F9 typed after the inspector closed" 20 \
        "\$1==\"scan\" && ++scans > $before { found=1; exit }"
fi

press_key Return
wait_for_log "the end screen" 20 \
    'white && $1=="scan" && $7=="000000" && ++black==70 { found=1; exit } $1=="scan" && substr($7,1,2) >= "f0" { white=1 }' ||
    { stop_cobalt; finish "cobalt's keys"; }
held_from=$(wc -l <"$frame_log")
# The cursor's cell, at the start of line 24 of 25 (rows 368 to 383 of 400),
# and blank cells beside it, as the window shows them, watched for 3 s.
geometry=$(window_geometry)
width=${geometry%%x*}
height=${geometry#*x}
height=${height%%+*}
blinks=$("$window_tool" changes "$(cobalt_window)" 0 $((height * 368 / 400)) $((width / 10)) $((height * 16 / 400)) 3)
held_lines=$(tail -n +"$((held_from + 1))" "$frame_log")
held=$(grep -c '^scan ' <<<"$held_lines")
painted=$(grep -c '^present ' <<<"$held_lines")
pace=$(scan_rate <<<"$held_lines")
echo "end screen held: $painted frames painted of $held, $pace a second, the cursor changed $blinks times in 3 s"
# Still at the adapter's 70 frames a second, though the host sleeps between
# the blinks (the hold's clock catches up on stalls of up to 400 ms, so only
# a longer one lowers the rate); the cursor blinks every 16 frames, and
# nothing else changes.
awk -v pace="$pace" 'BEGIN { exit !(pace >= 55 && pace <= 72) }' ||
    fail "end screen held: $held frames at $pace a second, expected 70"
[ "$painted" -le $((held / 16 + 2)) ] || fail "end screen held: $painted of $held frames painted"
# 16 frames on, 16 off at 70.087 frames a second: 13.1 changes in 3 s.
[ "${blinks:-0}" -ge 10 ] && [ "${blinks:-0}" -le 16 ] ||
    fail "end screen held: the cursor changed ${blinks:-no} times in 3 s, expected about 13"
# Paused, so that the cursor does not blink between the shot and the look.
press_key Pause
wait_for_title "the pause on the end screen" 20 "Cobalt (paused)"
screenshot_matches_screen "the end screen held, paused" 720x400
press_key Pause

press_key space
status=0
wait_for_exit 5 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after the end screen"
[ "$(grep -vc 'screenshot saved' "$work/keys.err")" -eq 0 ] || fail "stderr: $(cat "$work/keys.err")"

# --size sets the window's first size, each side its own; --scaling integer
# shows the 320x200 frame at twice its size, 640x400, each pixel a 2x2
# square (the adapter's frame magnified by ImageMagick), centred in black.
cobalt_options=(--renderer "$renderer" --size 800x500 --scaling integer)
start_cobalt sized
sized=$(window_geometry)
[ "${sized%%+*}" = 800x500 ] || fail "--size 800x500: the window opened at $sized"
if wait_for_log "the animation" 20 '$1=="scan" && $3>=330 { found=1; exit }'; then
    press_key Pause
    wait_for_title "the pause at --size" 20 "Cobalt (paused)"
    press_key ctrl+F5
    deadline=$(($(now_ms) + 5000))
    until grep -q 'screenshot saved' "$work/sized.err" || [ "$(now_ms)" -ge "$deadline" ]; do
        sleep 0.05
    done
    adapter=$(sed -n 's/^cobalt: screenshot saved as \(.*\) and .*/\1/p' "$work/sized.err")
    if [ -f "$adapter" ]; then
        grab_window root "$work/sized.png" -crop "$sized" +repage || fail "--scaling integer: no picture of the screen"
        convert "$adapter" -scale 200% "$work/doubled.png"
        convert "$work/sized.png" -crop 640x400+80+50 +repage "$work/sized-picture.png"
        differing=$(compare -metric AE -fuzz "$shown_fuzz" "$work/doubled.png" "$work/sized-picture.png" null: 2>&1)
        [ "$differing" = 0 ] || fail "--scaling integer: $differing pixels differ from the frame at twice its size"
        border=$(convert "$work/sized.png" -fill black -draw "rectangle 80,50 719,449" -format '%[fx:maxima]' info:)
        [ "$border" = 0 ] || fail "--scaling integer: the border around the picture is not black"
    else
        fail "--scaling integer: no screenshot: $(cat "$work/sized.err")"
    fi
fi
stop_cobalt

finish "cobalt's window keys"
