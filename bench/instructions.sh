#!/usr/bin/env bash
# Instructions per animation frame, counted by callgrind over a fixed show
# (key at frame 1000, about 720 animation frames), for each part apart:
#   plasma arithmetic  draw_plasma without the stores it makes
#   plasma stores      the 6,000 stores of draw_plasma through the emulated PC
#   caption step       step_caption_wipe with its port writes and stores
#   scan-out           pc::scan_out: planes to indices, DAC to colours (per
#                      scanned-out frame, the fades' included)
#   port traffic       the intro's port accesses, without the retraces (scan-out
#                      and the capture tool's frame log) that fall due inside them;
#                      per scanned-out frame, as most of it is the fades' palette work
# A part without its callee comes from three runs, since callgrind's
# --toggle-collect switches collection on and off at each entry and exit:
# A (part) + C (part and callee) - B (callee) = 2 x (part without callee).
# Usage: bench/instructions.sh
. "$(dirname "$0")/lib.sh"
# Without link-time optimisation, so that the parts stay functions of their
# own (the build the other scripts measure inlines across them).
bench_build="$bench_build-functions"
cobalt_capture="$bench_build/src/host/cobalt-capture"
build_for_bench cobalt-capture -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=OFF
work=$(mktemp -d)
# The frame log makes every frame scan out its pixels, as the window does.
show=("$cobalt_capture" --key-at 1000 --out "$work/out" --log "$work/frames.log" --quiet)

# Instructions counted while the functions matching the patterns run.
counted() {
    local name=$1
    shift
    local toggles=()
    local pattern
    for pattern in "$@"; do
        toggles+=("--toggle-collect=$pattern")
    done
    local collect=()
    if (( $# > 0 )); then
        collect=(--collect-atstart=no)
    fi
    valgrind --tool=callgrind --compress-strings=no --callgrind-out-file="$work/$name.out" \
        "${collect[@]}" "${toggles[@]}" "${show[@]}" 2>/dev/null
    "$bench_python" "$bench_tools" callgrind-total "$work/$name.out"
}

total=$(counted total)
frames=$("$bench_python" "$bench_tools" callgrind-calls "$work/total.out" 'draw_plasma')
all_frames=$(wc -l <"$work/frames.log")
plasma=$(counted plasma 'draw_plasma*')
stores=$(counted stores 'video_store8*' 'video_store16*')
plasma_and_stores=$(counted plasma_and_stores 'draw_plasma*' 'video_store8*' 'video_store16*')
caption=$(counted caption 'step_caption_wipe*')
scan=$(counted scan 'pc::scan_out(*')
ports=$(counted ports 'port_out8*' 'port_out16*' 'port_in8*')
# What a retrace hands on: the scan-out and the capture tool's own work on the frame.
retrace=('pc::scan_out(*' 'host::capture::CaptureSink::frame_scanned_out*')
retraces=$(counted retraces "${retrace[@]}")
ports_and_retraces=$(counted ports_and_retraces 'port_out8*' 'port_out16*' 'port_in8*' "${retrace[@]}")

per_frame() {
    awk -v n="$1" -v f="$frames" 'BEGIN { printf "%10.0f", n / f }'
}
plasma_arithmetic=$(( (plasma + plasma_and_stores - stores) / 2 ))
port_traffic=$(( (ports + ports_and_retraces - retraces) / 2 ))
machine_line
echo "instructions: show with the key at frame 1000: $frames animation frames, $total instructions in all"
printf 'instructions per animation frame:\n'
printf '  whole run / animation frames %s\n' "$(per_frame "$total")"
printf '  plasma (all)                 %s\n' "$(per_frame "$plasma")"
printf '  plasma arithmetic            %s  (%s per byte of the band)\n' "$(per_frame "$plasma_arithmetic")" \
    "$(awk -v n="$plasma_arithmetic" -v f="$frames" 'BEGIN { printf "%.2f", n / f / 6000 }')"
printf '  plasma stores                %s\n' "$(per_frame $(( plasma - plasma_arithmetic )))"
printf '  caption step                 %s\n' "$(per_frame "$caption")"
printf '  scan-out (every frame)       %s\n' "$(awk -v n="$scan" -v f="$all_frames" 'BEGIN { printf "%10.0f", n / f }')"
printf '  port traffic (every frame)   %s\n' "$(awk -v n="$port_traffic" -v f="$all_frames" 'BEGIN { printf "%10.0f", n / f }')"
rm -rf "$work"
