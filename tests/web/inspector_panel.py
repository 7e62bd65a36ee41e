"""The inspector's panel on the page: hidden while the show plays; a run with
it open from the start (?inspect) stops at the same pixels as one without,
and its view shows that frame's page on display pixel for pixel; Ctrl+F12
over a stopped run opens it on that frame; and the pointer over a palette
entry redraws the view with that entry spelled out.

usage: inspector_panel.py PAGE_FOLDER
"""
import sys

import browser_session

# A frame of the captions: unchained mode, a page shown and another painted.
STOP_FRAME = 461
QUERY = f"clock=virtual&key-at=2300&until={STOP_FRAME}"
# The middle of DAC entry 53's swatch in the 1280x800 view (16 entries a row
# of 12-pixel cells from (372, 508)).
PALETTE_POINT = (372 + 5 * 12 + 6, 508 + 3 * 12 + 6)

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


def hover_palette(driver, before):
    """Whether the pointer over a palette entry redraws the view, changed."""
    from selenium.webdriver.common.action_chains import ActionChains
    canvas = driver.find_element("id", "inspector-view")
    views = driver.execute_script("return cobaltPage.log.inspectorViews")
    box = canvas.rect
    # Selenium's offsets count from the element's centre.
    x = int((PALETTE_POINT[0] / 1280 - 0.5) * box["width"])
    y = int((PALETTE_POINT[1] / 800 - 0.5) * box["height"])
    ActionChains(driver).move_to_element_with_offset(canvas, x, y).perform()
    browser_session.wait_for(driver, f"cobaltPage.log.inspectorViews > {views}", 10, "the view redrawn on hover")
    return browser_session.canvas_rgb(driver, "inspector-view")[2] != before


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
        if view is not None and not hover_palette(driver, view):
            failures.append("the pointer over a palette entry left the view as it was")
        browser_session.note_console_problems(driver, failures)
    browser_session.report(failures, f"the panel shows frame {STOP_FRAME}'s page and leaves the frame unchanged")


if __name__ == "__main__":
    main()
