"""The show on the real clock, served as scripts/web serves it: the animation
runs at about 70 frames a second of the page's clock and is not caught up
after a stall; it holds while its tab is hidden; served, the page loads the
program and its WebAssembly as two files, not the single file with it
embedded that file:// needs; the page has an icon; modifiers and browser
keys never reach the intro; a double click and Alt+Enter toggle full screen;
a key sent through the browser gives the flash within two frames; the fade
and the end screen follow, with the text of the art beneath the canvas; the
page presents no more pictures than the display shows (60 a second headless)
and, on the held end screen, only the cursor's blinks; a click on the end
screen plays the show again; and the console stays clean throughout.

usage: real_clock_show.py PAGE_FOLDER END_SCREEN_CELLS
"""
import sys
import time
from pathlib import Path

import browser_session

END_SCREEN_LINES = 23
COLUMNS = 80
FRAME_RATE = 70.086
# The page's timers and animation frames jitter; the rate is measured over
# a few seconds, which leaves it well inside this.
RATE_TOLERANCE = 0.1

LATEST_FRAME = "cobaltPage.log.frames[cobaltPage.log.frames.length - 1]"
FRAMES_AFTER_KEY = """cobaltPage.log.frames.filter(
    f => f[0] > cobaltPage.log.keys[cobaltPage.log.keys.length - 1].afterFrame).slice(0, 8)"""
# Headless Chromium's animation frames come 60 times a second.
DISPLAY_RATE = 60
# The adapter's cursor changes every 16 frames (on for 16, off for 16).
CURSOR_CHANGES_PER_SECOND = FRAME_RATE / 16


def art_lines(cells_file):
    """The end screen's first lines as text, decoded with Python's own
    code page 437 (the art holds no codes below 0x20)."""
    cells = Path(cells_file).read_bytes()
    characters = cells[0::2]
    return [characters[line * COLUMNS:(line + 1) * COLUMNS].decode("cp437") for line in range(END_SCREEN_LINES)]


def flash_frames(driver):
    """Frame numbers that came in after the last key press, with the red of
    palette entry 0 (black during the show, raised by the flash)."""
    return driver.execute_script("return " + FRAMES_AFTER_KEY)


def presented_per_second(driver, seconds):
    first = driver.execute_script("return [performance.now(), cobaltPage.log.presented]")
    time.sleep(seconds)
    last = driver.execute_script("return [performance.now(), cobaltPage.log.presented]")
    return (last[1] - first[1]) / ((last[0] - first[0]) / 1000)


def check_rate(driver, failures):
    first = driver.execute_script("return [" + LATEST_FRAME + ", cobaltPage.log.presented]")
    time.sleep(3)
    last = driver.execute_script("return [" + LATEST_FRAME + ", cobaltPage.log.presented]")
    seconds = (last[0][1] - first[0][1]) / 1000
    rate = (last[0][0] - first[0][0]) / seconds
    if abs(rate - FRAME_RATE) > FRAME_RATE * RATE_TOLERANCE:
        failures.append(f"{rate:.1f} frames a second of performance.now(), not about {FRAME_RATE}")
    presented = (last[1] - first[1]) / seconds
    if presented > DISPLAY_RATE * (1 + RATE_TOLERANCE) or presented < DISPLAY_RATE * (1 - 2 * RATE_TOLERANCE):
        failures.append(f"the page presented {presented:.1f} pictures a second for a {DISPLAY_RATE} Hz display")


def check_stall_is_not_caught_up(driver, failures):
    """The page's thread held for two seconds (as a suspended laptop or a
    throttled hidden tab holds it): the show goes on from where it was, at
    the usual rate, instead of running through the frames it missed."""
    before = driver.execute_script("""
        const start = performance.now();
        while (performance.now() - start < 2000) {}
        return """ + LATEST_FRAME)
    time.sleep(0.5)
    after = driver.execute_script("return " + LATEST_FRAME)
    # Two and a half seconds at 70 a second would be 175 frames.
    if after[0] - before[0] > 70:
        failures.append(f"after a 2 s stall the show ran {after[0] - before[0]} frames in 0.5 s")


