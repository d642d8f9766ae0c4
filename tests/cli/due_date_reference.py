#!/usr/bin/python3
"""date --batch against a computation of its own: 3,000 random rows for each
unit, --month-end and roll, under several sets of closed days. Month
arithmetic by the calendar module, rolls and counted days one day at a time
over the program's own holidays (zendaly-cli holidays)."""

import calendar
import datetime
import random
import sys

from date_batch_reference import closed_judge, holidays, wrong_answers

CLI = sys.argv[1]
ROWS = 3000
ONE = datetime.timedelta(days=1)


HOLIDAYS = holidays(CLI, 1900, 2200)

# The sets of closed days: options, weekdays (isoweekday: 7 = Sunday), holidays,
# listed days and the year-end span as (month, day) pairs.
YEAR_END = {"administrative": {(12, 29), (12, 30), (12, 31), (1, 1), (1, 2), (1, 3)},
            "banks": {(12, 31), (1, 1), (1, 2), (1, 3)}}


def make_variants(rng):
    listed = sorted({datetime.date(2020, 1, 1) + datetime.timedelta(days=rng.randrange(0, 3000)) for _ in range(200)})
    return [
        (["--closed", "banks"], {6, 7}, True, set(), YEAR_END["banks"]),
        (["--closed", "administrative"], {6, 7}, True, set(), YEAR_END["administrative"]),
        (["--weekdays", "sat,sun", "--holidays"], {6, 7}, True, set(), set()),
        (["--weekdays", "sun,wed", "--dates", ",".join(d.isoformat() for d in listed), "--closed", "banks"],
         {7, 3, 6}, True, set(listed), YEAR_END["banks"]),
    ]


def add_months(day, n):
    months = day.year * 12 + day.month - 1 + n
    year, month = divmod(months, 12)
    return datetime.date(year, month + 1, min(day.day, calendar.monthrange(year, month + 1)[1]))


def step(day, n, unit, month_end, closed):
    if unit == "counted":
        left, direction = abs(n), (1 if n > 0 else -1)
        while left:
            day += direction * ONE
            if not closed(day):
                left -= 1
        return day
    if unit == "days":
        day += n * ONE
    elif unit == "weeks":
        day += 7 * n * ONE
    else:
        day = add_months(day, n * (12 if unit == "years" else 1))
    if month_end:
        day = day.replace(day=calendar.monthrange(day.year, day.month)[1])
    return day


def roll(day, how, closed):
    def following(d):
        while closed(d):
            d += ONE
        return d

    def preceding(d):
        while closed(d):
            d -= ONE
        return d

    if how == "following":
        return following(day)
    if how == "preceding":
        return preceding(day)
    if how == "modified-following":
        after = following(day)
        return after if (after.year, after.month) == (day.year, day.month) else preceding(day)
    return day


SPANS = {"counted": 400, "days": 3000, "weeks": 400, "months": 300, "years": 50}


def main():
    rng = random.Random(33)
    variants = make_variants(rng)
    failures = runs = 0
    for unit in ("counted", "days", "weeks", "months", "years"):
        for month_end in ((False, True) if unit in ("months", "years", "days") else (False,)):
            for how in ("none", "following", "preceding", "modified-following"):
                options, weekdays, with_holidays, listed, year_end = variants[(runs + runs // 4) % len(variants)]
                runs += 1
                closed = closed_judge(weekdays, with_holidays, listed, year_end, HOLIDAYS)
                rows = []
                for _ in range(ROWS):
                    start = datetime.date(1960, 1, 1) + datetime.timedelta(days=rng.randrange(0, 120 * 365))
                    n = 0 if rng.random() < 0.1 else rng.randint(-SPANS[unit], SPANS[unit])
                    rows.append((start, n))
                args = [CLI, "date", "--batch", "-"] + options
                if unit != "counted":
                    args += ["--unit", unit]
                if month_end:
                    args.append("--month-end")
                if how != "none":
                    args += ["--roll", how]
                wrong = wrong_answers(
                    args, rows, lambda start, n: roll(step(start, n, unit, month_end, closed), how, closed).isoformat())
                if wrong is None:
                    failures += 1
                    continue
                if wrong:
                    failures += 1
                print(f"{unit}{' --month-end' if month_end else ''} {how} {' '.join(options)[:40]}: "
                      f"{ROWS - wrong}/{ROWS} agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
