"""Measures Cobalt's page and js-dos's page in the same headless Chromium.
Run by bench/web_page.sh, which builds and installs what it needs."""
import argparse
import os
import statistics
import sys
import time
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser_session  # noqa: E402

# DOSBox as js-dos configures it, with the sound off and the program started.
DOSBOX_CONF = """[sdl]
autolock=false
[mixer]
nosound=true
[sblaster]
sbtype=none
[speaker]
pcspeaker=false
tandy=off
[gus]
gus=false
[cpu]
cycles=auto
[autoexec]
mount c .
c:
COBALT.EXE
"""

JSDOS_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>js-dos</title>
<link rel="stylesheet" href="js-dos/js-dos.css">
<script src="js-dos/js-dos.js"></script>
<style>html, body, #dos { margin: 0; width: 100%; height: 100%; background: #000; }</style>
</head><body><div id="dos"></div>
<script>
// The program's first frame: the first in which the DOS screen that DOSBox
// booted to has dimmed, which only the program's opening fade does.
window.bench = { firstFrameTime: null, programFrameTime: null, brightest: 0 };
function brightest(rgb) {
    let most = 0;
    for (let i = 0; i < rgb.length; i += 7) { if (rgb[i] > most) most = rgb[i]; }
    return most;
}
Dos(document.getElementById("dos"), {
    url: "cobalt.jsdos", pathPrefix: "js-dos/emulators/", autoStart: true, kiosk: true, noCloud: true,
    noNetworking: true, backend: "dosbox", renderBackend: "canvas", volume: 0,
    onEvent: (event, ci) => {
        if (event !== "ci-ready") return;
        ci.events().onFrame((rgb, rgba) => {
            const bench = window.bench;
            if (bench.firstFrameTime === null) bench.firstFrameTime = performance.now();
            if (bench.programFrameTime !== null) return;
            const most = brightest(rgb || rgba);
            if (bench.brightest > 0 && most < bench.brightest * 0.95) bench.programFrameTime = performance.now();
            bench.brightest = Math.max(bench.brightest, most);
        });
    },
});
</script></body></html>
"""

# What any page pays in this browser for a picture that changes entirely on
# every animation frame at the size Cobalt's page draws it (the 4:3 area in
# device pixels, shown one canvas pixel to a device pixel), whatever makes
# the picture: the floor under both pages' CPU figures.
FLOOR_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>floor</title>
<style>html, body { margin: 0; background: #000; }
#stage { height: 100vh; display: flex; align-items: center; justify-content: center; }
#screen { display: block; width: min(100%, calc(100vh * 4 / 3)); aspect-ratio: 4 / 3; }</style></head>
<body><div id="stage"><canvas id="screen"></canvas></div>
<script>
const screen = document.getElementById("screen");
const context = screen.getContext("2d", { alpha: false });
let picture = null;
let frame = 0;
new ResizeObserver((entries) => {
    const box = entries[0].devicePixelContentBoxSize[0];
    screen.width = box.inlineSize;
    screen.height = box.blockSize;
    picture = new ImageData(screen.width, screen.height);
}).observe(screen);
function paint() {
    requestAnimationFrame(paint);
    if (!picture) return;
    new Uint32Array(picture.data.buffer).fill(0xff000000 | (++frame & 0x3f) << 16);
    context.putImageData(picture, 0, 0);
}
requestAnimationFrame(paint);
</script></body></html>
"""

# The browsers measured: a screen of one and of two device pixels to a CSS
# pixel, each drawn on the processor (--disable-gpu, the goal's figure) and
# with the GPU process's own choice, which on a machine without a GPU is
# software GL.
SCREENS = [
    ("1x, --disable-gpu", {}),
    ("1x, GPU process", {"gpu": True}),
    ("2x, --disable-gpu", {"screen_scale": 2}),
    ("2x, GPU process", {"screen_scale": 2, "gpu": True}),
]

BYTES_LOADED = """
const entries = [performance.getEntriesByType("navigation")[0], ...performance.getEntriesByType("resource")];
return entries.map(e => [e.name, e.transferSize, e.decodedBodySize]);
"""


