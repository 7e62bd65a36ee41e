"""Headless Chromium driven through chromedriver, for the web page's tests.

A missing or broken browser fails the test where the test command has
installed it, in CI (CI=true) and under scripts/test (COBALT_REQUIRE_TEST_TOOLS=1),
and skips it, saying why, elsewhere (exit status 77, which CTest reports as
skipped): the rule of tests/support/required_tools.h.
"""
import base64
import contextlib
import functools
import http.server
import os
import sys
import threading
import time
from pathlib import Path

SKIP = 77
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
BROWSER_PACKAGES = "chromium chromium-driver python3-selenium"


def tools_required():
    return os.environ.get("CI") == "true" or os.environ.get("COBALT_REQUIRE_TEST_TOOLS") == "1"


def unavailable(reason):
    """Ends the test: a failure in CI and under scripts/test, a skip elsewhere."""
    where = "CI or scripts/test" if tools_required() else "outside CI, skipping"
    print(f"web test: {reason} ({where}; the packages are {BROWSER_PACKAGES})", file=sys.stderr)
    sys.exit(1 if tools_required() else SKIP)


# A phone held upright: its CSS size, three device pixels to a CSS pixel, touch.
PHONE = {"width": 390, "height": 844, "scale": 3, "phone": True}


def start_browser(width=1280, height=720, scale=1, phone=False, screen_scale=None, gpu=False):
    """A headless Chromium showing `width` x `height` CSS pixels. `scale` and
    `phone` emulate a device as the developer tools' device mode does;
    `screen_scale` is a screen of that many device pixels to a CSS pixel
    instead; `gpu` leaves the browser its GPU process's own choice (software
    GL where there is no GPU) rather than drawing on the processor."""
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        unavailable("selenium is not installed")
    for program in (CHROMIUM, CHROMEDRIVER):
        if not os.access(program, os.X_OK):
            unavailable(f"{program} is missing")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    # As root in a container: no sandbox, and no reliance on a small /dev/shm.
    arguments = ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage", f"--window-size={width},{height}"]
    if not gpu:
        arguments.append("--disable-gpu")
    if screen_scale:
        arguments.append(f"--force-device-scale-factor={screen_scale}")
    for argument in arguments:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    try:
        driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    except Exception as error:  # selenium wraps every start-up failure differently
        unavailable(f"Chromium did not start: {str(error).splitlines()[0]}")
    # The page's own area, without the window's borders; a phone as the
    # developer tools' device mode emulates one.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 0 if screen_scale else scale,
                            "mobile": phone})
    if phone:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return driver


@contextlib.contextmanager
def browser(**arguments):
    driver = start_browser(**arguments)
    try:
        yield driver
    finally:
        driver.quit()


@contextlib.contextmanager
def served(folder):
    """Serves `folder` on 127.0.0.1 as scripts/web does; yields the address."""
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


def file_address(page_folder, query=""):
    address = (Path(page_folder).resolve() / "index.html").as_uri()
    return address + ("?" + query if query else "")


def settled(driver, script, condition, seconds):
    """Polls `script` (a JS expression) until `condition` holds for its value
    or `seconds` pass; returns the last value. For a state the page reaches
    over a transition or a few frames, which a loaded browser draws late."""
    deadline = time.monotonic() + seconds
    while True:
        value = driver.execute_script("return " + script)
        if condition(value) or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def wait_for(driver, script, seconds, what):
    """Polls `script` (a JS expression) until it is truthy; returns its value."""
    from selenium.webdriver.support.ui import WebDriverWait
    from selenium.common.exceptions import TimeoutException
    try:
        return WebDriverWait(driver, seconds, poll_frequency=0.05).until(
            lambda d: d.execute_script("return " + script))
    except TimeoutException:
        state = driver.execute_script("return document.body.dataset.state")
        message = driver.execute_script("return document.getElementById('message').textContent")
        raise AssertionError(f"timed out waiting for {what} (page state {state!r}, message {message!r})")


def console_problems(driver):
    """The console's warnings and errors since the last call."""
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] in ("WARNING", "SEVERE")]


def note_console_problems(driver, failures):
    """Adds the console's warnings and errors since the last call to failures."""
    problems = console_problems(driver)
    if problems:
        failures.append("console: " + "; ".join(problems))


def report(failures, passed):
    """Ends a test: the failures on stderr and status 1, or the line saying what passed."""
    if failures:
        print("\n".join(failures), file=sys.stderr)
        sys.exit(1)
    print(passed)


# Read through a copy, so that the page's canvases are never read back twice
# (which Chromium warns of); in slices, as one call takes so many arguments
# at most.
READ_CANVAS = """
const shown = document.getElementById(arguments[0]);
const canvas = document.createElement("canvas");
canvas.width = shown.width;
canvas.height = shown.height;
const context = canvas.getContext("2d");
context.drawImage(shown, 0, 0);
const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
let text = "";
for (let i = 0; i < rgba.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
}
return [canvas.width, canvas.height, btoa(text)];
"""


def canvas_rgb(driver, element_id):
    """The pixels of the canvas with that id: width, height and RGB bytes, row by row."""
    width, height, encoded = driver.execute_script(READ_CANVAS, element_id)
    rgba = bytearray(base64.b64decode(encoded))
    del rgba[3::4]
    return width, height, bytes(rgba)