def check_hidden_tab_holds(driver, failures):
    """Another tab in front for three seconds: the show's tab gets no
    animation frames, so the show waits; back in front it goes on from
    the frame it was at instead of racing through the ones it missed."""
    driver.execute_script("""
        window.visibilityTimes = [];
        document.addEventListener("visibilitychange",
            () => visibilityTimes.push([document.visibilityState, performance.now()]));""")
    show = driver.current_window_handle
    driver.switch_to.new_window("tab")
    time.sleep(3)
    driver.close()
    driver.switch_to.window(show)
    browser_session.wait_for(driver, "visibilityTimes.length === 2", 5, "the show's tab in front again")
    (went, hidden_at), (came, shown_at) = driver.execute_script("return visibilityTimes")
    if (went, came) != ("hidden", "visible"):
        failures.append(f"the show's tab went {went} and then {came}, not hidden and then visible")
        return
    browser_session.wait_for(driver, f"{LATEST_FRAME}[1] > {shown_at} + 500", 5, "frames after the tab came back")
    frames = driver.execute_script("return cobaltPage.log.frames.map(f => [f[0], f[1]])")
    # An animation frame already on its way when the tab went may still run.
    while_hidden = [number for number, at in frames if hidden_at + 100 < at < shown_at]
    before = [number for number, at in frames if at < shown_at][-1]
    back = [number for number, at in frames if shown_at < at <= shown_at + 500]
    if while_hidden:
        failures.append(f"the show ran frames {while_hidden[0]} to {while_hidden[-1]} in a hidden tab")
    # Back in front: on from the next frame, and some 35 in half a second.
    elif not back or back[0] - before > 10 or back[-1] - back[0] > 70:
        failures.append(f"the tab was hidden after frame {before}; back in front, the show went on from frame "
                        f"{back[0] if back else 'none'} to {back[-1] if back else 'none'} in half a second")


def check_keys_kept_from_intro(driver, failures):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    for name, key in (("Shift", Keys.SHIFT), ("Control", Keys.CONTROL), ("Alt", Keys.ALT), ("F2", Keys.F2)):
        ActionChains(driver).send_keys(key).perform()
        time.sleep(0.1)
        if driver.execute_script("return cobaltPage.log.keys.length") != 0:
            failures.append(f"{name} alone reached the intro")
            return
    ActionChains(driver).key_down(Keys.CONTROL).send_keys("k").key_up(Keys.CONTROL).perform()
    time.sleep(0.1)
    if driver.execute_script("return cobaltPage.log.keys.length") != 0:
        failures.append("Ctrl+K, a browser shortcut, reached the intro")


def check_full_screen_toggles(driver, failures):
    """A double click and Alt+Enter toggle full screen; neither is a key."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    full_screen = "document.fullscreenElement !== null"
    ActionChains(driver).double_click(driver.find_element("id", "screen")).perform()
    if not browser_session.settled(driver, full_screen, bool, 3):
        failures.append("a double click did not go to full screen")
    ActionChains(driver).key_down(Keys.ALT).send_keys(Keys.ENTER).key_up(Keys.ALT).perform()
    if browser_session.settled(driver, full_screen, lambda full: not full, 3):
        failures.append("Alt+Enter did not leave full screen")
    if driver.execute_script("return cobaltPage.log.keys.length") != 0:
        failures.append("toggling full screen typed a key")


def check_flash(driver, failures):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    ActionChains(driver).send_keys(Keys.SPACE).perform()
    browser_session.wait_for(driver, "cobaltPage.log.keys.length > 0", 5, "the key press")
    browser_session.wait_for(driver, f"({FRAMES_AFTER_KEY}).length === 8", 5, "eight frames after the key")
    frames = flash_frames(driver)
    raised = [number for number, _, red in frames if red > 0]
    key_frame = driver.execute_script("return cobaltPage.log.keys[0].afterFrame")
    if not raised or raised[0] > key_frame + 2:
        failures.append(f"the key came after frame {key_frame}; the flash shows in frames {raised or 'none'} of {frames}")


def check_fade(driver, failures):
    """After the flash's peak the screen dims to black step by step."""
    reds = driver.execute_script("""
        const key = cobaltPage.log.keys[cobaltPage.log.keys.length - 1];
        return cobaltPage.log.frames.filter(f => f[0] > key.afterFrame).map(f => f[2]);""")
    peak = reds.index(max(reds))
    fading = reds[peak:]
    steps = sum(1 for a, b in zip(fading, fading[1:]) if b < a)
    if max(reds) < 200 or 0 not in fading or steps < 10 or any(b > a for a, b in zip(fading, fading[1:])):
        failures.append(f"no fade from the flash to black: palette entry 0's red went {reds[:peak + 1][-3:]} "
                        f"then {fading[:40]}")


