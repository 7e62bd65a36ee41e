"""Addresses the page cannot follow show one line and start no show; a
browser without WebAssembly shows one line instead of a blank page.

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
    ("speed=2", ['"speed"']),
    ("key-at=500", ["clock=virtual"]),
    ("clock=virtual&until=5&until=6", ["until", "twice"]),
    # Found out only when the run gets there: the show ends at frame 1450.
    ("clock=virtual&key-at=1000&until=99999", ["until=99999", "end"]),
]

SHOWN_LINE = """
const message = document.getElementById("message");
return [document.body.dataset.state, message.hidden ? null : message.textContent,
        document.getElementById("stage").hidden, window.cobaltPage ? cobaltPage.log.frames.length : -1];
"""


def check_line(driver, what, words, failures):
    browser_session.wait_for(driver, "document.body.dataset.state === 'error'", 30, f"the line for {what}")
    state, line, stage_hidden, frames_shown = driver.execute_script(SHOWN_LINE)
    if line is None or "\n" in line or not all(word in line for word in words):
        failures.append(f"{what}: the page shows {line!r}, which should hold {words} on one line")
    if not stage_hidden or frames_shown > 0:
        failures.append(f"{what}: the show is on the page as well ({frames_shown} frames shown)")


def main():
    page_folder = sys.argv[1]
    failures = []
    with browser_session.browser() as driver:
        for query, words in BAD_QUERIES:
            driver.get(browser_session.file_address(page_folder, query))
            check_line(driver, query, words, failures)
        # A good address after them plays as ever.
        driver.get(browser_session.file_address(page_folder, "clock=virtual&until=400"))
        browser_session.wait_for(driver, "window.cobaltPage && cobaltPage.log.stoppedAt === 400", 30, "frame 400")
        browser_session.note_console_problems(driver, failures)
    with browser_session.browser() as driver:
        # As in a browser that has no WebAssembly: the global is not there.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        driver.get(browser_session.file_address(page_folder))
        check_line(driver, "a browser without WebAssembly", ["WebAssembly"], failures)
    browser_session.report(failures, f"{len(BAD_QUERIES)} bad addresses and a browser without WebAssembly each show their line")


if __name__ == "__main__":
    main()
