#!/bin/sh
# Makes cobalt.img: a 1.44 MB FAT12 floppy with the project's boot sector, the
# loader in the reserved sectors behind it, and COBALT.EXE and README.TXT in
# its root directory. mtools writes the file system into a plain file: no
# loop device, no root. With SOURCE_DATE_EPOCH set, the same inputs give the
# same image bit for bit.
# Usage: make_image.sh IMAGE BOOT_SECTOR LOADER COBALT.EXE README.TXT
set -eu
image=$1
boot_sector=$2
loader=$3
program=$4
readme=$5

loader_sectors=$(( $(stat -c %s "$loader") / 512 ))
partial="$image.partial"
rm -f "$partial" "$partial.txt" "$partial.exe"
trap 'rm -f "$partial" "$partial.txt" "$partial.exe"' EXIT
# The files' times in the directory: SOURCE_DATE_EPOCH's where it is set (a
# release: COBALT.EXE's own time is when it was built), else their own.
# stamp COPY ORIGINAL
stamp() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        touch --date="@$SOURCE_DATE_EPOCH" "$1"
    else
        touch -r "$2" "$1"
    fi
}
mformat -i "$partial" -C -f 1440 -R $((1 + loader_sectors)) -N 0C0BA170 -v COBALT -B "$boot_sector" ::
dd if="$loader" of="$partial" bs=512 seek=1 conv=notrunc status=none
cp "$program" "$partial.exe"
stamp "$partial.exe" "$program"
mcopy -m -i "$partial" "$partial.exe" ::COBALT.EXE
# DOS text: CR LF line ends.
sed 's/$/\r/' "$readme" >"$partial.txt"
stamp "$partial.txt" "$readme"
mcopy -m -i "$partial" "$partial.txt" ::README.TXT
mv "$partial" "$image"
