#!/usr/bin/python3
"""The CPU time of zendaly-cli's start against a minimal Qt Core program
built beside it (bench/MinimalCore.cpp), median of many runs of each,
interleaved; then the shared libraries a plain count loads.

    /usr/bin/python3 bench/CliStartBench.py build/bin/zendaly-cli build/bench/minimal_core [RUNS]
"""
import os
import statistics
import subprocess
import sys


def cpu_seconds(command):
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execv(command[0], command)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command} failed")
    return usage.ru_utime + usage.ru_stime


def main():
    cli, minimal = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    commands = {
        "minimal Qt Core": [minimal],
        "zendaly-cli --version": [cli, "--version"],
        "zendaly-cli count": [cli, "count", "2026-01-01", "2026-12-31", "--weekdays", "sat,sun", "--holidays"],
    }
    times = {name: [] for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            times[name].append(cpu_seconds(command))
    floor = statistics.median(times["minimal Qt Core"])
    for name, samples in times.items():
        median = statistics.median(samples)
        print(f"{name}: median CPU {median * 1000:.1f} ms over {runs} runs, ratio {median / floor:.2f}")
    # The libraries the dynamic loader maps for a plain count.
    trace = subprocess.run(commands["zendaly-cli count"], env=dict(os.environ, LD_DEBUG="files"),
                           capture_output=True, text=True).stderr
    libraries = sorted({line.split("file=")[1].split()[0] for line in trace.splitlines()
                        if "file=" in line and "[0];  generating link map" in line})
    print(f"a plain count loads {len(libraries)} libraries: {' '.join(libraries)}")
    for unwanted in ("Qt6Gui", "EGL", "libGL", "X11", "xcb", "fontconfig", "freetype", "harfbuzz"):
        if any(unwanted in library for library in libraries):
            print(f"unwanted: {unwanted}")


if __name__ == "__main__":
    main()
