#!/bin/bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build/test-fuzz and runs each for a
# bounded time: COBALT_FUZZ_SECONDS, 30 unless set. Prints each target's
# executions and coverage; exits non-zero when a target crashed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/test-fuzz"
seconds=${COBALT_FUZZ_SECONDS:-30}

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found (install the Debian packages clang and libclang-rt-14-dev)" >&2
    exit 1
fi
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
CXX=clang++ CC=clang cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCOBALT_FUZZ=ON -DCOBALT_DOS=OFF -DCOBALT_WEB=OFF -DCOBALT_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_machine fuzz_unchained_mode
rm -f "$build"/fuzz/*-run/summary.txt
status=0
ctest --test-dir "$build" --label-regex '^fuzz$' --output-on-failure -j 2 || status=$?
cat "$build"/fuzz/*-run/summary.txt 2>/dev/null || true
exit "$status"
