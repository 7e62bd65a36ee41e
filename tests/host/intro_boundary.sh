#!/bin/bash
# The front ends start the show through one entry and reach nothing else of
# the intro: under src/host, only run/intro_run.cpp includes an intro header,
# and that header is sequence/intro.h. The intro's headers are those of its
# folders beside src/host: art, effects, sequence, vga.
# Usage: intro_boundary.sh SOURCE_ROOT
# Also checks itself on a small tree that breaks the rule in two ways.
set -u

# boundary_breaks ROOT: prints each include that breaks the rule under ROOT/src/host.
boundary_breaks() {
    local root=$1
    grep -rnE --include='*.h' --include='*.cpp' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](\.\./)*(src/)?(art|effects|sequence|vga)/' "$root/src/host" |
        sed "s|^$root/||" |
        grep -vE '^src/host/run/intro_run\.cpp:[0-9]+:#include "sequence/intro\.h"$'
}

failures=0
if breaks=$(boundary_breaks "$1"); then
    echo "FAIL: front-end files that reach into the intro (start the show through run/intro_run.h):"
    echo "$breaks"
    failures=$((failures + 1))
fi

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/src/host/run" "$fixture/src/host/web"
printf '#include "sequence/intro.h"\n' >"$fixture/src/host/run/intro_run.cpp"
printf '#include "host/run/intro_run.h"\n#include "art/artwork.h"\n' >"$fixture/src/host/web/main.cpp"
printf '#include "vga/palette.h"\n' >"$fixture/src/host/run/intro_run.h"
expected='src/host/run/intro_run.h:1:#include "vga/palette.h"
src/host/web/main.cpp:2:#include "art/artwork.h"'
found=$(boundary_breaks "$fixture" | sort)
if [ "$found" != "$expected" ]; then
    echo "FAIL: on a tree that breaks the rule the check found:"
    echo "${found:-nothing}"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "the front ends reach the intro through run/intro_run.cpp alone"
exit $((failures > 0))
