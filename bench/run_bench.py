#!/usr/bin/env python3
"""Runs Vornel's benchmarks and writes bench/results.md (also printed).

usage: run_bench.py <build dir>

Every SDL run uses SDL's dummy video driver (software renderer, 540 x 960) and dummy
audio driver, for the game and for the bare SDL program alike. Game and bare SDL runs
alternate, so a busy machine slows both the same way.
"""
import glob
import json
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile
import time

STARTUP_RUNS = 15
CLEAR_RUNS = 3
IDLE_SECONDS = 10

GOALS = {
    "startup": 1.3,
    "memory": 1.5,
    "idle": 1.0,       # % of one core
    "frame_max": 3.0,  # ms
    "check": 20.0,     # µs
}


def env():
    e = dict(os.environ)
    # The benchmark programs sit in a subfolder of the build, away from its copy of the
    # pictures; they read the source tree's.
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    e.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", VORNEL_ASSET_DIR=os.path.normpath(assets))
    return e


def run_timed(cmd):
    """Starts cmd, returns (start-up to first present in ms, peak RSS in MiB)."""
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env())
    out = proc.stdout.read().decode()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    m = re.search(r"first_present_ns (\d+)", out)
    if proc.returncode != 0 or not m:
        sys.exit(f"{cmd[0]} failed ({proc.returncode}): {out}")
    return (int(m.group(1)) - start) / 1e6, usage.ru_maxrss / 1024.0


def keyed(out):
    values = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and re.match(r"^[a-z_]+$", parts[0]):
            values[parts[0]] = parts[1:]
    return values


def run_app(build, *args):
    out = subprocess.run([f"{build}/bench/vornel_bench_app", *args], capture_output=True, env=env(),
                         check=True, text=True).stdout
    return keyed(out)


def startup(build):
    app, bare = [], []
    with tempfile.TemporaryDirectory() as data:
        run_timed([f"{build}/bench/vornel_bench_app", "startup", data])  # creates the store once
        for _ in range(STARTUP_RUNS):
            app.append(run_timed([f"{build}/bench/vornel_bench_app", "startup", data]))
            bare.append(run_timed([f"{build}/bench/vornel_bench_bare_sdl"]))
    med = lambda runs, i: statistics.median(r[i] for r in runs)
    return {"app_ms": med(app, 0), "bare_ms": med(bare, 0), "app_mib": med(app, 1), "bare_mib": med(bare, 1)}


def idle(build):
    with tempfile.TemporaryDirectory() as data:
        v = run_app(build, "idle", data, str(IDLE_SECONDS))
    wall = float(v["idle_wall_s"][0])
    return {
        "process_pct": 100 * float(v["idle_process_cpu_s"][0]) / wall,
        "main_pct": 100 * float(v["idle_main_thread_cpu_s"][0]) / wall,
        "frames": int(v["idle_frames"][0]),
        "presented": int(v["idle_frames_presented"][0]),
        "wall": wall,
    }


def clear(build):
    medians, maxima, frames = [], [], []
    for _ in range(CLEAR_RUNS):
        with tempfile.TemporaryDirectory() as data:
            v = run_app(build, "clear", data)
        if v["clear_score_gain"][0] != "319":
            sys.exit(f"the six-line move did not score 319: {v['clear_score_gain']}")
        cpu = [float(x) for x in v["clear_frame_cpu_ms"]]
        medians.append(statistics.median(cpu))
        maxima.append(max(cpu))
        frames.append(len(cpu))
    return {"median_ms": statistics.median(medians), "max_ms": max(maxima), "maxima": maxima, "frames": frames}


def check(build):
    out = subprocess.run([f"{build}/bench/vornel_bench_end_of_game", "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                         capture_output=True, env=env(), check=True, text=True).stdout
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
                       capture_output=True, env=env(), check=True)
        result["check_ir"] = callgrind_totals(f"{work}/check.out")[0] / checks
        with tempfile.TemporaryDirectory() as data:
            subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                            f"--callgrind-out-file={work}/clear.out",
                            f"{build}/bench/vornel_bench_app", "clear", data, "callgrind"],
                           capture_output=True, env=env(), check=True)
        frames = callgrind_totals(f"{work}/clear.out.*")
        result["frame_ir_first"] = frames[0] if frames else 0
        result["frame_ir_max"] = max(frames) if frames else 0
        result["frame_ir_median"] = statistics.median(frames) if frames else 0
        result["frame_count"] = len(frames)
    return result


