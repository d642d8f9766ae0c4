#!/usr/bin/python3
"""count --batch and date --batch with closures and with a company calendar
file over 10^6 random rows, against numpy's busday_count and busday_offset
given the same days as holidays, each a whole job, in the same run.

    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 bench/BatchRulesBench.py build/bin/zendaly-cli [ROWS]

Excluded: Saturday, Sunday, the holidays (current law), and either
--monthly 1wed --yearly 12-29..01-03, or a calendar file with a monthly
first Wednesday, a yearly 29 December to 4 January and a yearly summer
closure 13 to 16 August. The closures' days for numpy are worked out here
in Python from the rules. Rows lie in 2000..2030. Prints the wall time of
each job (best of three), the ratio zendaly / numpy and the peak memory,
then checks that both give the same result on every row.
"""
import datetime
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from BatchBench import NUMPY_COUNT, NUMPY_DATE, best_of, iso  # noqa: E402

CALENDAR = (
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Bench//EN\r\n"
    "BEGIN:VEVENT\r\nUID:wed@bench\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:19980107\r\n"
    "RRULE:FREQ=MONTHLY;BYDAY=1WE\r\nSUMMARY:Meeting day\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:newyear@bench\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:19981229\r\n"
    "DTEND;VALUE=DATE:19990105\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:New year\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:summer@bench\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:19990813\r\n"
    "DTEND;VALUE=DATE:19990817\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Summer\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n")


def first_wednesdays(years):
    for year in years:
        for month in range(1, 13):
            day = datetime.date(year, month, 1)
            yield day + datetime.timedelta(days=(2 - day.weekday()) % 7)


def span(year, month, day, length):
    start = datetime.date(year, month, day)
    return [start + datetime.timedelta(days=i) for i in range(length)]


def closure_days(years):
    days = set(first_wednesdays(years))
    for year in years:
        days.update(span(year, 12, 29, 6))  # 12-29..01-03
    return days


def calendar_days(years):
    days = {d for d in first_wednesdays(years) if d >= datetime.date(1998, 1, 7)}
    for year in years:
        if year >= 1998:
            days.update(span(year, 12, 29, 7))  # 12-29..01-04
        if year >= 1999:
            days.update(span(year, 8, 13, 4))
    return days


def main():
    cli = os.path.abspath(sys.argv[1])
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    rng = random.Random(32)
    first = datetime.date(2000, 1, 1).toordinal()
    last = datetime.date(2030, 12, 31).toordinal()
    years = range(1990, 2041)
    numpy_env = {k: v for k, v in os.environ.items() if k not in ("OPENBLAS_CORETYPE", "OPENBLAS_L2_SIZE")}
    with tempfile.TemporaryDirectory() as work:
        path = lambda name: os.path.join(work, name)
        holidays = subprocess.run([cli, "holidays", "1990", "2040"], capture_output=True, text=True, check=True).stdout
        with open(path("company.ics"), "w", newline="") as f:
            f.write(CALENDAR)
        with open(path("pairs.csv"), "w") as f:
            f.writelines(f"{iso(rng.randint(first, last))},{iso(rng.randint(first, last))}\n" for _ in range(rows))
        with open(path("steps.csv"), "w") as f:
            f.writelines(f"{iso(rng.randint(first, last))},{rng.randint(-500, 500)}\n" for _ in range(rows))
        setups = (
            ("--monthly 1wed --yearly 12-29..01-03", ["--monthly", "1wed", "--yearly", "12-29..01-03"], closure_days(years)),
            ("--dates-file company.ics", ["--dates-file", path("company.ics")], calendar_days(years)),
        )
        for title, extra, days in setups:
            with open(path("holidays.txt"), "w") as f:
                f.write(holidays + "".join(d.isoformat() + "\n" for d in sorted(days)))
            options = ["--weekdays", "sat,sun", "--holidays"] + extra
            for kind, rows_file, script in (("count", "pairs.csv", NUMPY_COUNT), ("date", "steps.csv", NUMPY_DATE)):
                out_z, out_n = path(kind + ".zendaly"), path(kind + ".numpy")
                z_time, z_rss, _ = best_of(3, ["sh", "-c", 'exec "$0" "$@" > ' + out_z, cli, kind, "--batch",
                                               path(rows_file)] + options)
                n_time, n_rss, n_err = best_of(3, ["/usr/bin/python3", "-c", script, path(rows_file),
                                                   path("holidays.txt"), out_n], numpy_env)
                n_inner = float(n_err.splitlines()[0])
                with open(out_z) as z, open(out_n) as n:
                    ours = [line.rstrip("\n").rsplit(",", 1)[1] for line in z]
                    theirs = [line.strip() for line in n]
                differ = [i for i, (a, b) in enumerate(zip(ours, theirs)) if a != b]
                print(f"{kind} --batch {title}, {rows} rows: zendaly {z_time:.3f} s (peak {z_rss / 1024:.1f} MiB); "
                      f"numpy {n_time:.3f} s ({n_inner:.3f} s inside Python, peak {n_rss / 1024:.1f} MiB); "
                      f"ratio {z_time / n_time:.2f} (against numpy's inside time {z_time / n_inner:.2f})")
                if len(ours) != rows or len(theirs) != rows or differ:
                    sys.exit(f"{kind} {title}: results differ on {len(differ)} rows, first {differ[:5]}")
                print(f"{kind} {title}: zendaly and numpy agree on all {rows} rows")


if __name__ == "__main__":
    main()