def prepare_jsdos_site(scratch, jsdos_dist, cobalt_exe):
    site = scratch / "jsdos-site"
    site.mkdir(parents=True, exist_ok=True)
    link = site / "js-dos"
    if not link.exists():
        link.symlink_to(Path(jsdos_dist).resolve())
    with zipfile.ZipFile(site / "cobalt.jsdos", "w", zipfile.ZIP_DEFLATED) as bundle:
        bundle.write(cobalt_exe, "COBALT.EXE")
        bundle.writestr(".jsdos/dosbox.conf", DOSBOX_CONF)
        bundle.writestr(".jsdos/jsdos.json", '{"version": "8"}')
    (site / "index.html").write_text(JSDOS_PAGE)
    (site / "floor.html").write_text(FLOOR_PAGE)
    return site


def browser_processes(driver):
    """The pids of chromedriver's descendants: the browser's processes."""
    root = driver.service.process.pid
    parents = {}
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
                parents[int(entry.name)] = int(fields[1])
            except (OSError, IndexError):
                pass
    found, frontier = set(), {root}
    while frontier:
        children = {pid for pid, parent in parents.items() if parent in frontier} - found
        found |= children
        frontier = children
    return found


def cpu_ticks(pids):
    total = 0
    for pid in pids:
        try:
            fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (OSError, IndexError):
            pass
    return total


def cpu_share(driver, seconds):
    """Share of one core the browser's processes took per second."""
    pids = browser_processes(driver)
    start_ticks, start = cpu_ticks(pids), time.monotonic()
    time.sleep(seconds)
    ticks, elapsed = cpu_ticks(pids | browser_processes(driver)) - start_ticks, time.monotonic() - start
    return ticks / os.sysconf("SC_CLK_TCK") / elapsed


def page_bytes(driver):
    entries = driver.execute_script(BYTES_LOADED)
    return sum(transfer or decoded for _, transfer, decoded in entries), entries


def measure_cobalt(address, seconds, screen):
    with browser_session.browser(**screen) as driver:
        driver.get(address)
        browser_session.wait_for(driver, "window.cobaltPage && cobaltPage.log.firstPresentTime", 30, "the first frame")
        start_up = driver.execute_script("return cobaltPage.log.firstPresentTime")
        # The two fades and the mode change take about 4.5 s.
        browser_session.wait_for(driver, "cobaltPage.log.frames.length && "
                                 "cobaltPage.log.frames[cobaltPage.log.frames.length - 1][0] > 350", 30, "the animation")
        first = driver.execute_script("return cobaltPage.log.frames[cobaltPage.log.frames.length - 1]")
        cpu = cpu_share(driver, seconds)
        last = driver.execute_script("return cobaltPage.log.frames[cobaltPage.log.frames.length - 1]")
        numbers = driver.execute_script(f"return cobaltPage.log.frames.filter(f => f[0] >= {first[0]}).map(f => f[0])")
        gaps = sum(1 for a, b in zip(numbers, numbers[1:]) if b != a + 1)
        total, entries = page_bytes(driver)
        rate = (last[0] - first[0]) / ((last[1] - first[1]) / 1000)
        return {"bytes": total, "entries": entries, "start_up_ms": start_up, "cpu": cpu, "rate": rate,
                "gaps": gaps, "problems": browser_session.console_problems(driver)}


def measure_jsdos(address, seconds, screen):
    with browser_session.browser(**screen) as driver:
        driver.get(address)
        browser_session.wait_for(driver, "window.bench && window.bench.programFrameTime", 60,
                                 "the program's first frame in js-dos")
        start_up = driver.execute_script("return window.bench.programFrameTime")
        # The program's two fades and its mode change, as for Cobalt's page.
        time.sleep(5)
        cpu = cpu_share(driver, seconds)
        total, entries = page_bytes(driver)
        return {"bytes": total, "entries": entries, "start_up_ms": start_up, "cpu": cpu}


def measure_floor(address, seconds, screen):
    with browser_session.browser(**screen) as driver:
        driver.get(address + "floor.html")
        time.sleep(1)
        return {"cpu": cpu_share(driver, seconds)}


