#!/usr/bin/env python3
"""Runs Vornel's benchmarks and writes bench/results.md (also printed).

usage: run_bench.py <build dir> [<fuzzing build dir>]

Every figure is taken on SDL's dummy video driver (software renderer, 540 x 960) and on a
real X server: the one in DISPLAY, or else a 1920 x 1080 Xvfb with the openbox window
manager that this script starts and stops. On X the fast drag comes through the X server
(xdotool) and the window is closed through the window manager (wmctrl). Audio goes to
SDL's dummy driver. Game and bare SDL runs alternate, each pair in the other order than the
one before, so a busy machine slows both the same way. Each figure is the median of its
runs, with the smallest and largest beside it (its spread), beside its goal; a ratio's
spread is that of the ratios of the pairs. The saved-game fuzzing rate comes from the
fuzzing build, when there is one. Run it on a quiet machine, pinned to a few cores
(taskset), for figures that repeat.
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

import reproduction
import results_file

STARTUP_RUNS = 15
IDLE_RUNS = 3
IDLE_SECONDS = 20
CLEAR_RUNS = 5
CLEAR_FULL_SCREEN_RUNS = 3
DRAG_RUNS = 3
EXIT_RUNS = 8
FUZZ_RUNS = 3
FUZZ_SECONDS = 10
if os.environ.get("VORNEL_BENCH_QUICK"):
    # A look at whether every figure can be taken at all; its figures mean little.
    STARTUP_RUNS = IDLE_RUNS = CLEAR_RUNS = CLEAR_FULL_SCREEN_RUNS = DRAG_RUNS = EXIT_RUNS = FUZZ_RUNS = 1
    IDLE_SECONDS = FUZZ_SECONDS = 3
PERIOD_MS = 1000.0 / 60
# The full-screen figures are taken on this screen; the window opens in it as elsewhere.
X_SCREEN = (1920, 1080)
# The drag: 400 moves at 120 Hz over the board, five passes from side to side (AppBench.cpp
# makes the same sweep on the dummy driver).
SWEEP_MOVES = 400
SWEEP_RATE = 120
SWEEP_PASSES = 5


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
        # Xvfb takes a free display number itself and writes it on the pipe, so that runs
        # beside other X servers never fight over one.
        read_end, write_end = os.pipe()
        screen = "%dx%dx24" % X_SCREEN
        self.started.append(subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                                              "-nolisten", "tcp"], pass_fds=(write_end,),
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    sys.exit("Xvfb did not start")
                number += chunk
        display = ":" + number.decode().strip()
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
    app_ms, complete_ms, bare_ms, ratios, before, app_mib, bare_mib = [], [], [], [], [], [], []
    with tempfile.TemporaryDirectory() as data:
        # The first run creates the store, and tells which renderer the game chose here.
        first, _ = run_keyed(d, [f"{build}/bench/vornel_bench_app", "startup", data])
        renderer = first["renderer"][0]

        def game():
            start = time.monotonic_ns()
            v, mib = run_keyed(d, [f"{build}/bench/vornel_bench_app", "startup", data])
            app_mib.append(mib)
            complete_ms.append((int(v["menu_complete_ns"][0]) - start) / 1e6)
            before.append(int(v["presented_before_content"][0]))
            return (int(v["first_present_ns"][0]) - start) / 1e6

        def bare():
            start = time.monotonic_ns()
            v, mib = run_keyed(d, [f"{build}/bench/vornel_bench_bare_sdl", renderer])
            bare_mib.append(mib)
            return (int(v["first_present_ns"][0]) - start) / 1e6

        for i in range(STARTUP_RUNS):
            if i % 2 == 0:
                a = game()
                b = bare()
            else:
                b = bare()
                a = game()
            app_ms.append(a)
            bare_ms.append(b)
            ratios.append(a / b)
    rss_ratios = [a / b for a, b in zip(app_mib, bare_mib)]
    return {"renderer": renderer, "content": spread(app_ms), "complete": spread(complete_ms), "bare": spread(bare_ms),
            "ratio": spread(ratios), "before": spread(before), "app_mib": spread(app_mib),
            "bare_mib": spread(bare_mib), "rss_ratio": spread(rss_ratios)}


def idle(build, d, where):
    pct, frames = [], []
    for _ in range(IDLE_RUNS):
        with tempfile.TemporaryDirectory() as data:
            v, _ = run_keyed(d, [f"{build}/bench/vornel_bench_app", "idle", data, where, str(IDLE_SECONDS)])
        pct.append(100 * float(v["idle_process_cpu_s"][0]) / float(v["idle_wall_s"][0]))
        frames.append(int(v["idle_frames"][0]))
    return {"pct": spread(pct), "frames": frames}


def clear(build, d, full_screen=False, runs=CLEAR_RUNS):
    """The six-line clear: whole-process CPU per presented frame (median and largest of
    each run) and the session's peak RSS; full screen on the X server's screen."""
    medians, maxima, frames, mib, windows = [], [], [], [], set()
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as data:
            v, m = run_keyed(d, [f"{build}/bench/vornel_bench_app", "clear", data] +
                             (["fullscreen"] if full_screen else []))
        if v["clear_score_gain"][0] != "319":
            sys.exit(f"the six-line move did not score 319: {v['clear_score_gain']}")
        cpu = [float(x) for x in v["clear_frame_cpu_ms"]]
        medians.append(statistics.median(cpu))
        maxima.append(max(cpu))
        frames.append(len(cpu))
        mib.append(m)
        windows.add("%s x %s" % tuple(v["clear_window"]))
    return {"median": spread(medians), "max": spread(maxima), "frames": frames, "mib": spread(mib),
            "window": ", ".join(sorted(windows))}


def longest_gap(times, start, end, to_end=True):
    """The longest time between two presents in [start, end], from the start of the window
    on, and to its end unless the game may come to rest before it (a still game presents
    nothing, and that is no gap a player sees)."""
    inside = [t for t in times if start <= t <= end]
    edges = [start] + inside + ([end] if to_end else [])
    return max(b - a for a, b in zip(edges, edges[1:])) if len(edges) > 1 else 0


def sweep_point(i, first, last):
    """Move i (1 ... SWEEP_MOVES) of the sweep from the board's first cell to its last."""
    t = i / SWEEP_MOVES
    index = min(int(t * SWEEP_PASSES), SWEEP_PASSES - 1)
    along = t * SWEEP_PASSES - index
    x = along if index % 2 == 0 else 1 - along
    return int(first[0] + (last[0] - first[0]) * x), int(first[1] + (last[1] - first[1]) * t)


