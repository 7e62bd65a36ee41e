"""The inspector's panel on the page: hidden while the show plays, opened by
Ctrl+F12, it shows the stopped frame's page on display pixel for pixel, and
a run with it open stops at the same pixels as one without.

usage: inspector_panel.py PAGE_FOLDER
"""
import base64
import sys

import browser_session

# A frame of the captions: unchained mode, a page shown and another painted.
STOP_FRAME = 461
QUERY = f"clock=virtual&key-at=2300&until={STOP_FRAME}"

READ_CANVAS = """
const canvas = document.getElementById(arguments[0]);
const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
let text = "";
for (let i = 0; i < rgba.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
}
return [canvas.width, canvas.height, btoa(text)];
"""

CONTROL_HIDDEN = """
const control = document.getElementById("inspect-toggle");
return document.getElementById("inspector").hidden && getComputedStyle(control).opacity === "0";
"""


def read_rgb(driver, canvas):
    width, height, encoded = driver.execute_script(READ_CANVAS, canvas)
    rgba = bytearray(base64.b64decode(encoded))
    del rgba[3::4]
    return width, height, bytes(rgba)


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


def stopped_frame(driver, page_folder, open_panel):
    driver.get(browser_session.file_address(page_folder, QUERY))
    if open_panel:
        if not driver.execute_script(CONTROL_HIDDEN):
            raise AssertionError("the inspector or its control is on screen before it was asked for")
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(driver).key_down(Keys.CONTROL).send_keys(Keys.F12).key_up(Keys.CONTROL).perform()
    browser_session.wait_for(driver, f"window.cobaltPage && cobaltPage.log.stoppedAt === {STOP_FRAME}", 60,
                             f"frame {STOP_FRAME}")
    return read_rgb(driver, "screen")


def main():
    page_folder = sys.argv[1]
    failures = []
    with browser_session.browser() as driver:
        closed = stopped_frame(driver, page_folder, open_panel=False)
        opened = stopped_frame(driver, page_folder, open_panel=True)
        if opened != closed:
            failures.append(f"frame {STOP_FRAME} with the panel open differs from the one without")
        shown = driver.execute_script("return document.getElementById('inspector').offsetHeight > 0 && "
                                      "cobaltPage.log.inspectorViews > 0")
        view_width, view_height, view = read_rgb(driver, "inspector-view")
        if not shown:
            failures.append("Ctrl+F12 did not show the inspector's panel with a view")
        elif (view_width, view_height) != (1280, 800):
            failures.append(f"the inspector's view is {view_width}x{view_height}, not 1280x800")
        else:
            width, height, frame = opened
            if find_picture(view, view_width, frame, width, height) is None:
                failures.append(f"the view shows no page equal to frame {STOP_FRAME}'s {width}x{height} pixels")
        problems = browser_session.console_problems(driver)
    if problems:
        failures.append("console: " + "; ".join(problems))
    if failures:
        print("\n".join(failures), file=sys.stderr)
        sys.exit(1)
    print(f"the panel shows frame {STOP_FRAME}'s page and leaves the frame unchanged")


if __name__ == "__main__":
    main()
