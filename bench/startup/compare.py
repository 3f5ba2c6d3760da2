#!/usr/bin/env python3
"""Start-up time and peak memory of `game --headless --frames 0`, this tree against a baseline.

Builds the game (release preset, game target only) from a baseline revision exported with
`git archive` into a temporary folder, and from this tree, then runs both RUNS times,
alternating, and prints the median wall time and the median peak resident memory of each
and the ratios this / baseline.

    bench/startup/compare.py [--baseline REV] [--runs N] [--keep DIR]

The default baseline is the last revision before the fonts were read once (5d3e0c3).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def build(source, jobs):
    subprocess.run(["cmake", "--preset", "release"], cwd=source, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "-j", str(jobs), "--target", "game_app"],
                   cwd=source, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(source, "build", "release", "app", "game")


def run_once(game):
    start = time.perf_counter()
    pid = os.spawnv(os.P_NOWAIT, game, [game, "--headless", "--frames", "0"])
    _, status, usage = os.wait4(pid, 0)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{game} exited with status {status}")
    return seconds, usage.ru_maxrss  # kilobytes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--baseline", default="5d3e0c3")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--keep", help="build the baseline here and keep it (reused when present)")
    args = parser.parse_args()

    base_dir = args.keep or tempfile.mkdtemp(prefix="startup-baseline-")
    if not os.path.exists(os.path.join(base_dir, "CMakeLists.txt")):
        os.makedirs(base_dir, exist_ok=True)
        archive = subprocess.run(["git", "archive", args.baseline], cwd=ROOT, check=True, stdout=subprocess.PIPE)
        subprocess.run(["tar", "-x", "-C", base_dir], input=archive.stdout, check=True)
    print(f"building the baseline {args.baseline} in {base_dir} and this tree ...", flush=True)
    old_game = build(base_dir, args.jobs)
    new_game = build(ROOT, args.jobs)

    samples = {"baseline": [], "this tree": []}
    env_null = open(os.devnull, "w")
    os.dup2(env_null.fileno(), 2)  # the games' log lines
    for _ in range(args.runs):
        samples["baseline"].append(run_once(old_game))
        samples["this tree"].append(run_once(new_game))
    medians = {}
    for name, runs in samples.items():
        t = statistics.median(s for s, _ in runs)
        m = statistics.median(k for _, k in runs)
        medians[name] = (t, m)
        print(f"{name:10s} start-up {t * 1000:7.1f} ms   peak memory {m / 1024:6.1f} MB")
    (t0, m0), (t1, m1) = medians["baseline"], medians["this tree"]
    print(f"ratio this tree / baseline: start-up {t1 / t0:.2f} (target <= 0.5), peak memory {m1 / m0:.2f}")


if __name__ == "__main__":
    main()
