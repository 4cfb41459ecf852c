#!/usr/bin/env python3
"""Runs Vornel's benchmarks and writes bench/results.md (also printed).

usage: run_bench.py <build dir> [<fuzzing build dir>]

Every figure is taken on SDL's dummy video driver (software renderer, 540 x 960) and on a
real X server: the one in DISPLAY, or else an Xvfb with the openbox window manager that
this script starts and stops. On X the fast drag comes through the X server (xdotool) and
the window is closed through the window manager (wmctrl). Audio goes to SDL's dummy
driver. Game and bare SDL runs alternate, so a busy machine slows both the same way. Each
figure is the median of its runs, with the smallest and largest beside it, beside its goal.
The saved-game fuzzing rate comes from the fuzzing build, when there is one.
"""
import glob
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import results_file

STARTUP_RUNS = 9
IDLE_RUNS = 3
IDLE_SECONDS = 20
CLEAR_RUNS = 3
DRAG_RUNS = 3
EXIT_RUNS = 5
FUZZ_RUNS = 3
FUZZ_SECONDS = 10
if os.environ.get("VORNEL_BENCH_QUICK"):
    # A look at whether every figure can be taken at all; its figures mean little.
    STARTUP_RUNS = IDLE_RUNS = CLEAR_RUNS = DRAG_RUNS = EXIT_RUNS = FUZZ_RUNS = 1
    IDLE_SECONDS = FUZZ_SECONDS = 3
PERIOD_MS = 1000.0 / 60


def base_env():
    e = dict(os.environ)
    # The benchmark programs sit in a subfolder of the build, away from its copy of the
    # pictures; they read the source tree's.
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    e.update(SDL_AUDIODRIVER="dummy", VORNEL_ASSET_DIR=os.path.normpath(assets))
    e.pop("SDL_VIDEODRIVER", None)
    return e


