"""What a reader meets around the picture, at 1280x720 and on a phone
(390x844 CSS pixels, three device pixels to one, touch, as the developer
tools' device mode emulates it):
- the canvas has one pixel per device pixel, and the text mode's end screen
  is as sharp as the frame allows: every device pixel that lies wholly
  inside one of the frame's pixels shows that pixel's colour;
- the end screen keeps the picture where the show had it, with no scroll
  bar; the scrolling keys scroll down to its text instead of playing the
  show again, and so does a key's auto-repeat; a new key press plays it;
- in that text the cells' colours meet from row to row, as on the screen,
  with no dark line between the rows of the block letters;
- Tab moves the focus to the inspector's control instead of reaching the
  show;
- on the phone a tap on the letterbox is a key, and the inspector's control
  stays off the picture, closed and open.

usage: screen_layout.py PAGE_FOLDER
"""
import sys
import time

import browser_session

# The stopped run's last frame is the end screen, pixel for pixel as
# cobalt-capture writes it.
END_SCREEN_QUERY = "clock=virtual"
# Of the device pixels that lie wholly inside one frame pixel, the share
# allowed another colour: the cursor's cell, which blinks.
CURSOR_SHARE = 0.002

CANVAS_BOX = """
const screen = document.getElementById("screen");
const box = screen.getBoundingClientRect();
return [box.x, box.y, box.width, box.height, screen.width, screen.height, devicePixelRatio];
"""


def key(driver, code, key_name, virtual_key, repeat=False):
    """A key pressed and let go through the browser's input, as a keyboard
    gives it; `repeat` is the keyboard's auto-repeat of a held key."""
    event = {"code": code, "key": key_name, "windowsVirtualKeyCode": virtual_key, "autoRepeat": repeat}
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "rawKeyDown", **event})
    if not repeat:
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", **event})


def end_screen_frame(driver, page_folder):
    driver.get(browser_session.file_address(page_folder, END_SCREEN_QUERY))
    browser_session.wait_for(driver, "window.cobaltPage && cobaltPage.log.stoppedAt", 60, "the end screen's frame")
    return browser_session.canvas_rgb(driver, "screen")


def check_sharp(frame, canvas, where, failures):
    """Every canvas pixel whose footprint lies inside one frame pixel shows
    that frame pixel's colour (a box of the frame per device pixel, worked
    out here in whole numbers)."""
    width, height, pixels = frame
    canvas_width, canvas_height, shown = canvas

    def inside(out_index, out_size, frame_size):
        first = out_index * frame_size // out_size
        last = ((out_index + 1) * frame_size - 1) // out_size
        return first if first == last else None

    columns = [inside(x, canvas_width, width) for x in range(canvas_width)]
    rows = [inside(y, canvas_height, height) for y in range(canvas_height)]
    checked = wrong = 0
    for y, row in enumerate(rows):
        if row is None:
            continue
        line = shown[y * canvas_width * 3:(y + 1) * canvas_width * 3]
        source = pixels[row * width * 3:(row + 1) * width * 3]
        for x, column in enumerate(columns):
            if column is None:
                continue
            checked += 1
            if line[x * 3:x * 3 + 3] != source[column * 3:column * 3 + 3]:
                wrong += 1
    if checked == 0 or wrong > checked * CURSOR_SHARE:
        failures.append(f"{where}: {wrong} of {checked} device pixels inside one frame pixel show another colour "
                        f"(the {width}x{height} frame smoothed on the way to {canvas_width}x{canvas_height})")


def check_device_pixels(driver, where, failures):
    x, y, width, height, pixels_wide, pixels_high, scale = driver.execute_script(CANVAS_BOX)
    if abs(pixels_wide - width * scale) > 1 or abs(pixels_high - height * scale) > 1:
        failures.append(f"{where}: the canvas has {pixels_wide}x{pixels_high} pixels for {width * scale:.1f}x"
                        f"{height * scale:.1f} device pixels")
    return [x, y, width, height]


def play_to_end_screen(driver):
    browser_session.wait_for(driver, "window.cobaltPage && cobaltPage.log.presented > 0", 30, "the show")
    key(driver, "Space", " ", 32)
    browser_session.wait_for(driver, "document.body.dataset.state === 'ended'", 20, "the end screen")


