#!/bin/bash
# cobalt-capture end to end: the files of a short run, a second run that
# gives the same bytes, and the errors a user can meet.
# Usage: capture_end_to_end.sh CAPTURE_BINARY WORK_FOLDER
set -u
capture=$1
work=$2
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_error STATUS WHAT ARGUMENTS...: exits with STATUS, one line on stderr.
expect_error() {
    local expected=$1 what=$2
    shift 2
    local status=0
    "$capture" --quiet "$@" >"$work/stdout" 2>"$work/stderr" || status=$?
    if [ "$status" -ne "$expected" ]; then
        fail "$what: exit status $status, expected $expected"
    fi
    if [ "$(wc -l <"$work/stderr")" -ne 1 ]; then
        fail "$what: expected one line on stderr, got: $(cat "$work/stderr")"
    fi
}

rm -rf "$work"
mkdir -p "$work"

# Run b also writes the inspector's view of every frame, which must change
# nothing that the adapter scans out.
for run in a b; do
    inspect=()
    [ "$run" = b ] && inspect=(--inspect all)
    if ! "$capture" --quiet --key-at 200 --frames 1,200 "${inspect[@]}" --out "$work/$run" --log "$work/$run.log"; then
        fail "run $run exited non-zero"
    fi
done

for name in frame-000001.png frame-000200.png final.png final-screen.bin final-cursor.txt; do
    [ -s "$work/a/$name" ] || fail "run a did not write $name"
    cmp -s "$work/a/$name" "$work/b/$name" || fail "$name differs between two runs"
done
cmp -s "$work/a.log" "$work/b.log" || fail "the logs of two runs differ"
[ "$(ls "$work/a" | wc -l)" -eq 5 ] || fail "unexpected files in the output: $(ls "$work/a")"
frames_logged=$(wc -l <"$work/b.log")
for kind in png json; do
    written=$(find "$work/b" -name "inspect-*.$kind" | wc -l)
    [ "$written" -eq "$frames_logged" ] || fail "$written inspect-*.$kind files for $frames_logged frames"
done
# The PNG's header: width and height, big-endian, at bytes 16 and 20.
view_size=$(od -An -tu1 -j16 -N8 "$work/b/inspect-000200.png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
[ "$view_size" = 1280x800 ] || fail "inspect-000200.png is $view_size, expected 1280x800"
# The view's start address is the one the frame log gives for that frame.
for number in 000199 000200; do
    python3 - "$work/b/inspect-$number.json" "$work/b.log" "$((10#$number))" <<'CHECK' || fail "inspect-$number.json: display_start is not the log's start"
import json, re, sys
view = json.load(open(sys.argv[1]))
line = open(sys.argv[2]).read().splitlines()[int(sys.argv[3]) - 1]
sys.exit(view["display_start"] != int(re.search(r" start=0x([0-9A-F]+)", line).group(1), 16))
CHECK
done

[ "$(stat -c %s "$work/a/final-screen.bin")" -eq 4000 ] || fail "final-screen.bin is not 4000 bytes"
[ "$(cat "$work/a/final-cursor.txt")" = "23 0" ] || fail "final cursor is '$(cat "$work/a/final-cursor.txt")', expected '23 0'"
# Lines 24 and 25 stay blank: spaces in light grey on black.
blank_tail=$(tail -c 320 "$work/a/final-screen.bin" | od -An -v -tx1 | tr -s ' \n' '\n' | sort -u | tr '\n' ' ')
[ "$blank_tail" = " 07 20 " ] || fail "lines 24-25 are not blank: $blank_tail"

# png_header FILE: "WIDTHxHEIGHT colour-type" from the PNG's IHDR chunk.
png_header() {
    od -An -v -tu1 -j16 -N10 "$1" |
        awk '{ for (i = 1; i <= NF; ++i) b[n++] = $i } END { printf "%dx%d %d\n", ((b[0]*256+b[1])*256+b[2])*256+b[3], ((b[4]*256+b[5])*256+b[6])*256+b[7], b[9] }'
}
[ "$(png_header "$work/a/frame-000200.png")" = "320x200 3" ] || fail "frame 200: $(png_header "$work/a/frame-000200.png"), expected indexed 320x200"
# --aspect: the text and the graphics frames alike at the 4:3 size --help names, RGB.
"$capture" --quiet --key-at 200 --frames 1,200 --aspect --out "$work/aspect" || fail "the run with --aspect exited non-zero"
aspect_size=$("$capture" --help | sed -n 's/.* 4:3, \([0-9]*x[0-9]*\), RGB.*/\1/p')
[ -n "$aspect_size" ] || fail "--help names no size for --aspect"
for name in frame-000001.png frame-000200.png final.png; do
    [ "$(png_header "$work/aspect/$name")" = "$aspect_size 2" ] ||
        fail "--aspect: $name is $(png_header "$work/aspect/$name"), expected RGB $aspect_size"
done

first_line=$(head -n 1 "$work/a.log")
case "$first_line" in
    "frame=1 time_us="*" mode=text/03h size=720x400 start=0x0000 crc32="*" palette_crc32="*) ;;
    *) fail "unexpected first log line: $first_line" ;;
