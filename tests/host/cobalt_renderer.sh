#!/usr/bin/env bash
# cobalt's --renderer as a user meets it on an X server without a GPU (run by
# with_xvfb.sh): auto, the default, draws on the processor and says why with
# --verbose; gpu draws through OpenGL (Mesa's software rasteriser here) and
# keeps presenting frames; cpu is the processor's path; a bad value and a GPU
# that cannot be had each end with one line and their exit status. Where
# OpenGL can be had without asking the X server (SDL's offscreen driver,
# through EGL), auto makes the renderer and looks at it: llvmpipe runs on the
# processor, so auto still draws there.
# Usage: cobalt_renderer.sh COBALT_BINARY WORK_FOLDER
set -u
cobalt=$1
work=$2
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"

# play_a_little ENVIRONMENT ARGUMENTS...: runs cobalt with the arguments until its frame log shows $frames
# lines of the kind $counted (at most 20 s), then ends it with SIGTERM; leaves the log and stderr
# in $work.
frames=30
counted=present
play_a_little() {
    local environment=$1
    shift
    rm -f "$work/frames.log"
    # shellcheck disable=SC2086
    env $environment COBALT_FRAME_LOG="$work/frames.log" "$cobalt" "$@" </dev/null >/dev/null 2>"$work/stderr" &
    local pid=$!
    local presented
    for _ in $(seq 400); do
        presented=$(grep -c "^$counted " "$work/frames.log" 2>/dev/null)
        [ "${presented:-0}" -ge "$frames" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -TERM "$pid" 2>/dev/null
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 143 ] || fail "$*: exit status $status, expected 143 (SIGTERM): $(cat "$work/stderr")"
}

# case: environment | arguments | the drawing line of the frame log | what --verbose says
while IFS='|' read -r environment arguments drawing said; do
    # The offscreen driver shows nothing, so nothing is presented; the
    # frames are still scanned out.
    counted=present
    [ -z "$environment" ] || counted=scan
    # shellcheck disable=SC2086
    play_a_little "$environment" $arguments --verbose
    grep -qx "drawing $drawing" "$work/frames.log" ||
        fail "$arguments: the frame log has $(grep '^drawing' "$work/frames.log"), expected drawing $drawing"
    presented=$(grep -c "^$counted " "$work/frames.log")
    [ "$presented" -ge "$frames" ] || fail "$environment $arguments: $presented $counted lines, expected $frames"
    [[ $(head -1 "$work/stderr") == "cobalt: $said"* ]] || fail "$arguments: --verbose said: $(cat "$work/stderr")"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$arguments: expected one line on stderr, got: $(cat "$work/stderr")"
done <<'CASES'
||path=cpu renderer=surface|drawing on the processor (the X server offers no direct rendering
|--renderer auto|path=cpu renderer=surface|drawing on the processor (the X server offers no direct rendering
|--renderer=gpu|path=gpu renderer=opengl|drawing through the GPU (SDL's opengl renderer, OpenGL renderer "llvmpipe
|--renderer cpu|path=cpu renderer=surface|drawing on the processor (--renderer cpu)
SDL_VIDEODRIVER=offscreen||path=cpu renderer=surface|drawing on the processor (SDL's opengl renderer, OpenGL renderer "llvmpipe
SDL_VIDEODRIVER=offscreen|--renderer gpu|path=gpu renderer=opengl|drawing through the GPU (SDL's opengl renderer, OpenGL renderer "llvmpipe
CASES

# case: environment; arguments; exit status; how the one line on stderr starts
while IFS=';' read -r environment arguments expected said; do
    status=0
    # shellcheck disable=SC2086
    env $environment "$cobalt" $arguments </dev/null >/dev/null 2>"$work/stderr" || status=$?
    [ "$status" -eq "$expected" ] || fail "$environment $arguments: exit status $status, expected $expected"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] ||
        fail "$environment $arguments: expected one line on stderr, got: $(cat "$work/stderr")"
    [[ $(head -1 "$work/stderr") == "cobalt: $said"* ]] || fail "$environment $arguments: $(cat "$work/stderr")"
done <<'CASES'
SDL_VIDEODRIVER=x11;--renderer opengl;2;
SDL_VIDEODRIVER=x11;--renderer;2;
SDL_VIDEODRIVER=dummy;--renderer gpu;1;cannot draw through the GPU: 
CASES

if [ "$failures" -eq 0 ]; then
    echo "cobalt --renderer: all checks passed"
fi
exit "$failures"