def check_end_screen(driver, cells_file, failures):
    browser_session.wait_for(driver, "document.body.dataset.state === 'ended'", 10, "the end screen")
    check_fade(driver, failures)
    text = driver.execute_script("return document.getElementById('end-text').textContent")
    lines = text.rstrip("\n").split("\n")
    expected = art_lines(cells_file)
    if lines != expected:
        wrong = next((i for i, (a, b) in enumerate(zip(lines, expected)) if a != b), min(len(lines), len(expected)))
        failures.append(f"end screen text has {len(lines)} lines; line {wrong + 1} differs from the art")
    if driver.execute_script("return document.getElementById('screen').hidden || "
                             "getComputedStyle(document.getElementById('stage')).display === 'none'"):
        failures.append("the canvas is not shown with the end screen")
    time.sleep(0.5)
    presented = presented_per_second(driver, 3)
    if abs(presented - CURSOR_CHANGES_PER_SECOND) > CURSOR_CHANGES_PER_SECOND * 0.4:
        failures.append(f"the held end screen presented {presented:.1f} pictures a second, not its cursor's "
                        f"{CURSOR_CHANGES_PER_SECOND:.1f} changes")


def check_restart_on_click(driver, failures):
    driver.find_element("id", "screen").click()
    browser_session.wait_for(driver, "document.body.dataset.state === 'playing'", 5, "the show to start again")
    if not driver.execute_script("return document.getElementById('end-text').hidden"):
        failures.append("the end screen's text stays after the show starts again")
    start = driver.execute_script("return " + LATEST_FRAME)
    browser_session.wait_for(driver, f"{LATEST_FRAME}[1] > {start[1]} && {LATEST_FRAME}[0] < 100", 5,
                             "frames of the new show")


def check_program_files(driver, failures):
    loaded = driver.execute_script(
        "return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname.split('/').pop())")
    for name in ("cobalt.js", "cobalt.wasm"):
        if name not in loaded:
            failures.append(f"served, the page did not load {name} (it loaded {loaded})")
    if "cobalt-file.js" in loaded:
        failures.append("served, the page loaded cobalt-file.js, the larger build that file:// needs")


def main():
    page_folder, cells_file = sys.argv[1], sys.argv[2]
    failures = []
    with browser_session.served(page_folder) as address, browser_session.browser() as driver:
        driver.get(address)
        # The logo shows at frame 301; the animation runs after it.
        browser_session.wait_for(driver, f"window.cobaltPage && {LATEST_FRAME} && {LATEST_FRAME}[0] > 320", 20,
                                 "the animation")
        check_program_files(driver, failures)
        check_rate(driver, failures)
        check_stall_is_not_caught_up(driver, failures)
        check_hidden_tab_holds(driver, failures)
        if not driver.execute_script("return document.querySelector('link[rel=icon]').href")\
                .startswith("data:image/png"):
            failures.append("the page has no icon drawn from the logo")
        check_keys_kept_from_intro(driver, failures)
        check_full_screen_toggles(driver, failures)
        check_flash(driver, failures)
        check_end_screen(driver, cells_file, failures)
        check_restart_on_click(driver, failures)
        browser_session.note_console_problems(driver, failures)
    browser_session.report(failures, "the show played on the real clock")


if __name__ == "__main__":
    main()