NOTES = """\
## What the figures show, and what was done

- **Start-up** (goal not met; 86.8 ms before this round of work, about 130 ms at first).
  The music loops and the effects now render on worker threads from the first moment of
  the app and reach the sound component when ready (`MusicLoader`, `EffectsLoader`); an
  effect asked for before then is simply not heard, and they arrive within a few frames.
  The menu's two full-screen pictures are rasterized on workers while the menu is built
  (`PicturePrefetch`), the game font is found at Debian's DejaVu paths before fontconfig is
  asked, and the menu's first frame follows the loading frame without a frame period's
  wait. What is left on the main thread (callgrind: about 160 M instructions, from 505 M)
  is mostly rasterizing the menu's smaller pictures (logo, buttons, icons), loading the
  shared libraries a bare SDL window does not need (SDL_mixer, SDL_image, SDL_ttf, SQLite:
  about 5 ms), and the launch count's synced save. Reaching 1.3 × (about 10 ms) would take
  caching the first scene's rasterized pictures on disk, keyed by picture, size and
  library version, and moving the launch-count save after the first frame.
- **Peak memory** (goal not met). The rendered music (two stereo loops of about 20 s at
  44.1 kHz plus the reverb's working buffers), the effect clips, SDL_mixer's buffers, the
  fonts and the cached textures. Rendering the loops at a lower rate or streaming them, and
  freeing the synthesizer's buffers as it goes, would be the next steps.
- **Idle CPU** (met). A frame in which nothing changed is not drawn. The dummy video
  driver cannot wait for events, and SDL then polls every millisecond; the back-end now
  sleeps to the frame deadline instead.
- **Six-line clear** (maximum not met). A frame used to redraw the whole 540 × 960 screen
  whenever anything changed, about 4.5 ms even with little motion. Each frame is now
  listed first (every picture and text with its screen bounds) and compared with the last
  frame's list; the software renderer keeps the last frame in a target texture, redraws
  only the changed regions into it and copies it to the screen (`DrawList`, `UiDrawer`,
  `SdlRenderer`), which halved the median. The worst frames are those where all 60 burst
  copies turn and shrink at once: they are spread over the whole board, so the changed
  region is the board (about 60 % of the screen), and the turned copies are drawn as
  textured triangles, which SDL's software renderer blends pixel by pixel. Of a worst
  frame of about 7.5 ms, the turned copies take about 3.5 ms (measured by leaving them
  out) and redrawing the board beneath them about 3 ms. Turning each copy unblended into
  a scratch texture and blending that instead was slower (about 11 ms), as was cutting the
  changed region into smaller pieces (no gain). Meeting 3 ms needs a cheaper way to draw
  turned pictures: pre-turned rasters for the few angles a burst shows, or drawing the
  bursts unturned.
- **End-of-game check** (met). The check looked every cell up by a linear scan and parsed
  each cell's name for its row and column; cells are now found by their row-major index and
  the search takes the anchor from the cell record.
- The callgrind counts of the clear are per frame under valgrind, where frames are some 50
  times longer in game time, so only the release frame (placement, line search, the first
  burst copies) compares with a native frame.
"""


def verdict(ok):
    return "met" if ok else "**not met**"


def table(s, i, c, k, g):
    ratio_t = s["app_ms"] / s["bare_ms"]
    ratio_m = s["app_mib"] / s["bare_mib"]
    rows = [
        ("Start-up to first present (median of %d, interleaved)" % STARTUP_RUNS,
         "%.1f ms" % s["app_ms"], "%.1f ms" % s["bare_ms"], "%.2f" % ratio_t, "≤ %.1f ×" % GOALS["startup"],
         verdict(ratio_t <= GOALS["startup"])),
        ("Peak resident memory, same runs (median)",
         "%.1f MiB" % s["app_mib"], "%.1f MiB" % s["bare_mib"], "%.2f" % ratio_m, "≤ %.1f ×" % GOALS["memory"],
         verdict(ratio_m <= GOALS["memory"])),
        ("CPU, game board still for %d s, no input (whole process; main thread %.2f %%; %d of %d frames drawn)"
         % (IDLE_SECONDS, i["main_pct"], i["presented"], i["frames"]),
         "%.2f %% of a core" % i["process_pct"], "", "", "≤ %.0f %%" % GOALS["idle"],
         verdict(i["process_pct"] <= GOALS["idle"])),
        ("CPU per frame, six lines cleared at once (median; %d runs, %s frames each)"
         % (CLEAR_RUNS, "/".join(map(str, c["frames"]))),
         "%.2f ms" % c["median_ms"], "", "", "", ""),
        ("CPU per frame, six lines cleared at once (maximum; per run %s ms)"
         % " / ".join("%.2f" % m for m in c["maxima"]),
         "%.2f ms" % c["max_ms"], "", "", "≤ %.0f ms" % GOALS["frame_max"],
         verdict(c["max_ms"] <= GOALS["frame_max"])),
        ("End-of-game check, no tray piece fits (Google Benchmark, median of 5)",
         "%.2f µs" % k["us"], "", "", "≤ %.0f µs" % GOALS["check"], verdict(k["us"] <= GOALS["check"])),
    ]
    if g:
        rows += [
            ("callgrind: end-of-game check, no piece fits (per check)", "%.0f Ir" % g["check_ir"], "", "", "", ""),
            ("callgrind: six-line clear, the release frame / median / max of the first %d frames"
             % g["frame_count"],
             "%.2f / %.2f / %.2f M Ir" % (g["frame_ir_first"] / 1e6, g["frame_ir_median"] / 1e6,
                                           g["frame_ir_max"] / 1e6), "", "", "", ""),
        ]
    lines = ["| Measurement | Vornel | Bare SDL | Ratio | Goal | |", "|---|---|---|---|---|---|"]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    return "\n".join(lines)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
    s = startup(build)
    i = idle(build)
    c = clear(build)
    k = check(build)
    g = callgrind(build) if os.system("command -v valgrind >/dev/null") == 0 else None
    uname = os.uname()
    text = "\n".join([
        "# Vornel benchmarks",
        "",
        "Written by `make bench` (release build, `bench/run_bench.py`). SDL's dummy video driver (software "
        "renderer, 540 × 960) and dummy audio driver for the game and the bare SDL program alike; game and "
        "bare SDL runs alternate. %s, %d CPUs, %s." % (uname.machine, os.cpu_count(), time.strftime("%Y-%m-%d")),
        "",
        table(s, i, c, k, g),
        "",
        NOTES,
    ])
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "results.md"), "w") as f:
        f.write(text)
    print(text)


if __name__ == "__main__":
    main()
