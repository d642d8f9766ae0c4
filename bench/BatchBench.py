#!/usr/bin/python3
"""count --batch and date --batch over 10^6 random rows against numpy's
busday_count and busday_offset over the same rows, each a whole job from the
file to the result, in the same run.

    /usr/bin/python3 bench/BatchBench.py build/bin/zendaly-cli [ROWS]

Excluded: Saturday, Sunday, the holidays (current law) and 100 listed dates.
Prints the wall time of each job (best of three), rows per second, the
ratio zendaly / numpy and the peak resident memory (/usr/bin/time -v); then
checks that both give the same result on every row.
"""
import datetime
import os
import random
import subprocess
import sys
import tempfile
import time

NUMPY_COUNT = r'''
import sys, time
t0 = time.perf_counter()
import numpy as np
rows, holidays, out = sys.argv[1:4]
hol = np.loadtxt(holidays, dtype="datetime64[D]", ndmin=1)
pairs = np.loadtxt(rows, delimiter=",", dtype="datetime64[D]", ndmin=2)
a, b = pairs[:, 0], pairs[:, 1]
# The days after the earlier date up to and including the later one.
counts = np.busday_count(np.minimum(a, b) + 1, np.maximum(a, b) + 1, weekmask="1111100", holidays=hol)
np.savetxt(out, counts, fmt="%d")
print(time.perf_counter() - t0, file=sys.stderr)
'''

NUMPY_DATE = r'''
import sys, time
t0 = time.perf_counter()
import numpy as np
rows, holidays, out = sys.argv[1:4]
hol = np.loadtxt(holidays, dtype="datetime64[D]", ndmin=1)
cal = np.busdaycalendar(weekmask="1111100", holidays=hol)
data = np.loadtxt(rows, delimiter=",", dtype=[("from", "datetime64[D]"), ("n", "i4")], ndmin=1)
start, n = data["from"], data["n"]
result = start.copy()
# The n-th counted day after FROM: roll forward from the day after it and
# take n - 1 more; before FROM likewise backward from the day before it.
ahead, back = n > 0, n < 0
result[ahead] = np.busday_offset(start[ahead] + 1, n[ahead] - 1, roll="forward", busdaycal=cal)
result[back] = np.busday_offset(start[back] - 1, n[back] + 1, roll="backward", busdaycal=cal)
np.savetxt(out, result.astype(str), fmt="%s")
print(time.perf_counter() - t0, file=sys.stderr)
'''


def timed(command, env=None):
    """Wall seconds, peak RSS in KiB and stderr of one run under /usr/bin/time -v."""
    start = time.perf_counter()
    run = subprocess.run(["/usr/bin/time", "-v"] + command, env=env, capture_output=True, text=True)
    seconds = time.perf_counter() - start
    rss = next(int(line.split(":")[1]) for line in run.stderr.splitlines() if "Maximum resident set size" in line)
    if run.returncode != 0:
        sys.exit(f"{command[0]} failed:\n{run.stderr}")
    return seconds, rss, run.stderr


def best_of(count, command, env=None):
    runs = [timed(command, env) for _ in range(count)]
    return min(runs, key=lambda r: r[0])


def iso(day):
    return datetime.date.fromordinal(day).isoformat()


def main():
    cli = os.path.abspath(sys.argv[1])
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    rng = random.Random(25)
    first = datetime.date(1948, 1, 1).toordinal()
    last = datetime.date(2100, 12, 31).toordinal()
    with tempfile.TemporaryDirectory() as work:
        path = lambda name: os.path.join(work, name)
        listed = sorted({iso(rng.randint(first, last)) for _ in range(100)})
        while len(listed) < 100:
            listed = sorted(set(listed) | {iso(rng.randint(first, last))})
        holidays = subprocess.run([cli, "holidays", "1946", "2103"], capture_output=True, text=True, check=True).stdout
        with open(path("holidays.txt"), "w") as f:
            f.write(holidays + "\n".join(listed) + "\n")
        with open(path("pairs.csv"), "w") as f:
            f.writelines(f"{iso(rng.randint(first, last))},{iso(rng.randint(first, last))}\n" for _ in range(rows))
        with open(path("steps.csv"), "w") as f:
            f.writelines(f"{iso(rng.randint(first, last))},{rng.randint(-500, 500)}\n" for _ in range(rows))

        options = ["--weekdays", "sat,sun", "--holidays", "--dates", ",".join(listed)]
        numpy_env = {k: v for k, v in os.environ.items() if k not in ("OPENBLAS_CORETYPE", "OPENBLAS_L2_SIZE")}
        for kind, rows_file, script in (("count", "pairs.csv", NUMPY_COUNT), ("date", "steps.csv", NUMPY_DATE)):
            out_z, out_n = path(kind + ".zendaly"), path(kind + ".numpy")
            # The shell only redirects; /usr/bin/time measures zendaly-cli itself.
            z_time, z_rss, _ = best_of(3, ["sh", "-c", 'exec "$0" "$@" > ' + out_z, cli, kind, "--batch",
                                           path(rows_file)] + options)
            n_time, n_rss, n_err = best_of(3, ["/usr/bin/python3", "-c", script, path(rows_file),
                                               path("holidays.txt"), out_n], numpy_env)
            n_inner = float(n_err.splitlines()[0])
            print(f"{kind} --batch, {rows} rows: zendaly {z_time:.3f} s ({rows / z_time / 1e6:.2f} M rows/s, "
                  f"peak {z_rss / 1024:.1f} MiB); numpy {n_time:.3f} s ({n_inner:.3f} s inside Python, "
                  f"peak {n_rss / 1024:.1f} MiB); ratio {z_time / n_time:.2f} (against numpy's inside time "
                  f"{z_time / n_inner:.2f})")
            with open(out_z) as z, open(out_n) as n:
                ours = [line.rstrip("\n").rsplit(",", 1)[1] for line in z]
                theirs = [line.strip() for line in n]
            differ = [i for i, (a, b) in enumerate(zip(ours, theirs)) if a != b]
            if len(ours) != rows or len(theirs) != rows or differ:
                sys.exit(f"{kind}: results differ on {len(differ)} rows, first {differ[:5]}")
            print(f"{kind}: zendaly and numpy agree on all {rows} rows")


if __name__ == "__main__":
    main()