esac
grep -q "^frame=200 .* mode=graphics/13h size=320x200 " "$work/a.log" || fail "frame 200 is not a 320x200 graphics frame"
[ "$(grep -c '^frame=' "$work/a.log")" -eq "$(wc -l <"$work/a.log")" ] || fail "the log has lines that are not frames"

expect_error 2 "no --out" --key-at 10
expect_error 2 "a backwards range" --out "$work/c" --frames 5-3
expect_error 2 "a backwards inspect range" --out "$work/c" --inspect 5-3
expect_error 2 "key at frame 0" --out "$work/c" --key-at 0
expect_error 2 "an unknown option" --out "$work/c" --colour
expect_error 2 "a negative hold" --out "$work/c" --hold-end -1
expect_error 2 "a hold beyond an hour" --out "$work/c" --hold-end 3601
[ -e "$work/c" ] && fail "a bad command line created the output folder"

touch "$work/a-file"
expect_error 1 "a file as the output folder" --out "$work/a-file" --key-at 10
expect_error 1 "an output folder inside a file" --out "$work/a-file/inner" --key-at 10

mkdir -p "$work/blocked/frame-000005.png"
expect_error 1 "a folder where a frame must go" --out "$work/blocked" --key-at 10 --frames 5
[ -e "$work/blocked/final.png" ] && fail "a failed run wrote final.png"
ls "$work/blocked" | grep -q partial && fail "a failed run left temporary files"

if [ "$(id -u)" -ne 0 ]; then
    mkdir -p "$work/read-only"
    chmod a-w "$work/read-only"
    expect_error 1 "a read-only output folder" --out "$work/read-only" --key-at 10
fi

# A disk that fills up half-way, where a small tmpfs can be mounted (as root).
mkdir -p "$work/small-disk"
if mount -t tmpfs -o size=256k tmpfs "$work/small-disk" 2>/dev/null; then
    expect_error 1 "a disk that fills up" --out "$work/small-disk/out" --key-at 100 --frames all
    grep -q "No space left on device" "$work/stderr" || fail "a full disk was not reported as such: $(cat "$work/stderr")"
    [ -e "$work/small-disk/out/final.png" ] && fail "a run on a full disk wrote final.png"
    ls "$work/small-disk/out" | grep -q partial && fail "a run on a full disk left temporary files"
    umount "$work/small-disk"
fi

"$capture" --help >"$work/help" || fail "--help exited non-zero"
grep -q -- "--frames" "$work/help" || fail "--help does not describe --frames"

if [ "$failures" -eq 0 ]; then
    echo "cobalt-capture end to end: all checks passed"
fi
# A failure count as the status would read as a pass at 256.
exit $((failures > 0))
