"""The inspector's panel on the page: hidden while the show plays; a run with
it open from the start (?inspect) stops at the same pixels as one without,
and its view shows that frame's page on display pixel for pixel; Ctrl+F12
over a stopped run opens it on that frame; the pointer over a palette entry,
or a finger on a phone, marks exactly that entry; on a phone the view's
parts come one at a time, large enough to read; and on the real clock the
open panel is redrawn about five times a second, not on every frame.

usage: inspector_panel.py PAGE_FOLDER
"""
import sys
import time

import browser_session

# A frame of the captions: unchained mode, a page shown and another painted.
STOP_FRAME = 461
QUERY = f"clock=virtual&key-at=2300&until={STOP_FRAME}"
# The palette in the 1280x800 view: 16 entries a row of 12-pixel cells from
# (372, 508). The pointer goes to the middle of entry 53's cell.
PALETTE_ORIGIN = (372, 508)
PALETTE_CELL = 12
PICKED_ENTRY = 53
PICKED_CELL = (PALETTE_ORIGIN[0] + PICKED_ENTRY % 16 * PALETTE_CELL, PALETTE_ORIGIN[1] + PICKED_ENTRY // 16 * PALETTE_CELL)
PALETTE_POINT = (PICKED_CELL[0] + PALETTE_CELL // 2, PICKED_CELL[1] + PALETTE_CELL // 2)
# The view's parts a phone shows one at a time, by the names of their
# buttons, and the smallest size (CSS pixels per view pixel) that keeps the
# view's 8x16 letters readable.
PARTS = ["pages", "planes", "DAC", "registers", "timeline"]
READABLE_SCALE = 0.75
# How often the open panel is redrawn on the real clock.
VIEWS_PER_SECOND = 5

CONTROL_HIDDEN = """
const control = document.getElementById("inspect-toggle");
return document.getElementById("inspector").hidden && getComputedStyle(control).opacity === "0";
"""


def find_picture(view, view_width, picture, width, height):
    """Where the picture lies in the view, found by its most varied row."""
    rows = [picture[y * width * 3:(y + 1) * width * 3] for y in range(height)]
    key = max(range(height), key=lambda y: len({rows[y][x:x + 3] for x in range(0, width * 3, 3)}))
    stride = view_width * 3
    for view_y in range(key, len(view) // stride - (height - key) + 1):
        line = view[view_y * stride:(view_y + 1) * stride]
        at = line.find(rows[key])
        while at >= 0:
            if at % 3 == 0:
                x, top = at // 3, view_y - key
                if all(view[(top + y) * stride + x * 3:(top + y) * stride + (x + width) * 3] == rows[y]
                       for y in range(height)):
                    return x, top
            at = line.find(rows[key], at + 1)
    return None


def stopped_frame(driver, page_folder, query):
    driver.get(browser_session.file_address(page_folder, query))
    browser_session.wait_for(driver, f"window.cobaltPage && cobaltPage.log.stoppedAt === {STOP_FRAME}", 60,
                             f"frame {STOP_FRAME}")
    return browser_session.canvas_rgb(driver, "screen")


def check_view(driver, frame, how, failures):
    """The panel is on screen with a 1280x800 view holding the frame's page;
    returns the view's pixels."""
    shown = driver.execute_script("return document.getElementById('inspector').offsetHeight > 0 && "
                                  "cobaltPage.log.inspectorViews > 0")
    view_width, view_height, view = browser_session.canvas_rgb(driver, "inspector-view")
    width, height, pixels = frame
    if not shown:
        failures.append(f"{how} did not show the inspector's panel with a view")
    elif (view_width, view_height) != (1280, 800):
        failures.append(f"{how}: the inspector's view is {view_width}x{view_height}, not 1280x800")
    elif find_picture(view, view_width, pixels, width, height) is None:
        failures.append(f"{how}: the view shows no page equal to frame {STOP_FRAME}'s {width}x{height} pixels")
    else:
        return view
    return None


def check_marked_entry(before, after, width, origin, how, failures):
    """Within the palette's grid, the pick changed the view only in the
    picked entry's cell (its outline); `origin` is where the canvas's
    pixel (0, 0) lies in the full view."""
    grid = [(x, y) for y in range(PALETTE_ORIGIN[1], PALETTE_ORIGIN[1] + 16 * PALETTE_CELL)
            for x in range(PALETTE_ORIGIN[0], PALETTE_ORIGIN[0] + 16 * PALETTE_CELL)]

    def pixel(picture, x, y):
        at = ((y - origin[1]) * width + (x - origin[0])) * 3
        return picture[at:at + 3]

    changed = [(x, y) for x, y in grid if pixel(before, x, y) != pixel(after, x, y)]
    cells = sorted({((y - PALETTE_ORIGIN[1]) // PALETTE_CELL) * 16 + (x - PALETTE_ORIGIN[0]) // PALETTE_CELL
                    for x, y in changed})
    if cells != [PICKED_ENTRY]:
        failures.append(f"{how}: pointing at DAC entry {PICKED_ENTRY} marked entries {cells}")


def point_at_palette(driver, point_from_view):
    """Moves the pointer (or taps) to the middle of the picked entry's cell;
    `point_from_view` gives the page's point for a point of the full view."""
    views = driver.execute_script("return cobaltPage.log.inspectorViews")
    x, y = point_from_view(*PALETTE_POINT)
    driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
    browser_session.wait_for(driver, f"cobaltPage.log.inspectorViews > {views}", 10, "the view redrawn for the pick")


def view_point(driver, origin, size):
    box = driver.execute_script("const b = document.getElementById('inspector-view').getBoundingClientRect(); "
                                "return [b.left, b.top, b.width, b.height]")
    return lambda x, y: (box[0] + (x - origin[0] + 0.5) * box[2] / size[0],
                         box[1] + (y - origin[1] + 0.5) * box[3] / size[1])


def check_pick(driver, before, how, failures):
    point_at_palette(driver, view_point(driver, (0, 0), (1280, 800)))
    after = browser_session.canvas_rgb(driver, "inspector-view")[2]
    check_marked_entry(before, after, 1280, (0, 0), how, failures)


def check_phone(page_folder, full_view, failures):
    """One part at a time, readable; a tap on the DAC's part marks the
    entry under the finger."""
    with browser_session.browser(**browser_session.PHONE) as driver:
        driver.get(browser_session.file_address(page_folder, QUERY + "&inspect"))
        browser_session.wait_for(driver, f"window.cobaltPage && cobaltPage.log.stoppedAt === {STOP_FRAME} && "
                                 "cobaltPage.log.inspectorViews > 0", 60, f"frame {STOP_FRAME} with the panel")
        for part in PARTS:
            driver.execute_script("[...document.querySelectorAll('#inspector-parts button')]"
                                  ".find(b => b.textContent === arguments[0]).click()", part)
            width, height, shown = driver.execute_script(
                "const view = document.getElementById('inspector-view'); "
                "return [view.width, view.height, view.getBoundingClientRect().width]")
            if width >= 1280 or shown / width < READABLE_SCALE:
                failures.append(f"phone: the {part} part is {width} view pixels wide shown in {shown:.0f} CSS pixels")
        driver.execute_script("[...document.querySelectorAll('#inspector-parts button')]"
                              ".find(b => b.textContent === 'DAC').click()")
        width, height, before = browser_session.canvas_rgb(driver, "inspector-view")
        origin = find_palette_origin(before, width, height, full_view)
        if origin is None:
            failures.append("phone: the DAC part shows no palette grid")
            return
        driver.execute_script("document.getElementById('inspector-view').scrollIntoView()")
        x, y = view_point(driver, origin, (width, height))(*PALETTE_POINT)
        views = driver.execute_script("return cobaltPage.log.inspectorViews")
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        browser_session.wait_for(driver, f"cobaltPage.log.inspectorViews > {views}", 10, "the view redrawn for the tap")
        after = browser_session.canvas_rgb(driver, "inspector-view")[2]
        check_marked_entry(before, after, width, origin, "phone, a tap", failures)
        browser_session.note_console_problems(driver, failures)


def find_palette_origin(picture, width, height, full_view):
    """Where the part's pixel (0, 0) lies in the full 1280x800 view: found
    by a row through the palette's first swatches, as the full view has it."""
    row = PALETTE_ORIGIN[1] + 1
    stride = 1280 * 3
    key = full_view[row * stride + PALETTE_ORIGIN[0] * 3:row * stride + (PALETTE_ORIGIN[0] + 16 * PALETTE_CELL) * 3]
    for y in range(height):
        line = picture[y * width * 3:(y + 1) * width * 3]
        at = line.find(key)
        if at >= 0 and at % 3 == 0:
            return (PALETTE_ORIGIN[0] - at // 3, row - y)
    return None


def check_real_clock(page_folder, failures):
    """The open panel on the real clock: about five views a second."""
    with browser_session.served(page_folder) as address, browser_session.browser() as driver:
        driver.get(address + "?inspect")
        latest = "cobaltPage.log.frames[cobaltPage.log.frames.length - 1]"
        browser_session.wait_for(driver, f"window.cobaltPage && cobaltPage.log.frames.length && {latest}[0] > 320", 30,
                                 "the animation with the panel open")
        first = driver.execute_script(f"return [{latest}, cobaltPage.log.inspectorViews]")
        time.sleep(3)
        last = driver.execute_script(f"return [{latest}, cobaltPage.log.inspectorViews]")
        seconds = (last[0][1] - first[0][1]) / 1000
        rate = (last[0][0] - first[0][0]) / seconds
        views = (last[1] - first[1]) / seconds
        # A refresh on every frame (70 views a second) is what slows the
        # show; the rate itself also falls on a machine loaded far beyond
        # its cores, so it is reported with the views rather than bounded.
        if not VIEWS_PER_SECOND / 2 <= views <= VIEWS_PER_SECOND * 1.5:
            failures.append(f"the open panel was redrawn {views:.1f} times a second, not about {VIEWS_PER_SECOND} "
                            f"(the show ran {rate:.1f} frames a second)")
        print(f"with the panel open: {views:.1f} views and {rate:.1f} frames a second")
        browser_session.note_console_problems(driver, failures)


def main():
    page_folder = sys.argv[1]
    failures = []
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    with browser_session.browser() as driver:
        closed = stopped_frame(driver, page_folder, QUERY)
        if not driver.execute_script(CONTROL_HIDDEN):
            failures.append("the inspector or its control is on screen before it was asked for")
        ActionChains(driver).key_down(Keys.CONTROL).send_keys(Keys.F12).key_up(Keys.CONTROL).perform()
        check_view(driver, closed, "Ctrl+F12 over the stopped run", failures)

        opened = stopped_frame(driver, page_folder, QUERY + "&inspect")
        if opened != closed:
            failures.append(f"frame {STOP_FRAME} with the panel open differs from the one without")
        view = check_view(driver, opened, "?inspect", failures)
        if view is not None:
            check_pick(driver, view, "the pointer", failures)
        browser_session.note_console_problems(driver, failures)
    if view is not None:
        check_phone(page_folder, view, failures)
    check_real_clock(page_folder, failures)
    browser_session.report(failures, f"the panel shows frame {STOP_FRAME}'s page and leaves the frame unchanged, "
                           "marks the entry pointed at, shows its parts on a phone, and is redrawn five times a second")


if __name__ == "__main__":
    main()
