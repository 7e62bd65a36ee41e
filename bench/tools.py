#!/usr/bin/python3
"""Measuring and reading helpers for the benchmark scripts (standard library only).

  tools.py rusage CMD...            run CMD; print its CPU time, wall time, peak RSS and
                                    the monotonic clock just before it started
  tools.py callgrind-total FILE     the instructions (Ir) a callgrind output file counted
  tools.py callgrind-calls FILE FN  how often functions whose name starts with FN were called
  tools.py pacing LOG SKIP_S        pacing figures of a COBALT_FRAME_LOG file
  tools.py latency LOG              key to first flash frame, from a COBALT_FRAME_LOG file
  tools.py startup LOG LAUNCH_NS    start-up to the first presented frame
  tools.py thread-times PID         CPU time so far of a running process's threads, in
                                    nanoseconds: those of Mesa's rasteriser (llvmpipe-N)
                                    apart from all the others, and its main thread alone
  tools.py presented LOG FROM TO     how many frames a COBALT_FRAME_LOG file shows presented
                                    between two readings of the monotonic clock (ns)
  tools.py driver-share PERF_DATA   the share of a perf recording (with call graphs) spent
                                    in Mesa's OpenGL driver and below it, in per cent
  tools.py now                      the monotonic clock in nanoseconds (as the log has it)
  tools.py press KEY                a key press through xdotool (XTEST) into the focused
                                    window; prints the monotonic clock just before and
                                    just after it, in nanoseconds
"""
import os
import statistics
import subprocess
import sys
import time

FRAME_PERIOD_MS = 800 * 449 / 25.175e3  # mode 0: 14.268 ms
REFRESH_HZ = 1000 / FRAME_PERIOD_MS     # 70.086 Hz


def rusage(command):
    start = time.monotonic()
    launch_ns = time.monotonic_ns()
    child = subprocess.Popen(command)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    print(f"cpu_s={usage.ru_utime + usage.ru_stime:.6f} wall_s={wall:.6f} "
          f"maxrss_kb={usage.ru_maxrss} status={code} launch_ns={launch_ns}")
    return 0 if code == 0 else 1


def callgrind_total(path):
    with open(path) as lines:
        for line in lines:
            if line.startswith("totals:") or line.startswith("summary:"):
                print(line.split()[1])
                return 0
    print(f"tools.py: no totals in {path}", file=sys.stderr)
    return 1


def callgrind_calls(path, prefix):
    """Sums the calls= counts of the call records whose target starts with prefix
    (an output file written with --compress-strings=no)."""
    total = 0
    target = None
    with open(path) as lines:
        for line in lines:
            if line.startswith("cfn="):
                target = line[4:].strip()
            elif line.startswith("calls=") and target is not None:
                if target.startswith(prefix):
                    total += int(line[6:].split()[0])
                target = None
    print(total)
    return 0


def read_log(path):
    events = []
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if not fields:
                continue
            values = dict(field.split("=", 1) for field in fields[1:])
            events.append((fields[0], values))
    return events


def pacing(path, skip_s):
    """Rate, lost frames and interval spread of the scanned-out and presented frames,
    leaving out the first skip_s seconds (start-up)."""
    events = read_log(path)
    report = {}
    for kind in ("scan", "present"):
        frames = [(int(v["frame"]), int(v["host_ns"])) for k, v in events if k == kind]
        if len(frames) < 3:
            print(f"tools.py: too few {kind} lines in {path}", file=sys.stderr)
            return 1
        first_ns = frames[0][1] + int(skip_s * 1e9)
        frames = [f for f in frames if f[1] >= first_ns]
        numbers = [n for n, _ in frames]
        times = [t for _, t in frames]
        span_s = (times[-1] - times[0]) / 1e9
        rate = (numbers[-1] - numbers[0]) / span_s
        lost = sum(b - a - 1 for a, b in zip(numbers, numbers[1:]) if b - a > 1)
        intervals = [(b - a) / 1e6 for a, b in zip(times, times[1:])]
        within = sum(abs(i - FRAME_PERIOD_MS) <= 2.0 for i in intervals) / len(intervals)
        report[kind] = (rate, lost, within, intervals, span_s, len(frames))
    for kind, (rate, lost, within, intervals, span_s, count) in report.items():
        error = (rate / REFRESH_HZ - 1) * 100
        print(f"{kind}: frames={count} span_s={span_s:.1f} rate_hz={rate:.4f} rate_error_pct={error:+.4f} "
              f"lost={lost} within_2ms_pct={within * 100:.2f} "
              f"interval_ms_median={statistics.median(intervals):.3f} "
              f"p1={quantile(intervals, 0.01):.3f} p99={quantile(intervals, 0.99):.3f} "
              f"max={max(intervals):.3f}")
    return 0