class Display:
    """Where the SDL programs run: 'dummy', or 'x11' on a display (started here if need be)."""

    def __init__(self, name):
        self.name = name
        self.started = []
        self.env = base_env()
        if name == "dummy":
            self.env.update(SDL_VIDEODRIVER="dummy", DISPLAY="")
            return
        if not os.environ.get("DISPLAY"):
            self.env["DISPLAY"] = self.start_server()
        self.env["SDL_VIDEODRIVER"] = "x11"

    def start_server(self):
        number = next(n for n in range(91, 200) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        display = f":{number}"
        self.started.append(subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
            time.sleep(0.05)
        wm_env = dict(os.environ, DISPLAY=display)
        self.started.append(subprocess.Popen(["openbox"], env=wm_env, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL))
        for _ in range(100):
            if subprocess.run(["wmctrl", "-m"], env=wm_env, capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        return display

    def stop(self):
        for proc in reversed(self.started):
            proc.terminate()
            proc.wait()


def spread(values):
    return {"median": statistics.median(values), "low": min(values), "high": max(values), "runs": len(values)}


def wait_usage(proc):
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_maxrss / 1024.0


def keyed(out):
    values = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and re.match(r"^[a-z_]+$", parts[0]):
            values[parts[0]] = parts[1:]
    return values


def run_keyed(d, cmd):
    """Runs cmd to its end; returns (its key-value lines, its peak RSS in MiB)."""
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=d.env)
    out = proc.stdout.read().decode()
    mib = wait_usage(proc)
    if proc.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed on {d.name} ({proc.returncode}): {out}")
    return keyed(out), mib


def startup(build, d):
    app_ms, complete_ms, bare_ms, app_mib, bare_mib = [], [], [], [], []
    with tempfile.TemporaryDirectory() as data:
        # The first run creates the store, and tells which renderer the game chose here.
        first, _ = run_keyed(d, [f"{build}/bench/vornel_bench_app", "startup", data])
        renderer = first["renderer"][0]
        for _ in range(STARTUP_RUNS):
            start = time.monotonic_ns()
            v, mib = run_keyed(d, [f"{build}/bench/vornel_bench_app", "startup", data])
            app_ms.append((int(v["first_present_ns"][0]) - start) / 1e6)
            complete_ms.append((int(v["menu_complete_ns"][0]) - start) / 1e6)
            app_mib.append(mib)
            start = time.monotonic_ns()
            v, mib = run_keyed(d, [f"{build}/bench/vornel_bench_bare_sdl", renderer])
            bare_ms.append((int(v["first_present_ns"][0]) - start) / 1e6)
            bare_mib.append(mib)
    return {"renderer": renderer, "content": spread(app_ms), "complete": spread(complete_ms), "bare": spread(bare_ms),
            "app_mib": spread(app_mib), "bare_mib": spread(bare_mib)}


def idle(build, d, where):
    pct, frames = [], []
    for _ in range(IDLE_RUNS):
        with tempfile.TemporaryDirectory() as data:
            v, _ = run_keyed(d, [f"{build}/bench/vornel_bench_app", "idle", data, where, str(IDLE_SECONDS)])
        pct.append(100 * float(v["idle_process_cpu_s"][0]) / float(v["idle_wall_s"][0]))
        frames.append(int(v["idle_frames"][0]))
    return {"pct": spread(pct), "frames": frames}


def clear(build, d):
    medians, maxima, frames, mib = [], [], [], []
    for _ in range(CLEAR_RUNS):
        with tempfile.TemporaryDirectory() as data:
            v, m = run_keyed(d, [f"{build}/bench/vornel_bench_app", "clear", data])
        if v["clear_score_gain"][0] != "319":
            sys.exit(f"the six-line move did not score 319: {v['clear_score_gain']}")
        cpu = [float(x) for x in v["clear_frame_cpu_ms"]]
        medians.append(statistics.median(cpu))
        maxima.append(max(cpu))
        frames.append(len(cpu))
        mib.append(m)
    return {"median": spread(medians), "max": spread(maxima), "frames": frames, "mib": spread(mib)}


def longest_gap(times, start, end, to_end=True):
    """The longest time between two presents in [start, end], from the start of the window
    on, and to its end unless the game may come to rest before it (a still game presents
    nothing, and that is no gap a player sees)."""
    inside = [t for t in times if start <= t <= end]
    edges = [start] + inside + ([end] if to_end else [])
    return max(b - a for a, b in zip(edges, edges[1:])) if len(edges) > 1 else 0


def xdotool_drag(d, x, y):
    """Presses at window point (x, y), moves about at 120 Hz for 1.5 s and releases, through
    the X server as a mouse does; returns the monotonic times of the press and the release."""
    window = subprocess.run(["xdotool", "search", "--name", "^Vornel$"], env=d.env, check=True,
                            capture_output=True, text=True).stdout.split()[0]
    moves = int(1.5 * 120)
    cmd = ["xdotool", "mousemove", "--window", window, str(x), str(y), "mousedown", "1"]
    for i in range(1, moves + 1):
        t = i / moves
        cmd += ["sleep", "%.4f" % (1 / 120), "mousemove", "--window", window,
                str(int(x + 100 + 100 * math.sin(t * 9))), str(int(y - 500 * t))]
    cmd += ["mouseup", "1"]
    proc = subprocess.Popen(cmd, env=d.env)
    pressed = time.monotonic_ns()
    proc.wait()
    return pressed, time.monotonic_ns()


def drag_once(build, d):
    outside = d.name != "dummy"
    with tempfile.TemporaryDirectory() as data:
        cmd = [f"{build}/bench/vornel_bench_app", "drag", data] + (["outside"] if outside else [])
        proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                env=d.env)
        if outside:
            ready = proc.stdout.readline().split()
            if not ready or ready[0] != b"ready":
                sys.exit(f"the drag run did not get ready on {d.name}")
            time.sleep(0.3)
            pressed, released = xdotool_drag(d, int(ready[1]), int(ready[2]))
            time.sleep(1.3)
            proc.stdin.write(b"quit\n")
            proc.stdin.flush()
        out = proc.stdout.read().decode()
        proc.wait()
        if proc.returncode != 0:
            sys.exit(f"the drag run failed on {d.name} ({proc.returncode})")
    v = keyed(out)
    if not outside:
        pressed, released = int(v["press_ns"][0]), int(v["release_ns"][0])
    presents = [int(t) for t in v["present_ns"]]
    # The drag is timed from the first frame after the press; "after" is the second after
    # the release, in which the piece lands and the score counts up.
    drag_from = pressed + int(0.1e9)
    return (longest_gap(presents, drag_from, released) / 1e6, longest_gap(presents, released, released + int(1e9), False) / 1e6,
            sum(1 for t in presents if drag_from <= t <= released))


def drag(build, d):
    during, after, presents = [], [], []
    for _ in range(DRAG_RUNS):
        a, b, n = drag_once(build, d)
        during.append(a)
        after.append(b)
        presents.append(n)
    return {"during": spread(during), "after": spread(after), "presents": presents}


def exit_once(build, d):
    with tempfile.TemporaryDirectory() as data:
        self_close = d.name == "dummy"
        cmd = [f"{build}/bench/vornel_bench_app", "exit", data] + (["self"] if self_close else [])
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=d.env)
        if proc.stdout.readline().strip() != b"ready":
            sys.exit(f"the exit run did not get ready on {d.name}")
        if self_close:
            requested = int(keyed(proc.stdout.readline().decode())["close_request_ns"][0])
        else:
            time.sleep(0.5)
            requested = time.monotonic_ns()
            subprocess.run(["wmctrl", "-c", "Vornel"], env=d.env, check=True)
        wait_usage(proc)
        ended = time.monotonic_ns()
        if proc.returncode != 0:
            sys.exit(f"the exit run failed on {d.name} ({proc.returncode})")
        return (ended - requested) / 1e6