def xdotool_drag(d, piece, first, last):
    """Presses on the piece, sweeps the board with 400 moves at 120 Hz and releases, through
    the X server as a mouse does; returns the monotonic times of the press and the release."""
    window = subprocess.run(["xdotool", "search", "--name", "^Vornel$"], env=d.env, check=True,
                            capture_output=True, text=True).stdout.split()[0]
    cmd = ["xdotool", "mousemove", "--window", window, str(piece[0]), str(piece[1]), "mousedown", "1"]
    for i in range(1, SWEEP_MOVES + 1):
        x, y = sweep_point(i, first, last)
        cmd += ["sleep", "%.4f" % (1 / SWEEP_RATE), "mousemove", "--window", window, str(x), str(y)]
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
            if len(ready) != 7 or ready[0] != b"ready":
                sys.exit(f"the drag run did not get ready on {d.name}")
            points = [int(v) for v in ready[1:]]
            time.sleep(0.3)
            pressed, released = xdotool_drag(d, points[0:2], points[2:4], points[4:6])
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


def exit_once(build, d, when):
    with tempfile.TemporaryDirectory() as data:
        self_close = d.name == "dummy"
        cmd = [f"{build}/bench/vornel_bench_app", "exit", data, when] + (["self"] if self_close else [])
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=d.env)
        if proc.stdout.readline().strip() != b"ready":
            sys.exit(f"the exit run did not get ready on {d.name}")
        if self_close:
            requested = int(keyed(proc.stdout.readline().decode())["close_request_ns"][0])
        else:
            if when == "settled":
                time.sleep(0.5)
            requested = time.monotonic_ns()
            subprocess.run(["wmctrl", "-c", "Vornel"], env=d.env, check=True)
        wait_usage(proc)
        ended = time.monotonic_ns()
        if proc.returncode != 0:
            sys.exit(f"the exit run failed on {d.name} ({proc.returncode})")
        return (ended - requested) / 1e6


def exits(build, d, when):
    return spread([exit_once(build, d, when) for _ in range(EXIT_RUNS)])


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


