"""What the date --batch references share: the program's own holidays, a
judge of closed days built from one set of options, and a batch of rows run
through the program and compared with the reference's answers."""

import datetime
import subprocess


def holidays(cli, first, last):
    out = subprocess.run([cli, "holidays", str(first), str(last)], check=True, capture_output=True, text=True).stdout
    return {datetime.date.fromisoformat(line) for line in out.split()}


def closed_judge(weekdays, with_holidays, listed, year_end, holiday_days):
    """weekdays as isoweekday (7 = Sunday); year_end as (month, day) pairs."""
    def closed(day):
        return (day.isoweekday() in weekdays or (with_holidays and day in holiday_days) or day in listed
                or (day.month, day.day) in year_end)
    return closed


def wrong_answers(args, rows, expected):
    """Runs rows of (start, n) through args (a date --batch command line) and
    counts the answers that differ from expected(start, n), naming the first
    five; None when the run gave no answer for each row."""
    text = "".join(f"{start.isoformat()},{n}\n" for start, n in rows)
    done = subprocess.run(args, input=text, capture_output=True, text=True)
    lines = done.stdout.splitlines()
    if done.returncode != 0 or len(lines) != len(rows):
        print(f"{' '.join(args[1:])}: status {done.returncode}, {len(lines)} lines\n{done.stderr[:2000]}")
        return None
    wrong = 0
    for (start, n), line in zip(rows, lines):
        want = expected(start, n)
        got = line.split(",")[2]
        if got != want:
            wrong += 1
            if wrong <= 5:
                print(f"{' '.join(args[1:])[:160]}: {start},{n} gave {got}, expected {want}")
    return wrong