def quantile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]


def latency(path):
    """From the first key that reached the emulated keyboard to the first presented
    frame after it whose DAC entry 0 is no longer black (the flash)."""
    events = read_log(path)
    key_ns = None
    for kind, values in events:
        if kind == "key" and key_ns is None:
            key_ns = int(values["host_ns"])
        elif kind == "present" and key_ns is not None and values["colour0"] != "000000":
            print(f"key_to_flash_ms={(int(values['host_ns']) - key_ns) / 1e6:.3f} frame={values['frame']}")
            return 0
    print(f"tools.py: no key and flash in {path}", file=sys.stderr)
    return 1


def startup(path, launch_ns):
    for kind, values in read_log(path):
        if kind == "present":
            print(f"startup_ms={(int(values['host_ns']) - launch_ns) / 1e6:.3f}")
            return 0
    print(f"tools.py: no presented frame in {path}", file=sys.stderr)
    return 1


def thread_times(pid):
    """Each thread's time on a processor (the first field of its schedstat, in
    nanoseconds, finer than the clock ticks of stat), summed as the program's own
    threads and the OpenGL driver's rasteriser threads."""
    own = rasteriser = main_thread = 0
    tasks = f"/proc/{pid}/task"
    for tid in os.listdir(tasks):
        try:
            with open(f"{tasks}/{tid}/comm") as comm, open(f"{tasks}/{tid}/schedstat") as schedstat:
                name = comm.read().strip()
                runtime = int(schedstat.read().split()[0])
        except FileNotFoundError:  # the thread ended meanwhile
            continue
        if name.startswith("llvmpipe-"):
            rasteriser += runtime
        else:
            own += runtime
        if tid == str(pid):
            main_thread = runtime
    print(f"own_ns={own} rasteriser_ns={rasteriser} main_ns={main_thread}")
    return 0


def presented(path, from_ns, to_ns):
    count = sum(1 for kind, values in read_log(path)
                if kind == "present" and from_ns <= int(values["host_ns"]) < to_ns)
    print(count)
    return 0


def driver_share(perf_data):
    """Mesa's driver is swrast_dri.so (other releases: *_dri.so or libgallium*.so);
    its children share counts what the kernel does on its behalf too."""
    report = subprocess.run(["perf", "report", "-i", perf_data, "--children", "--sort", "dso", "-g", "none",
                             "--stdio"], check=True, capture_output=True, text=True).stdout
    for line in report.splitlines():
        fields = line.split()
        if len(fields) >= 3 and fields[0].endswith("%") and (
                fields[2].endswith("_dri.so") or fields[2].startswith("libgallium")):
            print(fields[0].rstrip("%"))
            return 0
    print("0")
    return 0


def press(key):
    before = time.monotonic_ns()
    subprocess.run(["xdotool", "key", "--delay", "0", key], check=True)
    after = time.monotonic_ns()
    print(before, after)
    return 0


def main(arguments):
    if not arguments:
        print(__doc__, file=sys.stderr)
        return 2
    command, rest = arguments[0], arguments[1:]
    if command == "rusage":
        return rusage(rest)
    if command == "callgrind-total":
        return callgrind_total(rest[0])
    if command == "callgrind-calls":
        return callgrind_calls(rest[0], rest[1])
    if command == "pacing":
        return pacing(rest[0], float(rest[1]))
    if command == "latency":
        return latency(rest[0])
    if command == "startup":
        return startup(rest[0], int(rest[1]))
    if command == "press":
        return press(rest[0])
    if command == "thread-times":
        return thread_times(int(rest[0]))
    if command == "presented":
        return presented(rest[0], int(rest[1]), int(rest[2]))
    if command == "driver-share":
        return driver_share(rest[0])
    if command == "now":
        print(time.monotonic_ns())
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
