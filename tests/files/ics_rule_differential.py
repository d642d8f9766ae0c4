#!/usr/bin/python3
"""Thousands of random recurrence rules through the program's calendar
reader and through two independent walkers: python-dateutil's rrule and
libical's iterator walked plainly. Wherever the two agree, the reader must
give exactly their days; a rule it reads otherwise fails the test.

Usage: ics_rule_differential.py ICS_RULE_DAYS [CASES] [SEED]"""
import datetime
import random
import subprocess
import sys
from time import monotonic

from dateutil import rrule

WEEKDAYS = ["MO", "TU", "WE", "TH", "FR", "SA", "SU"]
SUB_DAILY = {"HOURLY": 3600, "MINUTELY": 60, "SECONDLY": 1}


def random_start(rnd):
    year = rnd.choice([1900, 2000, 2100, 1996, rnd.randint(1990, 2040), rnd.randint(1990, 2040)])
    month = rnd.randint(1, 12)
    if rnd.random() < 0.1 and (year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)):
        month, day = 2, 29
    else:
        day = rnd.randint(1, 28 if month == 2 else 30)
    return datetime.date(year, month, day)


def random_case(rnd):
    """A rule, its DTSTART, RDATE and EXDATE values, and the years asked for."""
    freq = rnd.choices(["YEARLY", "MONTHLY", "WEEKLY", "DAILY", "HOURLY", "MINUTELY", "SECONDLY"],
                       weights=[25, 25, 15, 20, 6, 5, 4])[0]
    start = random_start(rnd)
    timed = freq in SUB_DAILY or rnd.random() < 0.2
    start_time = datetime.time(rnd.randint(0, 23), rnd.choice([0, 15, 30]), 0) if timed else None
    parts = ["FREQ=" + freq]
    interval = rnd.choices([1, rnd.randint(2, 5), rnd.choice([7, 12, 13, 48, 100, 400])], weights=[55, 35, 10])[0]
    if freq in SUB_DAILY:
        interval = {"HOURLY": rnd.choice([1, 5, 12, 24, 25, 48]), "MINUTELY": rnd.choice([1, 7, 90, 1440, 600]),
                    "SECONDLY": rnd.choice([1, 90, 3600, 30000])}[freq]
    if interval > 1:
        parts.append(f"INTERVAL={interval}")

    if freq in ("MONTHLY", "YEARLY") and rnd.random() < 0.4:
        days = []
        for _ in range(rnd.randint(1, 3)):
            n = rnd.choice([0, 0, 1, 2, 3, 4, 5, -1, -2, -5] + ([20, -10, 53] if freq == "YEARLY" else []))
            days.append((str(n) if n else "") + rnd.choice(WEEKDAYS))
        parts.append("BYDAY=" + ",".join(dict.fromkeys(days)))
    elif freq != "SECONDLY" and rnd.random() < 0.3:
        parts.append("BYDAY=" + ",".join(rnd.sample(WEEKDAYS, rnd.randint(1, 3))))
    # Rules by the hour, minute or second take only hours and weekdays here:
    # with rarer parts libical and dateutil walk them second by second for years.
    sub_daily = freq in SUB_DAILY
    # Nth weekdays and month days together rarely meet: libical looks for
    # their first month for centuries before it gives an instance.
    nth = any(p.startswith("BYDAY") and any(c.isdigit() for c in p) for p in parts)
    if freq != "WEEKLY" and not sub_daily and not nth and rnd.random() < 0.3:
        values = rnd.sample([1, 2, 13, 15, 28, 29, 30, 31, -1, -2, -7, -31], rnd.randint(1, 3))
        parts.append("BYMONTHDAY=" + ",".join(map(str, values)))
    if not sub_daily and rnd.random() < 0.3:
        parts.append("BYMONTH=" + ",".join(map(str, sorted(rnd.sample(range(1, 13), rnd.randint(1, 3))))))
    if freq == "YEARLY" and rnd.random() < 0.15:
        parts.append("BYWEEKNO=" + ",".join(map(str, rnd.sample([1, 2, 10, 26, 52, 53, -1, -2], rnd.randint(1, 2)))))
    if freq == "YEARLY" and rnd.random() < 0.15:
        parts.append("BYYEARDAY=" + ",".join(map(str, rnd.sample([1, 59, 60, 100, 200, 365, 366, -1, -306], rnd.randint(1, 2)))))
    if freq in SUB_DAILY and rnd.random() < 0.3:
        parts.append("BYHOUR=" + ",".join(map(str, sorted(rnd.sample(range(24), rnd.randint(1, 3))))))
    # Positions in sets of weekdays, as calendar programs write them (the
    # last workday of a month): with month days besides, libical looks for a
    # set that holds the position for thousands of years.
    byday = [p for p in parts if p.startswith("BYDAY")]
    if byday and not any(c.isdigit() for c in byday[0]) and not any(p.startswith("BYMONTHDAY") for p in parts) \
            and freq in ("YEARLY", "MONTHLY", "WEEKLY") and rnd.random() < 0.4:
        positions = [1, -1] if freq == "WEEKLY" else [1, 2, 3, 4, -1, -2]
        parts.append("BYSETPOS=" + ",".join(map(str, rnd.sample(positions, rnd.randint(1, 2)))))

    # The end: a count, an UNTIL of the start's type, or the years alone.
    end = rnd.random()
    if end < 0.35 or freq in SUB_DAILY and end < 0.7:
        parts.append(f"COUNT={rnd.randint(1, 40)}")
    elif end < 0.7:
        if freq in SUB_DAILY:
            span = datetime.timedelta(seconds=interval * SUB_DAILY[freq] * rnd.randint(1, 300))
        else:
            span = datetime.timedelta(days=rnd.choice([rnd.randint(0, 40), rnd.randint(0, 800), rnd.randint(0, 4000)]))
        until = datetime.datetime.combine(start, start_time or datetime.time()) + span
        if rnd.random() < 0.5 and not timed:
            until += datetime.timedelta(days=rnd.choice([-1, 1]))
        if until.year > 9999 or until.year < 1:
            until = datetime.datetime(2099, 12, 31)
        parts.append("UNTIL=" + (until.strftime("%Y%m%dT%H%M%S") if timed else until.strftime("%Y%m%d")))
    elif freq in SUB_DAILY:
        parts.append(f"COUNT={rnd.randint(1, 40)}")

    first_year = start.year + rnd.choice([0, 0, 0, 1, rnd.randint(0, 12), rnd.randint(0, 110)])
    last_year = first_year + rnd.choice([0, 1, 2, 4, 10])
    extra_days = lambda: [start + datetime.timedelta(days=rnd.randint(0, 900)) for _ in range(rnd.randint(1, 3))]
    rdates = extra_days() if rnd.random() < 0.15 else []
    exdates = extra_days() if rnd.random() < 0.15 else []
    return ";".join(parts), start, start_time, rdates, exdates, first_year, min(last_year, 9999)


