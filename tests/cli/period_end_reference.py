#!/usr/bin/python3
"""date --batch --period against the Civil Code's own words, 3,000 random
rows for each unit, with and without 第142条's extension over several sets of
closed days. The reference reads the articles as written:

  第140条  the day of the event is not counted: the period starts the next day.
  第143条  weeks, months and years are counted by the calendar; a period that
           does not start at the beginning of a week, month or year ends the
           day before the day of the last week, month or year that answers to
           its first day, and at the end of the last month when that month
           has no such day.
  第141条  the period ends when its last day ends (a period that starts on
           the 1st thus ends on the last day of its last month).
  第142条  a last day on which, by custom, no business is done moves to the
           next day (and on over closed days that follow).

With --wrong-month-end the reference ends a period whose last month has no
matching day on the eve of that month's last day, and the script succeeds
only when the program's answers differ from it on such rows alone: the check
is shown to catch a wrong month-end rule."""

import calendar
import datetime
import random
import sys

from date_batch_reference import closed_judge, holidays, wrong_answers

CLI = sys.argv[1]
WRONG_MONTH_END = "--wrong-month-end" in sys.argv[2:]
ROWS = 3000
ONE = datetime.timedelta(days=1)


HOLIDAYS = holidays(CLI, 1900, 2200)
ADMINISTRATIVE_YEAR_END = {(12, 29), (12, 30), (12, 31), (1, 1), (1, 2), (1, 3)}


def last_day(year, month):
    return calendar.monthrange(year, month)[1]


def month_moved(year, month, n):
    """(year, month) n months after the given month."""
    index = year * 12 + (month - 1) + n
    return index // 12, index % 12 + 1


def period_end(event, n, unit):
    if n == 0:
        return event
    first = event + ONE  # 第140条
    if unit == "days":
        return first + (n - 1) * ONE
    if unit == "weeks":
        # The weekday of the first day, n weeks on; the period ends the day before.
        return first + 7 * n * ONE - ONE
    months = n * 12 if unit == "years" else n
    if first.day == 1:
        # The period starts at the beginning of a month: it ends at the end of its n-th month.
        year, month = month_moved(first.year, first.month, months - 1)
        return datetime.date(year, month, last_day(year, month))
    year, month = month_moved(first.year, first.month, months)
    if first.day > last_day(year, month):
        if WRONG_MONTH_END:
            return datetime.date(year, month, last_day(year, month)) - ONE
        return datetime.date(year, month, last_day(year, month))
    return datetime.date(year, month, first.day) - ONE


def make_variants(rng):
    listed = sorted({datetime.date(2000, 1, 1) + datetime.timedelta(days=rng.randrange(0, 10000)) for _ in range(300)})
    return [
        (["--closed", "administrative"], {6, 7}, True, set(), ADMINISTRATIVE_YEAR_END),
        (["--weekdays", "sat,sun", "--holidays"], {6, 7}, True, set(), set()),
        (["--weekdays", "sun", "--dates", ",".join(d.isoformat() for d in listed), "--closed", "banks"],
         {7, 6}, True, set(listed), {(12, 31), (1, 1), (1, 2), (1, 3)}),
    ]


def extended(day, closed):  # 第142条
    while closed(day):
        day += ONE
    return day


SPANS = {"days": 2000, "weeks": 300, "months": 240, "years": 40}


def main():
    rng = random.Random(143)
    variants = make_variants(rng)
    failures = runs = 0
    broken = False  # a run that gave no answers at all
    for unit in ("days", "weeks", "months", "years"):
        for extend in (False, True):
            options, weekdays, with_holidays, listed, year_end = variants[runs % len(variants)]
            runs += 1
            closed = closed_judge(weekdays, with_holidays, listed, year_end, HOLIDAYS)
            rows = []
            for _ in range(ROWS):
                # Month and year ends and leap days come often enough to be tried many times.
                start = datetime.date(1960, 1, 1) + datetime.timedelta(days=rng.randrange(0, 120 * 365))
                if rng.random() < 0.3:
                    start = datetime.date(start.year, start.month, last_day(start.year, start.month) - rng.randrange(0, 3))
                n = 0 if rng.random() < 0.05 else rng.randint(1, SPANS[unit])
                rows.append((start, n))
            args = [CLI, "date", "--batch", "-", "--unit", unit, "--period"] + options
            if extend:
                args += ["--roll", "following"]

            def expected(start, n):
                end = period_end(start, n, unit)
                return (extended(end, closed) if extend else end).isoformat()

            wrong = wrong_answers(args, rows, expected)
            if wrong is None:
                failures += 1
                broken = True
                continue
            if wrong:
                failures += 1
            print(f"{unit} {'extended' if extend else 'as is'} {' '.join(options)[:40]}: {ROWS - wrong}/{ROWS} agree")
    if WRONG_MONTH_END:
        print("the wrong month-end rule was " + ("caught" if failures and not broken else "NOT caught"))
        return 0 if failures and not broken else 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
