#!/bin/bash
# cobalt-capture against bad input and a hostile file system: bad options and
# ranges, an output folder that cannot be created, a folder where the final
# image must go, a disk that fills up (a small tmpfs where one can be mounted,
# a file-size limit in any case), a log that cannot be written, and a signal
# half-way; and the same for a video. Each must give one line on stderr, its
# exit status, and leave no file that looks complete but is not: no
# temporary file left behind, and every PNG present whole.
# Usage: capture_faults.sh CAPTURE_BINARY WORK_FOLDER
set -u
capture=$1
work=$2
. "$(dirname "$0")/lib.sh"

fresh_work_folder

# run_capture STATUS WHAT ARGUMENTS...: exits with STATUS, one line on stderr.
run_capture() {
    local expected=$1 what=$2
    shift 2
    local status=0
    "$capture" --quiet "$@" >"$work/stdout" 2>"$work/stderr" || status=$?
    [ "$status" -eq "$expected" ] || fail "$what: exit status $status, expected $expected"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$what: expected one line on stderr, got: $(cat "$work/stderr")"
    [ "$status" -eq 0 ] || echo "$what: $status, $(cat "$work/stderr")"
}

# No temporary file anywhere under FOLDER, and every PNG in it decodes whole.
nothing_half_written() {
    local what=$1 folder=$2
    [ -d "$folder" ] || return 0
    local partial
    partial=$(find "$folder" -name '*.partial')
    [ -z "$partial" ] || fail "$what: temporary files left: $partial"
    /usr/bin/python3 - "$folder" <<'EOF' || fail "$what: a PNG in the output is not whole"
import pathlib, struct, sys, zlib
# Whole: the signature, every chunk with its CRC, the image data inflating
# to its end, and the closing IEND chunk.
for path in (p for p in pathlib.Path(sys.argv[1]).glob("*.png") if p.is_file()):
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    position, compressed, kind = 8, b"", b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        crc = struct.unpack(">I", data[position + 8 + length:position + 12 + length])[0]
        assert zlib.crc32(kind + body) == crc, path
        compressed += body if kind == b"IDAT" else b""
        position += 12 + length
    assert kind == b"IEND", path
    inflater = zlib.decompressobj()
    inflater.decompress(compressed)
    assert inflater.eof, path
EOF
}

# Bad command lines: refused before anything is created.
bad_options=(
    "--frames 0" "--frames 1-" "--frames -5" "--frames abc" "--frames 1,,2" "--frames 7-3"
    "--frames 99999999999999999999999" "--key-at -1" "--key-at 12x" "--key-at 0x10"
    "--key-at 99999999999999999999999" "--key-at=" "--log=" "--frames" "--out=" "--key-at 5 extra"
    "--video $work/refused.avi" "--video $work/refused.mkv --video-size 641x480"
    "--video $work/refused.mkv --video-size 8000x4320" "--video $work/refused.mkv --video-size 300x200"
)
for options in "${bad_options[@]}"; do
    # shellcheck disable=SC2086
    run_capture 2 "bad options '$options'" --out "$work/refused" $options
done
run_capture 2 "no --out" --key-at 5
[ -e "$work/refused" ] && fail "a refused command line created the output folder"
[ -n "$(find "$work" -name 'refused.*')" ] && fail "a refused command line started a video"

run_capture 1 "an output folder that cannot be created" --out /proc/cobalt-robustness/out --key-at 5
run_capture 1 "a log that cannot be created" --out "$work/no-log" --log /proc/cobalt-robustness/log --key-at 5
nothing_half_written "a log that cannot be created" "$work/no-log"

# The run is done but its last image cannot be put in place.
mkdir -p "$work/blocked-final/final.png"
run_capture 1 "a folder where final.png must go" --out "$work/blocked-final" --key-at 5 --frames 1-3
[ -e "$work/blocked-final/final-screen.bin" ] && fail "a run that could not write final.png went on to final-screen.bin"
nothing_half_written "a folder where final.png must go" "$work/blocked-final"

# A file-size limit: without SIGXFSZ ignored the kernel would kill the run.
status=0
(ulimit -f 16 && exec "$capture" --quiet --key-at 100 --frames 1-3 --log "$work/limited.log" --out "$work/limited") \
    >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || fail "a file-size limit: exit status $status, expected 1"