def exits(build, d):
    return spread([exit_once(build, d) for _ in range(EXIT_RUNS)])


def check(build):
    out = subprocess.run([f"{build}/bench/vornel_bench_end_of_game", "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                         capture_output=True, env=Display("dummy").env, check=True, text=True).stdout
    runs = json.loads(out)["benchmarks"]
    median = next(b for b in runs if b.get("aggregate_name") == "median")
    scale = {"us": 1.0, "ns": 1e-3, "ms": 1e3}[median["time_unit"]]
    return {"us": median["cpu_time"] * scale}


def callgrind_totals(pattern):
    totals = []
    for path in sorted(glob.glob(pattern), key=lambda p: int(p.rsplit(".", 1)[1]) if p.rsplit(".", 1)[1].isdigit() else 0):
        with open(path) as f:
            for line in f:
                if line.startswith("totals:") or line.startswith("summary:"):
                    totals.append(int(line.split()[1]))
                    break
    return totals


def callgrind(build):
    result = {}
    with tempfile.TemporaryDirectory() as work:
        checks = 100
        subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                        f"--callgrind-out-file={work}/check.out",
                        f"{build}/bench/vornel_bench_end_of_game", "--callgrind-checks", str(checks)],
                       capture_output=True, env=Display("dummy").env, check=True)
        result["check_ir"] = callgrind_totals(f"{work}/check.out")[0] / checks
        with tempfile.TemporaryDirectory() as data:
            subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                            f"--callgrind-out-file={work}/clear.out",
                            f"{build}/bench/vornel_bench_app", "clear", data, "callgrind"],
                           capture_output=True, env=Display("dummy").env, check=True)
        frames = callgrind_totals(f"{work}/clear.out.*")
        result["frame_ir_first"] = frames[0] if frames else 0
        result["frame_ir_max"] = max(frames) if frames else 0
        result["frame_ir_median"] = statistics.median(frames) if frames else 0
        result["frame_count"] = len(frames)
    return result


def ms(f):
    return "%.1f ms (%.1f–%.1f)" % (f["median"], f["low"], f["high"])


def pct(f):
    return "%.2f %% (%.2f–%.2f)" % (f["median"], f["low"], f["high"])


def mib(f):
    return "%.1f MiB (%.1f–%.1f)" % (f["median"], f["low"], f["high"])


def verdict(value, limit):
    """Met, or by how much the figure misses its goal."""
    if value <= limit:
        return "met"
    return "**not met**: %.2f × the goal" % (value / limit) if limit > 0 else "**not met**"


