#!/bin/bash
# What a user reads of each program agrees: its man page describes every
# option its --help lists, and its exit statuses say the same in --help,
# the man page and the README, word for word once the layout (line breaks,
# markup) is gone.
# Usage: program_docs_agree.sh COBALT CAPTURE SOURCE_FOLDER
set -u
cobalt=$1
capture=$2
source=$3
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

. "$(dirname "$0")/../support/required_tools.sh"
require_tools man:man-db

# One line, single spaces, no markdown code marks, no full stop at the end.
flatten() {
    tr '\n' ' ' | tr -s ' ' | sed 's/`//g; s/^ //; s/[ .]*$//'
}

from_help() {
    "$1" --help | sed -n '/^Exit status: /,$p' | sed '1s/^Exit status: //' | flatten
}

from_man_page() {
    LC_ALL=C MANWIDTH=1000 man -l "$1" 2>/dev/null |
        awk '/^EXIT STATUS/ { inside=1; next } /^[A-Z]/ { inside=0 } inside' | flatten
}

# The README's paragraph "Exit status of `NAME`: ...", up to its first full
# stop that ends a sentence.
from_readme() {
    awk -v start="Exit status of \`$1\`: " 'index($0, start) == 1 { inside=1; $0=substr($0, length(start) + 1) }
        inside && /^$/ { exit } inside' "$source/README.md" | flatten | sed 's/\. .*//'
}

for program in cobalt cobalt-capture; do
    case $program in
        cobalt) binary=$cobalt page=$source/desktop/cobalt.6.in ;;
        cobalt-capture) binary=$capture page=$source/desktop/cobalt-capture.1 ;;
    esac
    help=$(from_help "$binary")
    [ -n "$help" ] || fail "$program --help lists no exit status"
    man_page=$(from_man_page "$page")
    readme=$(from_readme "$program")
    [ "$man_page" = "$help" ] || fail "$program: the man page says '$man_page', --help '$help'"
    [ "$readme" = "$help" ] || fail "$program: the README says '$readme', --help '$help'"
    echo "$program: $help"
    rendered=$(LC_ALL=C MANWIDTH=1000 man -l "$page" 2>/dev/null)
    for option in $("$binary" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -q -- "^ *$option\b" <<<"$rendered" || fail "$program: the man page does not describe $option"
    done
done

[ "$failures" -eq 0 ] && echo "options and exit statuses: --help, man pages and README agree"
exit $((failures > 0))
