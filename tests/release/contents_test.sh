#!/bin/bash
# What scripts/release wrote into dist/, as the people who download it meet
# it: the DOS archive's three files, its .nfo and FILE_ID.DIZ within their
# limits in code page 437; a Debian package that lintian passes, with its
# changelog and copyright; the web page's folder with its README; the videos
# with the end screen held for 3 seconds; the checksums.
# Usage: contents_test.sh SOURCE RELEASE_TREE (a tree scripts/release ran in)
set -u
source=$1
tree=$2
dist=$tree/dist
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

. "$(dirname "$0")/../support/required_tools.sh"
require_tools unzip lintian dpkg-deb dpkg-parsechangelog ffprobe python3
[ -f "$dist/SHA256SUMS" ] || { echo "FAIL: no release in $dist"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(sed -n 's/^project(cobalt VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
echo "version $version"

# The files, and their checksums.
expected="SHA256SUMS cobalt-$version-dos.zip cobalt-$version-poster.png cobalt-$version-web.tar.gz cobalt-$version.mp4
cobalt-$version.webm cobalt_${version}_amd64.deb"
[ "$(cd "$dist" && ls | sort | tr '\n' ' ')" = "$(echo $expected | tr ' ' '\n' | sort | tr '\n' ' ')" ] ||
    fail "dist/ holds $(ls "$dist" | tr '\n' ' '), not $expected"
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not check"
[ "$(awk '{ print $2 }' "$dist/SHA256SUMS" | sort | tr '\n' ' ')" = "$(cd "$dist" && ls | grep -vx SHA256SUMS | sort | tr '\n' ' ')" ] ||
    fail "SHA256SUMS does not list every file"

# The DOS archive.
zip=$dist/cobalt-$version-dos.zip
[ "$(unzip -Z1 "$zip" | tr '\n' ' ')" = "COBALT.EXE cobalt.img COBALT.NFO FILE_ID.DIZ " ] || fail "the DOS archive holds $(unzip -Z1 "$zip" | tr '\n' ' ')"
unzip -q -d "$work/dos" "$zip" || fail "the DOS archive does not unpack"
[ "$(head -c 2 "$work/dos/COBALT.EXE")" = MZ ] || fail "COBALT.EXE is no DOS executable"
# A 1.44 MB floppy whose first sector ends in the boot signature.
[ "$(stat -c %s "$work/dos/cobalt.img")" = 1474560 ] || fail "cobalt.img is not a 1.44 MB floppy"
[ "$(od -An -tx1 -j 510 -N 2 "$work/dos/cobalt.img" | tr -d ' ')" = 55aa ] || fail "cobalt.img has no boot sector"
# In code page 437 every byte is one character on the screen: the limits
# count bytes, without the CR LF that ends every line.
python3 - "$work/dos" "$version" <<'CHECK' || failures=$((failures + 1))
import sys
folder, version = sys.argv[1], sys.argv[2]
bad = []
for name, most_lines, most_columns in (("COBALT.NFO", None, 80), ("FILE_ID.DIZ", 10, 45)):
    data = open(f"{folder}/{name}", "rb").read()
    if not data.endswith(b"\r\n") or b"\n" in data.replace(b"\r\n", b""):
        bad.append(f"{name}: not every line ends in CR LF")
    lines = data.split(b"\r\n")[:-1]
    if most_lines is not None and len(lines) > most_lines:
        bad.append(f"{name}: {len(lines)} lines, more than {most_lines}")
    for number, line in enumerate(lines, 1):
        if len(line) > most_columns:
            bad.append(f"{name} line {number}: {len(line)} columns, more than {most_columns}")
    text = data.decode("cp437")
    if "@VERSION@" in text or version not in text:
        bad.append(f"{name}: does not give the version {version}")
    if any(byte < 0x80 and chr(byte) not in "\r\n" and not chr(byte).isprintable() for byte in data):
        bad.append(f"{name}: holds control characters")
    if not any(character in text for character in "█▀▄░▒▓"):
        bad.append(f"{name}: no block art")
for line in bad:
    print("FAIL:", line)
sys.exit(1 if bad else 0)
CHECK

# The Debian package.
deb=$dist/cobalt_${version}_amd64.deb
tags=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $tags"
dpkg-deb -x "$deb" "$work/root" || fail "the package does not unpack"
doc=$work/root/usr/share/doc/cobalt
gzip -dc "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$(dpkg-deb -f "$deb" Version)" ] ||
    fail "the changelog's version is not the package's"
head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
# Every licence the README names (as it names it), by its name in Debian's
# format.
for names in 'zlib|Zlib' 'libpng|Libpng' 'BSD-3-Clause|BSD-3-clause' 'FreeType License|FreeType License' \
    'CC-BY-SA-4.0|CC-BY-SA-4.0' 'MIT|Expat' 'LGPL-2.1+|LGPL-2.1+' 'GPL-2+|GPL-2+' 'NCSA|NCSA' \
    'Apache-2.0|Apache-2.0' 'ImageMagick|ImageMagick licence' 'Info-ZIP|Info-ZIP' 'GPL-3+|GPL-3+'; do
    grep -qF -- "${names%%|*}" "$source/README.md" || fail "the README no longer names ${names%%|*}: update this list"
    grep -qF -- "${names##*|}" "$doc/copyright" || fail "the copyright file does not name ${names##*|} (${names%%|*})"
done
grep -q '2015-2016 VileR' "$doc/copyright" || fail "the copyright file lacks the font's attribution"
awk '/^Files: usr\/bin\/cobalt-capture$/ { found = 1 } found && /^License:/ { print; exit }' "$doc/copyright" |
    grep -q 'GPL-2+' || fail "the copyright file does not put cobalt-capture under the GPL"

# The web page.
web=cobalt-$version-web
tar -xzf "$dist/$web.tar.gz" -C "$work" || fail "the web archive does not unpack"
for file in index.html page.js page.css cobalt.js cobalt.wasm cobalt-file.js README; do
    [ -s "$work/$web/$file" ] || fail "the web archive lacks $web/$file"
done
grep -q 'application/wasm' "$work/$web/README" || fail "the web README does not give the MIME type of .wasm"
[ "$(head -c 4 "$work/$web/cobalt.wasm" | od -An -tx1 | tr -d ' ')" = 0061736d ] || fail "cobalt.wasm is no WebAssembly"

# The videos: the standard show, whose end screen appears with the last frame
# of a run without video, held for 3 seconds.
"$tree/build/release-dist/src/host/cobalt-capture" --quiet --log "$work/show.log" --out "$work/show" ||
    fail "the release's cobalt-capture does not run"
end_screen_us=$(tail -n 1 "$work/show.log" | sed -n 's/.*time_us=\([0-9]*\).*/\1/p')
for kind in mp4:h264 webm:vp9; do
    file=$dist/cobalt-$version.${kind%%:*}
    stream=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height -of csv=p=0 "$file")
    [ "$stream" = "${kind##*:},1440,1080" ] || fail "$(basename "$file"): $stream, not ${kind##*:} at 1440x1080"
    duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file")
    awk -v d="$duration" -v e="$end_screen_us" 'BEGIN { held = d - e / 1e6; exit !(held > 2.95 && held < 3.1) }' ||
        fail "$(basename "$file"): $duration s long, the end screen at $((end_screen_us / 1000)) ms: not held for 3 s"
done
python3 - "$dist/cobalt-$version-poster.png" <<'CHECK' || fail "the poster is no 960x720 PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
sys.exit(not (data[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", data[16:24]) == (960, 720)))
CHECK

[ "$failures" -eq 0 ] && echo "the release: all checks passed"
exit "$failures"