def times(f):
    return "%.2f × (%.2f–%.2f)" % (f["median"], f["low"], f["high"])


def count(f):
    return "%g (%g–%g)" % (f["median"], f["low"], f["high"])


def worst_ms(f):
    return "median %.0f ms, max %.0f ms (%d runs)" % (f["median"], f["high"], f["runs"])


def verdict(value, limit):
    """Met, or by how much the figure misses its goal."""
    if value <= limit:
        return "met"
    return "**not met**: %.2f × the goal" % (value / limit) if limit > 0 else "**not met**"


def both(dm, xm, get, limit):
    return "dummy: %s; x11: %s" % (verdict(get(dm), limit), verdict(get(xm), limit))


def table(r):
    """One row per figure: its dummy and x11 medians with their spread, the goal, and whether the
    figure the goal names meets it."""
    dm, xm = r["dummy"], r["x11"]
    rows = []

    def row(label, fmt, get, goal="", judged="", x11_only=False):
        rows.append((label, "—" if x11_only else fmt(get(dm)), fmt(get(xm)), goal, judged))

    st = lambda m: m["startup"]  # noqa: E731
    row("Exec → first frame with the menu's content (%d runs)" % STARTUP_RUNS, ms, lambda m: st(m)["content"])
    row("Exec → first frame of a bare SDL + SDL_ttf program drawing text and rectangles, same renderer, "
        "interleaved", ms, lambda m: st(m)["bare"])
    row("Start-up, game / bare program (ratio of each pair)", times, lambda m: st(m)["ratio"],
        "≤ 2.5 × (dummy), ≤ 1.2 × (x11)",
        "dummy: %s; x11: %s" % (verdict(st(dm)["ratio"]["median"], 2.5), verdict(st(xm)["ratio"]["median"], 1.2)))
    row("Frames presented before the first with the menu's content", count, lambda m: st(m)["before"],
        "0: the first frame shown has the content", both(dm, xm, lambda m: st(m)["before"]["median"], 0))
    row("Exec → menu complete (the cover's fade ended)", ms, lambda m: st(m)["complete"])
    row("Peak RSS at start-up, game", mib, lambda m: st(m)["app_mib"])
    row("Peak RSS at start-up, bare program", mib, lambda m: st(m)["bare_mib"])
    row("Peak RSS at start-up, game / bare program", times, lambda m: st(m)["rss_ratio"], "≤ 1.5 × on both drivers",
        both(dm, xm, lambda m: st(m)["rss_ratio"]["median"], 1.5))
    row("Peak RSS, whole session of the six-line clear, 540 × 960", mib, lambda m: m["clear"]["mib"])
    row("Peak RSS, whole session of the six-line clear, full screen (a %s window)" % xm["clear_full"]["window"],
        mib, lambda m: m["clear_full"]["mib"], "≤ 40 MiB up to 1920 × 1080",
        verdict(xm["clear_full"]["mib"]["median"], 40), x11_only=True)
    row("Six-line clear, whole-process CPU per shown frame, median, 540 × 960 (%d runs)" % CLEAR_RUNS, ms,
        lambda m: m["clear"]["median"], "≤ 2 ms (x11)", verdict(xm["clear"]["median"]["median"], 2))
    row("Six-line clear, the largest CPU of a shown frame, 540 × 960", ms, lambda m: m["clear"]["max"],
        "≤ 4 ms (x11)", verdict(xm["clear"]["max"]["median"], 4))
    row("Six-line clear, CPU per shown frame, median, full screen (%d runs)" % CLEAR_FULL_SCREEN_RUNS, ms,
        lambda m: m["clear_full"]["median"], "≤ 4 ms", verdict(xm["clear_full"]["median"]["median"], 4), x11_only=True)
    row("Six-line clear, the largest CPU of a shown frame, full screen", ms, lambda m: m["clear_full"]["max"],
        "≤ 8 ms", verdict(xm["clear_full"]["max"]["median"], 8), x11_only=True)
    row("Idle CPU, board still, music on, %d s × %d runs (whole process, %% of a core)" % (IDLE_SECONDS, IDLE_RUNS),
        pct, lambda m: m["idle_board"]["pct"], "≤ 0.1 % (x11)", verdict(xm["idle_board"]["pct"]["median"], 0.1))
    row("Idle CPU, menu, tilt included", pct, lambda m: m["idle_menu"]["pct"], "≤ 1 %",
        verdict(xm["idle_menu"]["pct"]["median"], 1), x11_only=True)
    row("Idle CPU, menu minimised", pct, lambda m: m["idle_minimised"]["pct"], "≈ 0",
        verdict(xm["idle_minimised"]["pct"]["median"], 0.01), x11_only=True)
    gap = 34
    row("Longest gap between presents, %d drag events at %d Hz across the board (%d runs)"
        % (SWEEP_MOVES, SWEEP_RATE, DRAG_RUNS), ms, lambda m: m["drag"]["during"], "≤ %d ms on both" % gap,
        both(dm, xm, lambda m: m["drag"]["during"]["median"], gap))
    row("Longest gap between presents from the release until the game is still", ms, lambda m: m["drag"]["after"],
        "≤ %d ms on both" % gap, both(dm, xm, lambda m: m["drag"]["after"]["median"], gap))
    row("Close request → process ends, game board settled, the save included", worst_ms,
        lambda m: m["exit"], "≤ 200 ms in every run", both(dm, xm, lambda m: m["exit"]["high"], 200))
    row("Close request → process ends, at the first frame shown", worst_ms, lambda m: m["exit_soon"],
        "≤ 200 ms in every run", both(dm, xm, lambda m: m["exit_soon"]["high"], 200))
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


