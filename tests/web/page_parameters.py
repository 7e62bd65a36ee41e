"""Addresses the page cannot follow show one line, in the view, and no
show; parameters that are not the page's (a shared link's click id, a
campaign's tags) are left alone and the show plays; escaped values read as
the browser reads them; a browser without WebAssembly, or with JavaScript
off, shows its line instead of a black page.

usage: page_parameters.py PAGE_FOLDER
"""
import sys

import browser_session

# Each query, and words its line must hold.
BAD_QUERIES = [
    ("clock=virtual&key-at=abc", ["key-at", '"abc"']),
    ("clock=virtual&until=0", ["until", '"0"']),
    ("clock=virtual&key-at=12x", ["key-at", '"12x"']),
    ("clock=virtual&until=", ["until", '""']),
    ("clock=slow", ["clock", '"slow"']),
    ("clock=virtual&until=%3", ["until", '"%3"']),
    ("key-at=500", ["clock=virtual"]),
    ("clock=virtual&until=5&until=6", ["until", "twice"]),
    # Found out only when the run gets there: the show ends at frame 1450.
    ("clock=virtual&key-at=1000&until=99999", ["until=99999", "end"]),
]

# Links as they come back from being shared, each with the frame it stops at
# (None: the show plays on the real clock).
SHARED_LINKS = [
    ("fbclid=IwAR0xTq7_a-b&utm_source=news&utm_medium=social", None),
    ("utm_source=a%20b&clock=virtual&until=400&fbclid=x", 400),
    ("clock=%76irtual&until=%34%30%30&gclid=Cj0", 400),
]

# What a reader sees: the line's box inside the view, and no canvas.
SHOWN = """
const inView = (element) => {
    const box = element.getBoundingClientRect();
    return element.checkVisibility() && box.width > 0 && box.height > 0 && box.top >= 0 && box.left >= 0 &&
        box.bottom <= innerHeight && box.right <= innerWidth;
};
const line = document.querySelector(arguments[0]);
return [line && inView(line) ? line.textContent : null, document.getElementById("screen").checkVisibility(),
        window.cobaltPage ? cobaltPage.log.frames.length : -1];
"""


def check_line(driver, what, words, failures, line_selector="#message"):
    line, canvas_shown, frames_shown = driver.execute_script(SHOWN, line_selector)
    if line is None or "\n" in line or not all(word in line for word in words):
        failures.append(f"{what}: the view shows {line!r}, which should hold {words} on one line")
    if canvas_shown or frames_shown > 0:
        failures.append(f"{what}: the show is on the page as well ({frames_shown} frames shown)")


def check_shared_link(driver, page_folder, query, stop_frame, failures):
    driver.get(browser_session.file_address(page_folder, query))
    if stop_frame is None:
        browser_session.wait_for(driver, "window.cobaltPage && cobaltPage.log.presented > 10", 30,
                                 f"the show for {query}")
    else:
        browser_session.wait_for(driver, f"window.cobaltPage && cobaltPage.log.stoppedAt === {stop_frame}", 30,
                                 f"frame {stop_frame} for {query}")
    if not driver.execute_script("return document.getElementById('screen').checkVisibility() && "
                                 "document.getElementById('message').hidden"):
        failures.append(f"{query}: the show is not what the view shows")


def main():
    page_folder = sys.argv[1]
    failures = []
    with browser_session.browser() as driver:
        for query, words in BAD_QUERIES:
            driver.get(browser_session.file_address(page_folder, query))
            browser_session.wait_for(driver, "document.body.dataset.state === 'error'", 30, f"the line for {query}")
            check_line(driver, query, words, failures)
        for query, stop_frame in SHARED_LINKS:
            check_shared_link(driver, page_folder, query, stop_frame, failures)
        browser_session.note_console_problems(driver, failures)
    with browser_session.browser() as driver:
        # As in a browser that has no WebAssembly: the global is not there.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        driver.get(browser_session.file_address(page_folder))
        browser_session.wait_for(driver, "document.body.dataset.state === 'error'", 30, "the line for WebAssembly")
        check_line(driver, "a browser without WebAssembly", ["WebAssembly"], failures)
    with browser_session.browser() as driver:
        driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        driver.get(browser_session.file_address(page_folder))
        check_line(driver, "a browser without JavaScript", ["JavaScript"], failures, "noscript p")
    browser_session.report(failures, f"{len(BAD_QUERIES)} bad addresses, a browser without WebAssembly and one "
                           f"without JavaScript each show their line; {len(SHARED_LINKS)} shared links play")


if __name__ == "__main__":
    main()
