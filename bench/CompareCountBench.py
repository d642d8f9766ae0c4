#!/usr/bin/python3
"""Two builds of count_bench in one run, in turns (A, B, A, B, ...), so that
the machine's load falls on both alike: each case's count time and its ratio
against the day-by-day reference per run, then the medians and B against A.

    /usr/bin/python3 bench/CompareCountBench.py OLD/count_bench NEW/count_bench [ROUNDS]

To compare with an older commit, build its count_bench in a worktree of its own:

    git worktree add --detach /tmp/old COMMIT
    cmake -S /tmp/old -B /tmp/old/build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENDALY_BUILD_HELP=OFF
    cmake --build /tmp/old/build --target count_bench
"""
import re
import statistics
import subprocess
import sys

# "current_law/spread       count     2.677 us, reference    2795.4 ms: 1044245 times faster"
# Older builds colour their output whatever it goes to.
COLOUR = re.compile(r"\x1b\[[0-9;]*m")
SUMMARY = re.compile(r"^(\S+)\s+count\s+([\d.]+) us, reference\s+([\d.]+) ms:\s+(\d+) times faster")


def run(binary):
    out = subprocess.run([binary], capture_output=True, text=True, check=True).stdout
    cases = {}
    for line in COLOUR.sub("", out).splitlines():
        match = SUMMARY.match(line)
        if match:
            cases[match[1]] = (float(match[2]), float(match[3]), float(match[4]))
    if not cases:
        sys.exit(f"{binary}: no summary lines in its output")
    return cases


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    binaries = {"A": sys.argv[1], "B": sys.argv[2]}
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    runs = {"A": [], "B": []}
    for round_ in range(rounds):
        for label, binary in binaries.items():
            runs[label].append(run(binary))
            for case, (count, reference, ratio) in sorted(runs[label][-1].items()):
                print(f"round {round_ + 1} {label}  {case:24} count {count:7.3f} us  reference {reference:8.1f} ms  "
                      f"ratio {ratio:10.0f}")
    print(f"\nA = {binaries['A']}\nB = {binaries['B']}\nmedians over {rounds} rounds:")
    for case in sorted(runs["A"][0]):
        median = {label: [statistics.median(r[case][i] for r in runs[label]) for i in range(3)] for label in runs}
        (count_a, _, ratio_a), (count_b, _, ratio_b) = median["A"], median["B"]
        print(f"{case:24} count A {count_a:7.3f} us, B {count_b:7.3f} us (B/A {count_b / count_a:5.2f}); "
              f"ratio A {ratio_a:9.0f}, B {ratio_b:9.0f} (B/A {ratio_b / ratio_a:5.2f})")


if __name__ == "__main__":
    main()