def table(r):
    """One row per figure: its dummy and x11 medians with their spread, the goal, and whether the
    figure the goal names meets it."""
    dm, xm = r["dummy"], r["x11"]
    rows = []

    def row(label, fmt, get, goal="", judged=None):
        rows.append((label, fmt(get(dm)), fmt(get(xm)), goal, "" if judged is None else verdict(*judged)))

    gap_goal = 2 * PERIOD_MS
    row("Longest gap between presents during a fast drag (120 Hz, %d runs)" % DRAG_RUNS, ms,
        lambda m: m["drag"]["during"], "≤ %.0f ms, 2 periods (x11)" % gap_goal,
        (xm["drag"]["during"]["median"], gap_goal))
    row("Longest gap between presents from the release until the game is still", ms,
        lambda m: m["drag"]["after"], "≤ %.0f ms (x11)" % gap_goal, (xm["drag"]["after"]["median"], gap_goal))
    for m in (dm, xm):
        st = m["startup"]
        st["ratio"] = {k: v / st["bare"]["median"] for k, v in st["content"].items() if k != "runs"}
    row("Exec → first frame with menu content (%d runs, interleaved with bare SDL)" % STARTUP_RUNS, ms,
        lambda m: m["startup"]["content"])
    row("Exec → first frame of bare SDL, same renderer", ms, lambda m: m["startup"]["bare"])
    rows.append(("Ratio, game / bare SDL (medians)", "%.2f ×" % dm["startup"]["ratio"]["median"],
                 "%.2f ×" % xm["startup"]["ratio"]["median"], "≤ 2.5 × (dummy), ≤ 1.2 × (x11)",
                 "dummy: %s; x11: %s" % (verdict(dm["startup"]["ratio"]["median"], 2.5),
                                         verdict(xm["startup"]["ratio"]["median"], 1.2))))
    row("Exec → menu complete (the cover's fade ended)", ms, lambda m: m["startup"]["complete"])
    row("Peak RSS, whole session of the six-line clear", mib, lambda m: m["clear"]["mib"], "≤ 40 MiB (x11)",
        (xm["clear"]["mib"]["median"], 40))
    row("Peak RSS, start-up runs, game", mib, lambda m: m["startup"]["app_mib"], "≤ 1.5 × bare SDL (dummy)",
        (dm["startup"]["app_mib"]["median"], 1.5 * dm["startup"]["bare_mib"]["median"]))
    row("Peak RSS, start-up runs, bare SDL", mib, lambda m: m["startup"]["bare_mib"])
    row("Idle CPU, menu, tilt included, %d s × %d runs (whole process, %% of a core)" % (IDLE_SECONDS, IDLE_RUNS),
        pct, lambda m: m["idle_menu"]["pct"], "≤ 1 % (x11)", (xm["idle_menu"]["pct"]["median"], 1))
    row("Idle CPU, board still, %d s × %d runs" % (IDLE_SECONDS, IDLE_RUNS), pct,
        lambda m: m["idle_board"]["pct"], "≤ 0.1 % (x11)", (xm["idle_board"]["pct"]["median"], 0.1))
    row("Idle CPU, menu minimised, %d s × %d runs" % (IDLE_SECONDS, IDLE_RUNS), pct,
        lambda m: m["idle_minimised"]["pct"], "≈ 0 (x11)", (xm["idle_minimised"]["pct"]["median"], 0.01))
    row("Six-line clear, whole-process CPU per frame, median (%d runs)" % CLEAR_RUNS, ms,
        lambda m: m["clear"]["median"], "≤ 2 ms (x11)", (xm["clear"]["median"]["median"], 2))
    row("Six-line clear, whole-process CPU per frame, maximum", ms, lambda m: m["clear"]["max"],
        "≤ 4 ms (x11)", (xm["clear"]["max"]["median"], 4))
    row("Close request → process ends, the save included (%d runs)" % EXIT_RUNS, ms, lambda m: m["exit"],
        "≤ 200 ms", (max(xm["exit"]["median"], dm["exit"]["median"]), 200))
    lines = ["| Figure | dummy driver | x11 (Xvfb + openbox) | Goal | |", "|---|---|---|---|---|"]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    k, g, fz = r["check"], r["callgrind"], r["fuzz"]
    lines += ["", "| Without a display | | Goal | |", "|---|---|---|---|"]
    if fz:
        lines.append("| Saved-game fuzzing, one worker, %d s × %d runs (libFuzzer, `make fuzz-build`) | "
                     "%.0f inputs/s (%.0f–%.0f) | ≥ 2,000 inputs/s per worker | %s |"
                     % (FUZZ_SECONDS, FUZZ_RUNS, fz["median"], fz["low"], fz["high"],
                        "met" if fz["median"] >= 2000 else "**not met**: %.2f × the goal" % (fz["median"] / 2000)))
    lines.append("| End-of-game check, no tray piece fits (Google Benchmark, median of 5) | %.2f µs | ≤ 20 µs | %s |"
                 % (k["us"], verdict(k["us"], 20)))
    if g:
        lines += ["| callgrind: end-of-game check, per check | %.0f Ir | | |" % g["check_ir"],
                  "| callgrind: six-line clear, the release frame / median / max of the first %d frames | "
                  "%.2f / %.2f / %.2f M Ir | | |" % (g["frame_count"], g["frame_ir_first"] / 1e6,
                                                     g["frame_ir_median"] / 1e6, g["frame_ir_max"] / 1e6)]
    return "\n".join(lines)