def main():
    parser = argparse.ArgumentParser()
    for option in ("--page", "--cobalt-exe", "--jsdos", "--scratch"):
        parser.add_argument(option, required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=30)
    options = parser.parse_args()
    site = prepare_jsdos_site(Path(options.scratch), options.jsdos, options.cobalt_exe)
    runs = {name: ([], [], []) for name, _ in SCREENS}
    with browser_session.served(options.page) as cobalt_address, browser_session.served(site) as jsdos_address:
        for run in range(options.runs):
            # The pages of one screen one after the other, so that the
            # machine's load is alike for the figures of a ratio.
            for name, screen in SCREENS:
                cobalt_runs, jsdos_runs, floor_runs = runs[name]
                cobalt_runs.append(measure_cobalt(cobalt_address, options.seconds, screen))
                jsdos_runs.append(measure_jsdos(jsdos_address, options.seconds, screen))
                floor_runs.append(measure_floor(jsdos_address, options.seconds, screen))
                c, j = cobalt_runs[-1], jsdos_runs[-1]
                print(f"run {run + 1}, {name}: Cobalt {c['bytes']} B, {c['start_up_ms']:.0f} ms, "
                      f"{c['cpu'] * 100:.1f} %, {c['rate']:.3f} Hz, {c['gaps']} gaps; js-dos {j['bytes']} B, "
                      f"{j['start_up_ms']:.0f} ms, {j['cpu'] * 100:.1f} %; the floor {floor_runs[-1]['cpu'] * 100:.1f} %",
                      flush=True)

    def median(runs, key):
        return statistics.median(run[key] for run in runs)

    def ratio(cobalt_runs, jsdos_runs, key):
        return statistics.median(c[key] / j[key] for c, j in zip(cobalt_runs, jsdos_runs))

    cobalt_runs, jsdos_runs, floor_runs = runs[SCREENS[0][0]]
    print()
    print(f"On a 1280x720 view, {SCREENS[0][0]}:")
    print("| figure | goal | Cobalt's page | js-dos 8 | ratio |")
    print("|---|---|---|---|---|")
    print(f"| bytes loaded | ≤ 1/10 | {median(cobalt_runs, 'bytes'):,.0f} | {median(jsdos_runs, 'bytes'):,.0f} | "
          f"1/{1 / ratio(cobalt_runs, jsdos_runs, 'bytes'):.1f} |")
    print(f"| start-up to the program's first frame (ms) | ≤ 1/5 | {median(cobalt_runs, 'start_up_ms'):.0f} | "
          f"{median(jsdos_runs, 'start_up_ms'):.0f} | 1/{1 / ratio(cobalt_runs, jsdos_runs, 'start_up_ms'):.1f} |")
    rates = [run["rate"] for run in cobalt_runs]
    print(f"| pacing over {options.seconds:.0f} s (Hz) | 70.086 ± 0.1 % | {statistics.median(rates):.3f} "
          f"(runs {min(rates):.3f}-{max(rates):.3f}), {sum(run['gaps'] for run in cobalt_runs)} frames lost | | |")
    print()
    print("CPU of the browser's processes per second of animation (% of a core; goal: Cobalt's page at most "
          "1/5 of js-dos's on the first line):")
    print("| screen | Cobalt's page | js-dos 8 | ratio | the floor: the whole picture changed every frame |")
    print("|---|---|---|---|---|")
    for name, _ in SCREENS:
        cobalt_runs, jsdos_runs, floor_runs = runs[name]
        print(f"| {name} | {median(cobalt_runs, 'cpu') * 100:.1f} | {median(jsdos_runs, 'cpu') * 100:.1f} | "
              f"1/{1 / ratio(cobalt_runs, jsdos_runs, 'cpu'):.1f} | {median(floor_runs, 'cpu') * 100:.1f} |")
    cobalt_runs, jsdos_runs, _ = runs[SCREENS[0][0]]
    print()
    print("Cobalt's page by file:")
    for name, transfer, decoded in cobalt_runs[-1]["entries"]:
        print(f"  {name.rsplit('/', 1)[-1] or 'index.html'}: {transfer or decoded:,} B")
    print("js-dos's page by file:")
    for name, transfer, decoded in jsdos_runs[-1]["entries"]:
        print(f"  {name.rsplit('/', 1)[-1] or 'index.html'}: {transfer or decoded:,} B")
    problems = [p for name, _ in SCREENS for run in runs[name][0] for p in run["problems"]]
    if problems:
        print("Cobalt's console: " + "; ".join(problems))


if __name__ == "__main__":
    main()