def check_end_screen(driver, where, playing_box, failures):
    ended_box = driver.execute_script(CANVAS_BOX)[:4]
    if ended_box != playing_box:
        failures.append(f"{where}: the end screen moved the picture from {playing_box} to {ended_box}")
    if driver.execute_script("return document.documentElement.clientWidth !== innerWidth"):
        failures.append(f"{where}: the end screen shows a scroll bar")
    # A key held from the show repeats: it neither plays the show again nor
    # scrolls; the scrolling keys scroll to the text.
    key(driver, "KeyA", "a", 65, repeat=True)
    time.sleep(0.5)
    if driver.execute_script("return document.body.dataset.state") != "ended":
        failures.append(f"{where}: a key's auto-repeat played the show again")
        return
    key(driver, "PageDown", "PageDown", 34)
    key(driver, "ArrowDown", "ArrowDown", 40)
    state, scrolled, text_top, height = browser_session.settled(
        driver, "[document.body.dataset.state, scrollY, "
                "document.getElementById('end-text').getBoundingClientRect().top, innerHeight]",
        lambda value: value[0] != "ended" or (value[1] > 0 and value[2] < value[3]), 3)
    if state != "ended":
        failures.append(f"{where}: a scrolling key played the show again")
    elif scrolled <= 0 or text_top >= height:
        failures.append(f"{where}: PageDown and the down arrow did not scroll to the end screen's text "
                        f"(scrolled {scrolled}, the text at {text_top})")
    check_text_rows_meet(driver, where, failures)
    key(driver, "KeyA", "a", 65)
    browser_session.wait_for(driver, "document.body.dataset.state === 'playing'", 5,
                             f"{where}: a new key press to play the show again")


# The rows of the end screen's text: how far apart they stand, and how
# tall a cell's colour is painted (an inline box's background covers its
# font's height, not the line's).
TEXT_ROWS = """
const spans = [...document.getElementById('end-text').querySelectorAll('span')];
const tops = [...new Set(spans.map(span => span.getBoundingClientRect().top))].sort((a, b) => a - b);
const pitches = tops.slice(1).map((top, index) => top - tops[index]);
return [Math.max(...pitches), Math.min(...spans.map(span => span.getBoundingClientRect().height))];
"""
# A gap of under half a CSS pixel blends into the row's edge.
LARGEST_ROW_GAP = 0.5


def check_text_rows_meet(driver, where, failures):
    pitch, painted = driver.execute_script(TEXT_ROWS)
    if pitch - painted > LARGEST_ROW_GAP:
        failures.append(f"{where}: the end screen's text leaves {pitch - painted:.2f} CSS px unpainted between its "
                        f"rows ({painted:.2f} px of colour every {pitch:.2f} px)")


def check_tab(driver, failures):
    keys_before = driver.execute_script("return cobaltPage.log.keys.length")
    key(driver, "Tab", "Tab", 9)
    focused, opacity = browser_session.settled(
        driver, "[document.activeElement.id, getComputedStyle(document.getElementById('inspect-toggle')).opacity]",
        lambda value: value == ["inspect-toggle", "1"], 3)
    if driver.execute_script("return cobaltPage.log.keys.length") != keys_before:
        failures.append("Tab reached the show")
    if focused != "inspect-toggle" or opacity != "1":
        failures.append(f"Tab left the focus on {focused or 'the page'!r} with the control at opacity {opacity}")


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def check_phone_control_and_tap(driver, picture, failures):
    x, y, width, height = picture
    keys_before = driver.execute_script("return cobaltPage.log.keys.length")
    # The letterbox beneath the picture.
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart",
                                                        "touchPoints": [{"x": x + width / 2, "y": y + height + 40}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    browser_session.wait_for(driver, f"cobaltPage.log.keys.length > {keys_before}", 3, "a tap on the letterbox as a key")
    control = driver.execute_script("const b = document.getElementById('inspect-toggle').getBoundingClientRect(); "
                                    "return [b.x, b.y, b.width, b.height]")
    if overlaps(control, picture):
        failures.append(f"phone: the inspector's control {control} covers the picture {picture}")
    driver.execute_script("document.getElementById('inspect-toggle').click()")
    browser_session.wait_for(driver, "cobaltPage.log.inspectorViews > 0", 10, "the inspector's view")
    picture = driver.execute_script(CANVAS_BOX)[:4]
    control = driver.execute_script("const b = document.getElementById('inspect-toggle').getBoundingClientRect(); "
                                    "return [b.x, b.y, b.width, b.height]")
    if overlaps(control, picture):
        failures.append(f"phone, inspecting: the inspector's control {control} covers the picture {picture}")


def main():
    page_folder = sys.argv[1]
    failures = []
    for where, screen in (("1280x720", {}), ("phone", browser_session.PHONE)):
        with browser_session.browser(**screen) as driver:
            frame = end_screen_frame(driver, page_folder)
            driver.get(browser_session.file_address(page_folder))
            browser_session.wait_for(driver, "window.cobaltPage && cobaltPage.log.presented > 0", 30, "the show")
            playing_box = check_device_pixels(driver, where, failures)
            if where == "phone":
                check_phone_control_and_tap(driver, playing_box, failures)
                driver.get(browser_session.file_address(page_folder))
            else:
                check_tab(driver, failures)
            play_to_end_screen(driver)
            time.sleep(0.5)
            check_sharp(frame, browser_session.canvas_rgb(driver, "screen"), f"{where}, the end screen", failures)
            check_end_screen(driver, where, playing_box, failures)
            browser_session.note_console_problems(driver, failures)
    browser_session.report(failures, "the picture is sharp and stays in place, the end screen scrolls to its text, "
                           "Tab moves the focus, and on the phone a tap anywhere is a key")


if __name__ == "__main__":
    main()