grep -q "File too large" "$work/stderr" || fail "a file-size limit was not reported: $(cat "$work/stderr")"
[ -e "$work/limited.log" ] && fail "a file-size limit left a log that looks complete"
nothing_half_written "a file-size limit" "$work"
echo "a file-size limit: $status, $(cat "$work/stderr")"

# A disk that fills up, where a small tmpfs can be mounted (as root).
mkdir -p "$work/small-disk"
if mount -t tmpfs -o size=192k tmpfs "$work/small-disk" 2>/dev/null; then
    run_capture 1 "a disk that fills up" --out "$work/small-disk/out" --key-at 100 --frames all \
        --log "$work/small-disk/run.log"
    grep -q "No space left on device" "$work/stderr" || fail "a full disk was not reported as such: $(cat "$work/stderr")"
    [ -e "$work/small-disk/out/final.png" ] && fail "a run on a full disk wrote final.png"
    [ -e "$work/small-disk/run.log" ] && fail "a run on a full disk left a log that looks complete"
    nothing_half_written "a disk that fills up" "$work/small-disk"
    umount "$work/small-disk"
else
    echo "a disk that fills up: no tmpfs can be mounted here; the file-size limit stands in for it"
fi

# The video under the same faults: each leaves no file under the video's name.
run_capture 1 "a video in a folder that cannot be written" --video /proc/cobalt-robustness/show.mkv --key-at 5
status=0
(ulimit -f 256 && exec "$capture" --quiet --key-at 100 --video "$work/limited.mkv") >"$work/stdout" 2>"$work/stderr" ||
    status=$?
[ "$status" -eq 1 ] || fail "a file-size limit on a video: exit status $status, expected 1"
grep -q "limited.mkv: File too large" "$work/stderr" || fail "a video's file-size limit was not reported: $(cat "$work/stderr")"
[ -e "$work/limited.mkv" ] && fail "a file-size limit left a video that looks complete"
nothing_half_written "a file-size limit on a video" "$work"
if mount -t tmpfs -o size=1m tmpfs "$work/small-disk" 2>/dev/null; then
    run_capture 1 "a video on a disk that fills up" --key-at 100 --video "$work/small-disk/show.mkv"
    grep -q "show.mkv: No space left on device" "$work/stderr" || fail "a full disk under a video was not reported: $(cat "$work/stderr")"
    [ -z "$(ls "$work/small-disk")" ] || fail "a video on a full disk left files: $(ls "$work/small-disk")"
    umount "$work/small-disk"
fi

# A signal half-way through a long run: its status, and nothing that looks done.
# interrupt WHAT SIGNAL EXPECTED PID: sends SIGNAL to PID and checks that it
# ends with status EXPECTED.
interrupt() {
    local what=$1 signal=$2 expected=$3 pid=$4 status=0
    kill -s "$signal" "$pid"
    wait "$pid" || status=$?
    echo "$what: $status"
    [ "$status" -eq "$expected" ] || fail "$what: exit status $status, expected $expected"
}
for case in INT:130 TERM:143; do
    signal=${case%%:*}
    expected=${case##*:}
    out="$work/signal-$signal"
    "$capture" --quiet --key-at 200000 --frames all --log "$out.log" --out "$out" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    deadline=$(($(now_ms) + 20000))
    until [ "$(find "$out" -name 'frame-*.png' 2>/dev/null | wc -l)" -ge 50 ] || [ "$(now_ms)" -ge "$deadline" ]; do
        sleep 0.01
    done
    interrupt "SIG$signal during a capture" "$signal" "$expected" "$pid"
    [ -e "$out/final.png" ] && fail "SIG$signal during a capture: final.png written"
    [ -e "$out.log" ] && fail "SIG$signal during a capture: a log that looks complete"
    nothing_half_written "SIG$signal during a capture" "$out"
done
for case in INT:130 TERM:143; do
    signal=${case%%:*}
    expected=${case##*:}
    video="$work/signal-$signal.webm"
    "$capture" --quiet --key-at 200000 --video-size 320x240 --video "$video" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    deadline=$(($(now_ms) + 20000))
    until [ "$(stat -c %s "$video.partial" 2>/dev/null || echo 0)" -gt 20000 ] || [ "$(now_ms)" -ge "$deadline" ]; do
        sleep 0.01
    done
    interrupt "SIG$signal during a video" "$signal" "$expected" "$pid"
    [ -e "$video" ] && fail "SIG$signal during a video: a video that looks complete"
    [ -e "$video.partial" ] && fail "SIG$signal during a video: its temporary file was left"
done

finish "cobalt-capture under faults"
