#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets: short programs that put the
emulated PC into the states a fuzzer would take long to find by chance (the
eight unchained modes, text mode with its cursor, 16-colour planar output,
the CRTC filled with extremes, monochrome addressing) and the boundary
requests of the mode table.

The machine target reads its input through FuzzedDataProvider: integers are
taken from the end of the input, the text cells of a block copy from the
front. A program is written here in the order the target consumes it and
laid out so. Usage: seed_corpus.py CORPUS_ROOT (the folder holding one
folder per target); files are named by their SHA-1, as libFuzzer names them.
"""
import hashlib
import pathlib
import struct
import sys

OPERATIONS = [
    "port_write8", "port_write16", "port_read8", "store8", "store16", "store_run", "load8",
    "set_video_mode", "set_cursor", "type_key", "key_test", "read_key", "delay", "run_for",
    "scan_out_frame", "copy_text_block", "power_off",
]
ADAPTER_PORTS = [
    0x3B4, 0x3B5, 0x3BA, 0x3C0, 0x3C1, 0x3C2, 0x3C4, 0x3C5, 0x3C6, 0x3C7, 0x3C8,
    0x3C9, 0x3CA, 0x3CC, 0x3CE, 0x3CF, 0x3D4, 0x3D5, 0x3DA, 0x3C3, 0x3D0, 0x3DF,
]
SEGMENTS = [0xA000, 0xB000, 0xB800, 0x9FFF, 0xBFFF]
COPY_CELL_BYTES = 500


class MachineProgram:
    def __init__(self):
        self.taken_from_end = bytearray()
        self.taken_from_front = bytearray()

    def integer(self, value, byte_count):
        self.taken_from_end += value.to_bytes(byte_count, "big")

    def operation(self, name):
        self.integer(OPERATIONS.index(name), 1)

    def port(self, number):
        if number in ADAPTER_PORTS:
            self.integer(1, 1)
            self.integer(ADAPTER_PORTS.index(number), 1)
        else:
            self.integer(0, 1)
            self.integer(number, 2)

    def segment(self, number):
        self.integer(1, 1)
        self.integer(SEGMENTS.index(number), 1)

    def out8(self, port, value):
        self.operation("port_write8")
        self.port(port)
        self.integer(value, 1)

    def out16(self, port, value):
        self.operation("port_write16")
        self.port(port)
        self.integer(value, 2)

    def indexed(self, index_port, index, value):
        self.out16(index_port, index | value << 8)

    def read(self, port):
        self.operation("port_read8")
        self.port(port)

    def store_run(self, segment, first, length, value):
        self.operation("store_run")
        self.segment(segment)
        self.integer(first, 2)
        self.integer(length - 1, 2)
        self.integer(value, 1)

    def video_mode(self, mode):
        self.operation("set_video_mode")
        self.integer(mode, 1)

    def cursor(self, page, row, column):
        self.operation("set_cursor")
        for value in (page, row, column):
            self.integer(value, 1)

    def key(self, scan_code, character):
        self.operation("type_key")
        self.integer(scan_code, 1)
        self.integer(character, 1)

    def simple(self, name):
        self.operation(name)

    def delay(self, milliseconds):
        self.operation("delay")
        self.integer(milliseconds, 2)

    def copy_text_block(self, left, top, right, bottom, cells):
        self.operation("copy_text_block")
        for value, low in ((left, -1), (top, -1), (right, -1), (bottom, -1)):
            self.integer(value - low, 1)
        self.taken_from_front += bytes(cells[:COPY_CELL_BYTES]).ljust(COPY_CELL_BYTES, b"\0")

    def data(self):
        return bytes(self.taken_from_front) + bytes(reversed(self.taken_from_end))


CRTC_LISTS = {
    "horiz_320": [(0x00, 0x5F), (0x01, 0x4F), (0x02, 0x50), (0x03, 0x82), (0x04, 0x54), (0x05, 0x80)],
    "horiz_360": [(0x00, 0x6B), (0x01, 0x59), (0x02, 0x5A), (0x03, 0x8E), (0x04, 0x5E), (0x05, 0x8A)],
    "vert_400": [(0x06, 0xBF), (0x07, 0x1F), (0x10, 0x9C), (0x11, 0x8E), (0x12, 0x8F), (0x15, 0x96), (0x16, 0xB9)],
    "vert_480": [(0x06, 0x0D), (0x07, 0x3E), (0x10, 0xEA), (0x11, 0x8C), (0x12, 0xDF), (0x15, 0xE7), (0x16, 0x06)],
    "double_scan": [(0x09, 0x41), (0x14, 0x00), (0x17, 0xE3)],
    "single_scan": [(0x09, 0x40), (0x14, 0x00), (0x17, 0xE3)],
}
# misc output, width, lists
UNCHAINED_MODES = [
    (0x63, 320, ("horiz_320", "vert_400", "double_scan")),
    (0x63, 320, ("horiz_320", "vert_400", "single_scan")),
    (0x67, 360, ("horiz_360", "vert_400", "double_scan")),
    (0x67, 360, ("horiz_360", "vert_400", "single_scan")),
    (0xE3, 320, ("horiz_320", "vert_480", "double_scan")),
    (0xE3, 320, ("horiz_320", "vert_480", "single_scan")),
    (0xE7, 360, ("horiz_360", "vert_480", "double_scan")),
    (0xE7, 360, ("horiz_360", "vert_480", "single_scan")),
]
SEQUENCER, GRAPHICS, CRTC, STATUS, ATTRIBUTE = 0x3C4, 0x3CE, 0x3D4, 0x3DA, 0x3C0


def unprotect_crtc(program):
    program.out8(CRTC, 0x11)
    program.out8(CRTC + 1, 0x0E)


def unchained_mode(misc_output, width, lists):
    program = MachineProgram()
    program.video_mode(0x13)
    program.indexed(SEQUENCER, 0x04, 0x06)
    program.indexed(SEQUENCER, 0x00, 0x01)
    program.out8(0x3C2, misc_output)
    program.indexed(SEQUENCER, 0x00, 0x03)
    unprotect_crtc(program)
    for name in lists:
        for index, value in CRTC_LISTS[name]:
            program.indexed(CRTC, index, value)
    program.indexed(CRTC, 0x13, width // 8)
    program.indexed(SEQUENCER, 0x02, 0x0F)
    program.store_run(0xA000, 0, 4096, 1)
    program.out8(0x3C8, 1)
    for component in (63, 32, 0):
        program.out8(0x3C9, component)
    program.simple("scan_out_frame")
    program.indexed(CRTC, 0x0C, 0x3E)
    program.indexed(CRTC, 0x0D, 0x80)
    for _ in range(4):
        program.read(STATUS)
    program.simple("scan_out_frame")
    return program


def text_mode():
    program = MachineProgram()
    program.video_mode(0x03)
    program.copy_text_block(1, 1, 80, 3, bytes(range(256)) * 2)
    program.cursor(0, 2, 10)
    program.key(0x1E, ord("a"))
    program.key(0x3B, 0)
    program.simple("key_test")
    program.simple("read_key")
    program.delay(300)
    program.simple("scan_out_frame")
    program.out8(ATTRIBUTE, 0x10)
    program.out8(ATTRIBUTE, 0x04)
    program.simple("scan_out_frame")
    return program


def planar_16_colour():
    program = MachineProgram()
    program.video_mode(0x13)
    program.indexed(SEQUENCER, 0x04, 0x06)
    program.read(STATUS)
    program.out8(ATTRIBUTE, 0x30)
    program.out8(ATTRIBUTE, 0x01)
    for mode in (0x00, 0x01, 0x02, 0x03, 0x08):
        program.indexed(GRAPHICS, 0x05, mode)
        program.indexed(GRAPHICS, 0x03, 0x1B)
        program.indexed(GRAPHICS, 0x00, 0x0A)
        program.indexed(GRAPHICS, 0x01, 0x05)
        program.store_run(0xA000, 0x100 * mode, 256, 0xC3)
        program.operation("load8")
        program.segment(0xA000)
        program.integer(0x100 * mode, 2)
    program.simple("scan_out_frame")
    return program


def crtc_extremes(fill, start_high, start_low, offset):
    program = MachineProgram()
    program.video_mode(0x13)
    unprotect_crtc(program)
    for index in range(0x19):
        if index != 0x11:
            program.indexed(CRTC, index, fill)
    program.indexed(CRTC, 0x0C, start_high)
    program.indexed(CRTC, 0x0D, start_low)
    program.indexed(CRTC, 0x13, offset)
    program.simple("scan_out_frame")
    program.delay(100)
    program.simple("scan_out_frame")
    program.simple("power_off")
    return program


def monochrome_addressing():
    program = MachineProgram()
    program.video_mode(0x03)
    program.out8(0x3C2, 0x66)
    program.indexed(0x3B4, 0x11, 0x00)
    program.indexed(0x3B4, 0x01, 0xFF)
    program.read(0x3BA)
    program.read(0x3BA)
    program.simple("scan_out_frame")
    return program


def machine_seeds():
    seeds = [unchained_mode(*mode) for mode in UNCHAINED_MODES]
    seeds += [text_mode(), planar_16_colour(), monochrome_addressing()]
    seeds += [crtc_extremes(0x00, 0xFF, 0xF0, 0x00), crtc_extremes(0xFF, 0xFF, 0xFF, 0xFF),
              crtc_extremes(0x80, 0x7F, 0x00, 0x01)]
    return [seed.data() for seed in seeds]


# mode, width, height, pages: every mode's defaults, and the edges of the checks.
MODE_REQUESTS = [
    (0, 320, 200, 4), (1, 320, 400, 2), (2, 360, 200, 3), (3, 360, 400, 1),
    (4, 320, 240, 3), (5, 320, 480, 1), (6, 360, 240, 3), (7, 360, 480, 1),
    (8, 320, 200, 1), (0, 327, 200, 4), (0, 319, 200, 1), (0, 1303, 200, 1), (0, 1304, 200, 1),
    (0, 320, 204, 4), (0, 320, 205, 4), (0, 328, 200, 4), (0, 1024, 256, 1), (0, 320, 200, 0),
    (0, 320, 200, 5), (5, 540, 480, 1), (5, 548, 480, 1), (0xFFFF, 0xFFFF, 0xFFFF, 0xFF),
    (0, 320, 816, 1), (0, 320, 817, 1), (1, 320, 816, 1), (2, 360, 728, 1), (2, 360, 729, 1),
    (4, 320, 818, 1), (4, 320, 819, 1), (5, 320, 818, 1), (6, 360, 728, 1), (7, 360, 728, 1),
    (1, 648, 400, 1), (1, 656, 400, 1), (3, 648, 400, 1), (4, 1088, 240, 1), (4, 1096, 240, 1),
    (7, 544, 480, 1), (0, 320, 199, 1),
]


def mode_seeds():
    seeds = [struct.pack("<HHHB", *request) for request in MODE_REQUESTS]
    # The same defaults after an earlier mode 3 (the setup's first byte, from
    # the end, chooses whether and which) and some register traffic.
    seeds.append(struct.pack("<HHHB", 0, 320, 200, 4) + bytes([0x10, 0x20, 0x05, 0x11, 0x22, 0x04, 0x03, 0x01]))
    return seeds


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: seed_corpus.py CORPUS_ROOT")
    root = pathlib.Path(sys.argv[1])
    for target, seeds in (("fuzz_machine", machine_seeds()), ("fuzz_unchained_mode", mode_seeds())):
        folder = root / target
        folder.mkdir(parents=True, exist_ok=True)
        for seed in seeds:
            (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)


if __name__ == "__main__":
    main()
