#!/usr/bin/env bash
# The video a user wants, two ways, side by side on the standard show (key at
# frame 1000), at the default 1440x1080:
#   direct: cobalt-capture --video FILE
#   by hand: cobalt-capture --frames all to PNG files, then Debian's ffmpeg
#            command line scaling them the same way (whole multiples nearest
#            neighbour, then bilinear to 4:3) into the same codec
# for each kind (.mkv FFV1, .mp4 H.264, .webm VP9): wall time, CPU time,
# frames encoded per second, and the disk space each needs (PNG files plus
# video, against the video alone). Median of RUNS runs of each.
# Goal: direct <= 1/3 of the wall time and <= 1/3 of the CPU of by hand.
# Usage: bench/video.sh [RUNS]   (default 1; needs the ffmpeg package)
. "$(dirname "$0")/lib.sh"
runs=${1:-1}
key_frame=1000
size=1440x1080
command -v ffmpeg >/dev/null || { echo "bench: ffmpeg is not installed (Debian package ffmpeg)" >&2; exit 1; }
build_for_bench cobalt-capture
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_children' EXIT

# The adapter's rate in the show, the nearest a frame sequence can be given.
rate=25175000/359200
# Without the format step first, the palette PNG files meet the scale filter
# as 8-bit colour (3-3-2, dithered), not as RGB: 17 times the file, and slower.
scale="format=bgr0,scale=w='iw*trunc(1440/iw)':h='ih*trunc(1080/ih)':flags=neighbor,scale=1440:1080:flags=bilinear"
declare -A codec_options=(
    [mkv]="-c:v ffv1 -level 3 -slices 16 -g 1 -pix_fmt bgr0"
    [mp4]="-c:v libx264 -preset medium -crf 18 -pix_fmt yuv420p -colorspace bt709 -color_primaries bt709 -color_trc bt709"
    [webm]="-c:v libvpx-vp9 -crf 32 -b:v 0 -deadline good -cpu-used 5 -row-mt 1 -pix_fmt yuv420p"
)

# measure NAME COMMAND...: one line "cpu_s=... wall_s=..." appended to $work/NAME
measure() {
    local name=$1
    shift
    "$bench_python" "$bench_tools" rusage "$@" >>"$work/$name" || { echo "bench: $* failed" >&2; exit 1; }
}
field() { sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$work/$1" | median; }

"$cobalt_capture" --quiet --key-at "$key_frame" --video "$work/counted.mkv" --log "$work/frames.log"
frames=$(wc -l <"$work/frames.log")
machine_line
echo "video: standard show, $frames frames, $size, median of $runs runs; ffmpeg $(ffmpeg -version | head -1 | cut -d' ' -f3)"
for kind in mkv mp4 webm; do
    for _ in $(seq "$runs"); do
        rm -rf "$work/direct.$kind" "$work/png" "$work/by-hand.$kind"
        measure "direct-$kind" "$cobalt_capture" --quiet --key-at "$key_frame" --video "$work/direct.$kind"
        measure "png-$kind" "$cobalt_capture" --quiet --key-at "$key_frame" --frames all --out "$work/png"
        # shellcheck disable=SC2086
        measure "ffmpeg-$kind" ffmpeg -v error -y -framerate "$rate" -i "$work/png/frame-%06d.png" -vf "$scale" \
            ${codec_options[$kind]} "$work/by-hand.$kind"
    done
    png_bytes=$(du -sb "$work/png" | cut -f1)
    direct_bytes=$(stat -c %s "$work/direct.$kind")
    by_hand_bytes=$(stat -c %s "$work/by-hand.$kind")
    direct_wall=$(field "direct-$kind" wall_s)
    direct_cpu=$(field "direct-$kind" cpu_s)
    by_hand_wall=$(awk -v a="$(field "png-$kind" wall_s)" -v b="$(field "ffmpeg-$kind" wall_s)" 'BEGIN { print a + b }')
    by_hand_cpu=$(awk -v a="$(field "png-$kind" cpu_s)" -v b="$(field "ffmpeg-$kind" cpu_s)" 'BEGIN { print a + b }')
    awk -v kind="$kind" -v f="$frames" -v dw="$direct_wall" -v dc="$direct_cpu" -v hw="$by_hand_wall" \
        -v hc="$by_hand_cpu" -v pb="$png_bytes" -v db="$direct_bytes" -v hb="$by_hand_bytes" 'BEGIN {
        printf "video .%s: direct %.1f s wall, %.1f s CPU, %.0f frames/s, file %.1f MB, no other disk space\n",
            kind, dw, dc, f / dw, db / 1e6
        printf "video .%s: by hand %.1f s wall, %.1f s CPU, %.0f frames/s, file %.1f MB plus %.1f MB of PNG files\n",
            kind, hw, hc, f / hw, hb / 1e6, pb / 1e6
        printf "video .%s: direct / by hand: wall %.2f, CPU %.2f (goal <= 0.33 each)\n", kind, dw / hw, dc / hc
    }'
done
