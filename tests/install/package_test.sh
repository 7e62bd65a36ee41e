#!/bin/bash
# The .deb that CPack makes: it holds the programs, COBALT.EXE, the man pages,
# the desktop entry and the icons; it depends on the packages of the
# libraries the programs load; unpacked into a scratch root, its programs
# run from there and its man pages render without a warning, cobalt(6)
# naming COBALT.EXE where it was installed (and so after an install by hand
# under another prefix).
# Usage: package_test.sh BUILD_FOLDER WORK
set -u
build=$1
work=$2
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

. "$(dirname "$0")/../support/required_tools.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps man

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
package=$(ls "$work"/cobalt_*.deb 2>/dev/null | head -n 1)
[ -n "$package" ] || { echo "FAIL: no package: $(cat "$work/cpack.log")"; exit 1; }
echo "package: $(basename "$package")"

dpkg-deb -c "$package" | awk '{ print $NF }' >"$work/contents"
expected="./usr/bin/cobalt ./usr/bin/cobalt-capture ./usr/share/man/man6/cobalt.6.gz ./usr/share/man/man1/cobalt-capture.1.gz
./usr/share/applications/cobalt.desktop ./usr/share/icons/hicolor/16x16/apps/cobalt.png
./usr/share/icons/hicolor/48x48/apps/cobalt.png ./usr/share/icons/hicolor/256x256/apps/cobalt.png"
[ -f "$build/src/dos/COBALT.EXE" ] && expected="$expected ./usr/share/cobalt/COBALT.EXE"
[ -f "$build/src/dos/cobalt.img" ] && expected="$expected ./usr/share/cobalt/cobalt.img"
for path in $expected; do
    grep -qx -- "$path" "$work/contents" || fail "the package lacks $path"
done

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libsdl2-2.0-0 libpng16-16 libx11-6 libstdc++6 libc6; do
    echo "$depends" | grep -q "\\b$library\\b" || fail "Depends lacks $library"
done

root="$work/root"
dpkg-deb -x "$package" "$root"
for program in cobalt cobalt-capture; do
    version=$(env -u DISPLAY "$root/usr/bin/$program" --version 2>&1) || fail "$program --version failed: $version"
    echo "$version" | grep -Eq "^$program [0-9]+\\.[0-9]+" || fail "$program --version: $version"
done
for page in man6/cobalt.6.gz man1/cobalt-capture.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/$page" 2>/dev/null | grep -q "^SYNOPSIS" || fail "$page renders no SYNOPSIS"
done
grep -q "^Exec=cobalt$" "$root/usr/share/applications/cobalt.desktop" || fail "the desktop entry does not start cobalt"

# cobalt(6) names COBALT.EXE where the install put it: /usr in the package,
# wherever --prefix says for an install by hand.
# man_page_names PAGE PATH: the rendered page has PATH, unbroken.
man_page_names() {
    LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$1" 2>/dev/null | grep -qF -- "$2"
}
man_page_names "$root/usr/share/man/man6/cobalt.6.gz" /usr/share/cobalt/COBALT.EXE ||
    fail "the package's cobalt(6) does not name /usr/share/cobalt/COBALT.EXE"
prefix="$work/by-hand-prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install --prefix: $(cat "$work/install.log")"
man_page_names "$prefix/share/man/man6/cobalt.6.gz" "$prefix/share/cobalt/COBALT.EXE" ||
    fail "cobalt(6) installed under $prefix does not name $prefix/share/cobalt/COBALT.EXE"

[ "$failures" -eq 0 ] && echo "the package: all checks passed"
exit "$failures"
