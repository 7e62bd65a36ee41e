"""On the virtual clock the page stops at frame K with exactly the pixels
that cobalt-capture writes for frame K of the same key schedule.

usage: frames_match_capture.py PAGE_FOLDER COBALT_CAPTURE SCRATCH_FOLDER
"""
import shutil
import subprocess
import sys
from pathlib import Path

import browser_session

KEY_FRAME = 2300
# One schedule, frames chosen from its log: the start screen fading, the
# black of the cleared unchained mode, the logo's first frame, the middle of
# each of the six caption phases (320 frames each from the logo on), the
# flash, and the end screen in text mode.
FRAMES = {
    "start screen": 60,
    "black": 200,
    "logo's first frame": 301,
    "caption a wiping in": 461,
    "caption a wiping out": 781,
    "caption b wiping in": 1101,
    "caption b wiping out": 1421,
    "caption c wiping in": 1741,
    "caption c wiping out": 2061,
    "mid-flash": 2304,
    "end screen": 2450,
}

def png_size(path):
    header = path.read_bytes()[16:24]
    return int.from_bytes(header[:4], "big"), int.from_bytes(header[4:], "big")


def capture_frames(capture, scratch):
    if scratch.exists():
        shutil.rmtree(scratch)
    frames = ",".join(str(number) for number in FRAMES.values())
    subprocess.run([capture, "--out", str(scratch), "--key-at", str(KEY_FRAME), "--frames", frames, "--quiet"],
                   check=True)


def expected_rgb(png):
    """The capture's indexed PNG as RGB bytes, decoded by ImageMagick."""
    return subprocess.run(["convert", str(png), "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout


def first_difference(expected, actual, width):
    for index in range(0, len(expected), 3):
        if expected[index:index + 3] != actual[index:index + 3]:
            pixel = index // 3
            return f"pixel ({pixel % width}, {pixel // width}) is {tuple(actual[index:index + 3])}, " \
                   f"cobalt-capture has {tuple(expected[index:index + 3])}"
    return None


def main():
    page_folder, capture, scratch = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    if shutil.which("convert") is None:
        sys.exit("web test: ImageMagick's convert is missing (the package imagemagick)")
    capture_frames(capture, scratch)
    failures = []
    with browser_session.browser() as driver:
        for name, number in FRAMES.items():
            query = f"clock=virtual&key-at={KEY_FRAME}&until={number}"
            driver.get(browser_session.file_address(page_folder, query))
            browser_session.wait_for(driver, f"window.cobaltPage && cobaltPage.log.stoppedAt === {number}", 60,
                                     f"frame {number}")
            width, height, actual = browser_session.canvas_rgb(driver, "screen")
            png = scratch / f"frame-{number:06d}.png"
            if (width, height) != png_size(png):
                failures.append(f"{name} (frame {number}): canvas {width}x{height}, capture {png_size(png)}")
                continue
            difference = first_difference(expected_rgb(png), actual, width)
            if difference:
                failures.append(f"{name} (frame {number}): {difference}")
        browser_session.note_console_problems(driver, failures)
    browser_session.report(failures, f"{len(FRAMES)} frames equal cobalt-capture's")


if __name__ == "__main__":
    main()