def fuzz(fuzz_build):
    """Inputs a second of one saved-game fuzzing worker, from the committed seeds."""
    target = os.path.join(fuzz_build, "fuzz", "fuzz_saved_game")
    if not os.path.exists(target):
        return None
    here = os.path.dirname(os.path.abspath(__file__))
    rates = []
    for _ in range(FUZZ_RUNS):
        with tempfile.TemporaryDirectory() as corpus:
            out = subprocess.run([target, "-max_total_time=%d" % FUZZ_SECONDS, "-print_final_stats=1",
                                  "-dict=" + os.path.join(here, "..", "fuzz", "saved_game.dict"), corpus,
                                  os.path.join(here, "..", "fuzz", "corpus", "fuzz_saved_game")],
                                 capture_output=True, text=True, env=Display("dummy").env).stderr
        units = re.search(r"stat::number_of_executed_units:\s*(\d+)", out)
        seconds = re.search(r"Done \d+ runs in (\d+) second", out)
        if units and seconds and int(seconds.group(1)) > 0:
            rates.append(int(units.group(1)) / int(seconds.group(1)))
    return spread(rates) if rates else None


def measure(build, d):
    print(f"== {d.name}", file=sys.stderr)
    m = {"startup": startup(build, d)}
    m["drag"] = drag(build, d)
    m["idle_menu"] = idle(build, d, "menu")
    m["idle_board"] = idle(build, d, "board")
    # The dummy driver has no window manager to minimise to: the menu again, for reference.
    m["idle_minimised"] = idle(build, d, "minimised" if d.name != "dummy" else "menu")
    m["clear"] = clear(build, d)
    m["exit"] = exits(build, d)
    return m


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
    fuzz_build = sys.argv[2] if len(sys.argv) > 2 else "build/fuzz"
    results = {}
    for name in ("dummy", "x11"):
        d = Display(name)
        try:
            results[name] = measure(build, d)
        finally:
            d.stop()
    results["check"] = check(build)
    results["fuzz"] = fuzz(fuzz_build)
    results["callgrind"] = callgrind(build) if shutil.which("valgrind") else None
    uname = os.uname()
    x11 = results["x11"]["startup"]["renderer"]
    text = "\n".join([
        "# Vornel benchmarks",
        "",
        "Written by `make bench` (release build, `bench/run_bench.py`) on %s, %d CPUs, %s. Each figure is the "
        "median of its runs, the smallest and largest in brackets. The x11 column runs on a real X server "
        "(Xvfb with openbox) where the game chose SDL's %s renderer; the bare SDL program runs on the same "
        "renderer, interleaved with the game. Audio on SDL's dummy driver. \"met\" is judged on the x11 "
        "figure where the goal names it." % (uname.machine, os.cpu_count(), time.strftime("%Y-%m-%d"), x11),
        "",
        table(results),
        "",
    ])
    here = os.path.dirname(os.path.abspath(__file__))
    print(results_file.write_results(os.path.join(here, "results.md"), text))


if __name__ == "__main__":
    main()
