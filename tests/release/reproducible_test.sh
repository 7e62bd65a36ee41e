#!/bin/bash
# scripts/release twice from the same commit, in two folders of different
# names and at different times, must write the same bytes into dist/; when it
# does not, diffoscope says where the files differ.
# The working tree's uncommitted changes are carried into both copies, so
# that what is tested is what is in the tree.
# Usage: reproducible_test.sh SOURCE WORK  (WORK/first/cobalt/dist is kept
# for the check of its contents)
set -u
source=$1
work=$2

. "$(dirname "$0")/../support/required_tools.sh"
require_tools git zip cpack dpkg-shlibdeps diffoscope
git -C "$source" rev-parse --verify -q HEAD >/dev/null || { echo "FAIL: $source is not a git checkout"; exit 1; }

# A clone at the source's commit, with the tree's changes on top of it.
copy_source() {
    local copy=$1
    git clone --quiet --no-checkout "$source" "$copy" &&
        git -C "$copy" checkout --quiet --detach "$(git -C "$source" rev-parse HEAD)" || return 1
    (cd "$source" && { git diff -z --name-only --diff-filter=d HEAD; git ls-files -z --others --exclude-standard; } |
        tar --null -T - -cf -) | tar -xf - -C "$copy" || return 1
    (cd "$source" && git diff -z --name-only --diff-filter=D HEAD) | (cd "$copy" && xargs -0 -r rm -f)
}

rm -rf "$work"
first="$work/first/cobalt"
second="$work/second/a-folder-of-another-name/cobalt"
mkdir -p "$(dirname "$first")" "$(dirname "$second")"
copy_source "$first" || { echo "FAIL: cannot copy the source to $first"; exit 1; }
copy_source "$second" || { echo "FAIL: cannot copy the source to $second"; exit 1; }

# Both at once, the second a few seconds after the first (zip counts time in
# steps of two seconds), with another umask, time zone and locale.
(cd "$first" && umask 022 && TZ=UTC LC_ALL=C.UTF-8 scripts/release) >"$work/first.log" 2>&1 &
first_run=$!
sleep 5
(cd "$second" && umask 077 && TZ=Pacific/Kiritimati LC_ALL=C scripts/release) >"$work/second.log" 2>&1 &
second_run=$!
wait "$first_run" || { tail -n 30 "$work/first.log"; echo "FAIL: the first release build failed"; exit 1; }
wait "$second_run" || { tail -n 30 "$work/second.log"; echo "FAIL: the second release build failed"; exit 1; }

(cd "$first/dist" && ls -l -- *)
if diff -r "$first/dist" "$second/dist" >/dev/null; then
    echo "the two builds wrote the same bytes: $(sha256sum "$first/dist/SHA256SUMS" | cut -c1-16)"
    exit 0
fi
echo "FAIL: the two builds differ:"
diff -rq "$first/dist" "$second/dist"
diffoscope --no-progress --exclude-directory-metadata=recursive --max-report-size 200000 --text - "$first/dist" "$second/dist" | head -n 300
exit 1