def timed(what, d, take):
    began = time.monotonic()
    value = take()
    print("   %s on %s: %.0f s" % (what, d.name, time.monotonic() - began), file=sys.stderr)
    return value


def measure(build, d):
    print(f"== {d.name}", file=sys.stderr)
    x11 = d.name != "dummy"
    m = {"startup": timed("start-up", d, lambda: startup(build, d))}
    m["drag"] = timed("drag", d, lambda: drag(build, d))
    m["idle_board"] = timed("idle board", d, lambda: idle(build, d, "board"))
    # The dummy driver cannot rest on events (its loop polls) and has no window manager to
    # minimise to: its idle figures would say nothing a player meets, beyond the board's.
    if x11:
        m["idle_menu"] = timed("idle menu", d, lambda: idle(build, d, "menu"))
        m["idle_minimised"] = timed("idle minimised", d, lambda: idle(build, d, "minimised"))
    m["clear"] = timed("clear", d, lambda: clear(build, d))
    if x11:
        m["clear_full"] = timed("clear full screen", d,
                                lambda: clear(build, d, full_screen=True, runs=CLEAR_FULL_SCREEN_RUNS))
    m["exit"] = timed("exit", d, lambda: exits(build, d, "settled"))
    m["exit_soon"] = timed("exit soon", d, lambda: exits(build, d, "soon"))
    return m


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
    fuzz_build = sys.argv[2] if len(sys.argv) > 2 else "build/fuzz"
    began = time.monotonic()
    load = os.getloadavg()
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
    minutes = (time.monotonic() - began) / 60
    uname = os.uname()
    x11 = results["x11"]["startup"]["renderer"]
    cores = sorted(os.sched_getaffinity(0))
    pinned = ("pinned to CPUs %s of %d" % (",".join(map(str, cores)), os.cpu_count())
              if len(cores) < os.cpu_count() else "on all %d CPUs" % os.cpu_count())
    text = "\n".join([
        "# Vornel benchmarks",
        "",
        "Written by `make bench` (release build, `bench/run_bench.py`) on %s, %s, %s; the load average was "
        "%.1f when it began, and the run took %.0f minutes. Each figure is the median of its runs, the "
        "smallest and largest in brackets: a fresh run on a quiet machine should land within them. The x11 "
        "column runs on a real X server (Xvfb with openbox) where the game chose SDL's %s renderer; the bare "
        "program runs on the same renderer, interleaved with the game. Audio on SDL's dummy driver. \"met\" "
        "is judged on the x11 figure where the goal names it." % (uname.machine, pinned, time.strftime("%Y-%m-%d"),
                                                                 load[0], minutes, x11),
        "",
        table(results),
        "",
    ])
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "results.md")
    try:
        with open(path, encoding="utf-8") as f:
            previous = f.read()
    except FileNotFoundError:
        previous = ""
    against = reproduction.summary(previous, text)
    print(results_file.write_results(path, text + ("\n" + against + "\n" if against else "")))


if __name__ == "__main__":
    main()
