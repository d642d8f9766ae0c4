#!/usr/bin/python3
"""The time from start to the main window mapped and painted, zendaly against
a minimal Qt Widgets window (bench/MinimalWidgets.cpp: a menu, two date edits,
a button and a label) built beside it, on a private Xvfb display; runs of the
two interleaved, medians of many; with the CPU time each had used by its
first paint, which a busy machine disturbs less. bench/WindowStartTimer.cpp
times each run.

    /usr/bin/python3 bench/WindowStartBench.py build/bin/zendaly build/bench/minimal_widgets \\
        build/bench/window_start_timer [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile


def start_display():
    """A fresh Xvfb on a free display number; returns (process, ':N')."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def japanese_locale():
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return next((name for name in names if name.lower().replace("-", "") == "ja_jp.utf8"), None)


def main():
    zendaly, minimal, timer = (os.path.abspath(path) for path in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 40
    server, display = start_display()
    work = tempfile.mkdtemp(prefix="window-start-")
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = {key: value for key, value in os.environ.items() if key not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    # Both as a Japanese user starts them, each with settings of its own
    # that no earlier run changed.
    env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
    locale = japanese_locale()
    if locale:
        env.update(LANG=locale, LC_ALL=locale)
    programs = {"minimal Qt Widgets window": minimal, "zendaly": zendaly}

    def timed(name):
        config = tempfile.mkdtemp(dir=work)
        result = subprocess.run([timer, programs[name]], env=dict(env, XDG_CONFIG_HOME=config),
                                capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"{name}: {result.stderr.strip()}")
        return tuple(float(value) for value in result.stdout.split())

    try:
        for name in programs:  # the disk cache and the font cache warm
            timed(name)
            timed(name)
        samples = {name: [] for name in programs}
        for round_number in range(runs):
            order = list(programs) if round_number % 2 == 0 else list(reversed(programs))
            for name in order:
                samples[name].append(timed(name))
    finally:
        server.terminate()
        server.wait()
        subprocess.run(["rm", "-rf", work])

    floor = statistics.median(paint for _, paint, _ in samples["minimal Qt Widgets window"])
    cpu_floor = statistics.median(cpu for _, _, cpu in samples["minimal Qt Widgets window"])
    print(f"start to the main window mapped and painted, median of {runs} runs each, interleaved"
          f"{' under ' + locale if locale else ''}:")
    for name, values in samples.items():
        mapped = statistics.median(map_ms for map_ms, _, _ in values)
        painted = sorted(paint for _, paint, _ in values)
        quartiles = statistics.quantiles(painted, n=4)
        cpu = statistics.median(cpu for _, _, cpu in values)
        print(f"  {name}: mapped {mapped:.0f} ms, painted {statistics.median(painted):.0f} ms "
              f"(quartiles {quartiles[0]:.0f}-{quartiles[2]:.0f}), ratio {statistics.median(painted) / floor:.2f}; "
              f"CPU by then {cpu:.0f} ms, ratio {cpu / cpu_floor:.2f}")


if __name__ == "__main__":
    main()