def ics_value(day, time):
    return day.strftime("%Y%m%d") + (time.strftime("T%H%M%S") if time else "")


def calendar(rule, start, time, rdates, exdates):
    value = "" if time else ";VALUE=DATE"
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Test//Test//EN", "BEGIN:VEVENT", "UID:r@test",
             "DTSTAMP:20260101T000000Z", f"DTSTART{value}:{ics_value(start, time)}", "RRULE:" + rule]
    if rdates:
        lines.append(f"RDATE{value}:" + ",".join(ics_value(d, time) for d in rdates))
    if exdates:
        lines.append(f"EXDATE{value}:" + ",".join(ics_value(d, time) for d in exdates))
    return "\r\n".join(lines + ["END:VEVENT", "END:VCALENDAR", ""])


def dateutil_days(rule, start, time, rdates, exdates, first_year, last_year):
    """DTSTART, the rule's instances, RDATE values, less EXDATE days; days of the years asked for."""
    dtstart = datetime.datetime.combine(start, time or datetime.time())
    begin = datetime.datetime(first_year, 1, 1)
    end = datetime.datetime(last_year, 12, 31, 23, 59, 59)
    if begin.year > 9999:
        return set()
    try:
        days = {d.date() for d in rrule.rrulestr("RRULE:" + rule, dtstart=dtstart).between(begin, end, inc=True)}
    except (ValueError, IndexError):  # dateutil refuses hours an interval never reaches, weeks past 53: no verdict
        return None
    days.add(start)
    days.update(rdates)
    days.difference_update(exdates)
    return {d for d in days if first_year <= d.year <= last_year}


def parse_days(words):
    return {datetime.date(int(w[:4]), int(w[4:6]), int(w[6:])) for w in words}


def main(tool, cases=2000, seed=20270105):
    rnd = random.Random(seed)
    made = [random_case(rnd) for _ in range(cases)]
    text = "%%\n".join(f"{c[5]} {c[6]}\n" + calendar(*c[:5]) for c in made)
    began = monotonic()
    out = subprocess.run([tool], input=text.encode(), capture_output=True, check=True, timeout=600).stdout.decode()
    answers = out.splitlines()
    print(f"read and walked in {monotonic() - began:.1f} s")
    assert len(answers) == 2 * cases, (len(answers), cases)

    agreed = disagreed = refused = 0
    failures = []
    for i, case in enumerate(made):
        reader, plain = answers[2 * i].split(), answers[2 * i + 1].split()
        expected = dateutil_days(*case)
        if expected is None or plain[1] != "read" or parse_days(plain[2:]) != expected:
            disagreed += 1  # the references differ (or libical could not walk it): no verdict
            continue
        agreed += 1
        if reader[1] in ("cut", "many") or len(expected) > 1000:
            refused += 1
            continue
        got = parse_days(reader[2:]) if reader[1] == "read" else None
        if got != expected:
            failures.append((case, reader[1], sorted(got or set()) , sorted(expected)))

    print(f"{cases} rules: {agreed} with both references agreeing, {disagreed} where they differ, "
          f"{refused} of the agreed too long for the reader, {len(failures)} read differently")
    if failures:
        kinds = {}
        for case, *_ in failures:
            kind = case[0].split(";")[0][5:] + (" with UNTIL" if "UNTIL=" in case[0] else "")
            kinds[kind] = kinds.get(kind, 0) + 1
        print("read differently:", ", ".join(f"{n} {kind}" for kind, n in sorted(kinds.items())))
    for case, state, got, expected in failures[:10]:
        rule, start, time, rdates, exdates, first_year, last_year = case
        print(f"FAIL {rule} from {ics_value(start, time)} rdate {rdates} exdate {exdates} years {first_year}-{last_year}: "
              f"reader {state} {[str(d) for d in sorted(set(got) - set(expected))]} more, "
              f"{[str(d) for d in sorted(set(expected) - set(got))]} missing")
    assert agreed >= cases * 3 // 4, "the references agree too seldom for a verdict"
    assert refused <= agreed // 20, "the reader refuses too many ordinary rules"
    assert not failures


if __name__ == "__main__":
    main(sys.argv[1], *(int(a) for a in sys.argv[2:]))
