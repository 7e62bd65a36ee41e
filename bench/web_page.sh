#!/usr/bin/env bash
# Cobalt's web page against js-dos 8 playing COBALT.EXE (sound off), side by
# side in the same headless Chromium: bytes loaded, start-up to the first
# frame, CPU of the browser's processes per second of animation; and the
# page's pacing on the real clock. The CPU is measured on a screen of one and
# of two device pixels to a CSS pixel, each with --disable-gpu and without,
# beside a floor: a page that changes its whole picture every frame at the
# size Cobalt's page draws it. js-dos (GPL) and its emulators are
# installed with npm into a scratch folder for this benchmark only; nothing
# of them is shipped or bundled.
# Usage: bench/web_page.sh [RUNS] [SECONDS]   (defaults 3 and 20)
. "$(dirname "$0")/lib.sh"
runs=${1:-3}
seconds=${2:-20}
scratch="$bench_build/web-bench"
page="$bench_build/web"
jsdos_version=8.3.20
build_for_bench cobalt_web cobalt_dos "-DCOBALT_WEB_OUTPUT=$page"

mkdir -p "$scratch/npm"
if [[ ! -f $scratch/npm/node_modules/js-dos/package.json ]] ||
    ! grep -q "\"version\": \"$jsdos_version\"" "$scratch/npm/node_modules/js-dos/package.json"; then
    echo '{"private": true}' >"$scratch/npm/package.json"
    npm install --prefix "$scratch/npm" --no-audit --no-fund --silent "js-dos@$jsdos_version" >/dev/null
fi
exec "$bench_python" "$bench_root/bench/web_page.py" --page "$page" --cobalt-exe "$cobalt_exe" \
    --jsdos "$scratch/npm/node_modules/js-dos/dist" --scratch "$scratch" --runs "$runs" --seconds "$seconds"
