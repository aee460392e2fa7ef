#!/usr/bin/env python3
"""Whole-process figures of the windowed game: cold start and the window's memory over a run of play.

Runs the release game (build/release/src/deepshaft, or --game PATH) under SDL's offscreen video driver,
each run with a fresh data folder, pinned to the CPUs of --cpus (default 0,1) with Mesa's llvmpipe on as
many threads. Prints the medians of --runs runs (default 5) of:

  cold start   wall time of `deepshaft --frames 1`: start-up, the first menu frame drawn, exit; then the
               stages of the start as the game marks them (DEEPSHAFT_START_MARKS), in ms from the launch
  menu N       `deepshaft --frames N` for N = 300 and 3000: live frames in the main menu, as fast as
               the machine draws them; the largest anonymous RSS of the run (RssAnon, sampled every
               2 ms) and its peak RSS (VmHWM), then the ratio of the long run's peaks to the short one's
  play N       the same for `deepshaft --script bench/window/into_play.txt --frames N`: frames of play
               on the first platform

With --against OTHER (another build of the game), only the cold start is measured, the two builds taking
turns run by run on the same CPUs, so a busy machine weighs on both alike: each one's medians and their ratio.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
INTO_PLAY = os.path.join(HERE, "into_play.txt")
MIB = 1024.0  # KiB in a MiB


def rss_anon_kib(pid):
    """RssAnon of /proc/PID/status in KiB, or None once the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("RssAnon:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def run_game(game, args, cpus, size, extra=()):
    """Runs the game once; returns (seconds, largest RssAnon KiB, peak RSS KiB, {stage: ms from launch})."""
    data = tempfile.mkdtemp(prefix="deepshaft-window-bench-")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               LP_NUM_THREADS=str(len(cpus.split(","))))
    command = ["taskset", "-c", cpus, game, "--data-dir", data, "--size", size] + args + list(extra)
    try:
        env["DEEPSHAFT_START_MARKS"] = str(time.monotonic_ns())
        start = time.perf_counter()
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        peak_anon = 0
        while True:
            # wait4 rather than poll: it hands back the finished child's peak RSS.
            pid, status, usage = os.wait4(process.pid, os.WNOHANG)
            if pid != 0:
                break
            anon = rss_anon_kib(process.pid)
            if anon is not None:
                peak_anon = max(peak_anon, anon)
            time.sleep(0.002)
        seconds = time.perf_counter() - start
        code = os.waitstatus_to_exitcode(status)
        process.returncode = code
        errors = process.stderr.read().decode(errors="replace")
        if code != 0:
            sys.exit(f"{' '.join(command)} failed ({code}): {errors}")
        marks = {}
        for line in errors.splitlines():
            if line.startswith("start: "):
                stage, ms = line[len("start: "):].rsplit(" ", 1)
                marks[stage] = float(ms)
        return seconds, peak_anon, usage.ru_maxrss, marks
    finally:
        shutil.rmtree(data, ignore_errors=True)


def compare_cold_starts(options):
    """Cold starts of --game and --against, taking turns; medians of each, stage by stage, and the ratio."""
    games = (options.against, options.game)
    for game in games:
        if not os.access(game, os.X_OK):
            sys.exit(f"no game at {game}")
    starts = {game: [] for game in games}
    for _ in range(options.runs):
        for game in games:
            starts[game].append(run_game(game, ["--frames", "1"], options.cpus, options.size, options.extra))
    print(f"cold start at {options.size} on CPUs {options.cpus}, {options.runs} turns each, medians:")
    print(f"  before: {options.against}\n  after:  {options.game}")
    whole = [statistics.median(s[0] for s in starts[game]) * 1000 for game in games]
    print(f"  to the first menu frame: {whole[0]:.0f} ms before, {whole[1]:.0f} ms after, ratio {whole[1] / whole[0]:.2f}")
    for stage in starts[options.game][0][3]:
        marks = [statistics.median(s[3][stage] for s in starts[game] if stage in s[3]) for game in games]
        print(f"  {stage}: {marks[0]:.0f} / {marks[1]:.0f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "src", "deepshaft"))
    parser.add_argument("--cpus", default="0,1", help="CPUs to pin the game to (taskset -c)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--short", type=int, default=300, help="frames of play of the short run")
    parser.add_argument("--long", type=int, default=3000, help="frames of play of the long run")
    parser.add_argument("--quality", default=None, help="--quality for the game (default: its own choice, Auto)")
    parser.add_argument("--against", default=None, help="another build: cold starts of both, taking turns")
    options = parser.parse_args()
    options.extra = ["--quality", options.quality] if options.quality else []
    if not os.access(options.game, os.X_OK):
        sys.exit(f"no game at {options.game}: build it first (cmake --preset release && cmake --build --preset release)")

    if options.against:
        compare_cold_starts(options)
        return
    print(f"{options.game} at {options.size} on CPUs {options.cpus}, medians of {options.runs} runs")
    starts = [run_game(options.game, ["--frames", "1"], options.cpus, options.size, options.extra)
              for _ in range(options.runs)]
    print(f"cold start to the first menu frame: {statistics.median(s[0] for s in starts) * 1000:.0f} ms")
    for stage in starts[0][3]:
        times = [s[3][stage] for s in starts if stage in s[3]]
        print(f"  {stage}: {statistics.median(times):.0f} ms")

    for kind, before in (("menu", []), ("play", ["--script", INTO_PLAY])):
        peaks = {}
        for frames in (options.short, options.long):
            runs = [run_game(options.game, before + ["--frames", str(frames)], options.cpus, options.size, options.extra)
                    for _ in range(options.runs)]
            anon = statistics.median(r[1] for r in runs) / MIB
            rss = statistics.median(r[2] for r in runs) / MIB
            peaks[frames] = (anon, rss)
            print(f"{kind} {frames} frames: largest anonymous RSS {anon:.1f} MiB, peak RSS {rss:.1f} MiB")
        (short_anon, short_rss), (long_anon, long_rss) = peaks[options.short], peaks[options.long]
        print(f"{kind} ratio {options.long} / {options.short} frames: anonymous RSS {long_anon / short_anon:.3f}, "
              f"peak RSS {long_rss / short_rss:.3f}")

if __name__ == "__main__":
    main()
