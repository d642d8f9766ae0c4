#!/usr/bin/python3
"""The program's calendar export through a second, independent reader
(python3-icalendar): every event all-day, DTEND the next day, UIDs unique,
and exactly the days, reasons and summaries the program meant to write."""
import datetime
import os
import subprocess
import sys
import tempfile

import icalendar


def main(writer):
    with tempfile.TemporaryDirectory() as folder:
        ics = os.path.join(folder, "sample.ics")
        tsv = os.path.join(folder, "expected.tsv")
        subprocess.run([writer, ics, tsv], check=True)
        with open(ics, "rb") as f:
            data = f.read()
        with open(tsv, encoding="utf-8") as f:
            expected = [tuple(line.rstrip("\n").split("\t")) for line in f]

    for line in data.split(b"\r\n"):
        assert len(line) <= 75, line
        line.decode("utf-8")  # no character cut by a fold

    calendar = icalendar.Calendar.from_ical(data)
    assert str(calendar["VERSION"]) == "2.0"
    assert str(calendar["PRODID"]).startswith("-//Zendaly//Zendaly ")
    assert str(calendar["X-WR-CALNAME"]) == "ゼンダリ 2027年 休日と個別除外日"
    found, uids = [], set()
    for event in calendar.walk("VEVENT"):
        start, end = event.decoded("DTSTART"), event.decoded("DTEND")
        assert type(start) is datetime.date and type(end) is datetime.date, (start, end)
        assert end - start == datetime.timedelta(days=1)
        uid = str(event["UID"])
        assert uid not in uids
        uids.add(uid)
        assert uid.startswith(start.strftime("%Y%m%d") + "-") and uid.endswith("@zendaly")
        found.append((start.strftime("%Y%m%d"), uid[9:uid.index("@")], str(event["SUMMARY"])))
    assert found == expected, (found, expected)
    assert len(found) > 20
    print(f"{len(found)} events read back")


if __name__ == "__main__":
    main(sys.argv[1])
