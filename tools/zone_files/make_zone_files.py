#!/usr/bin/env python3
"""Writes the time-zone histories shipped in data/ (TZ.tz_def and *.tz) from
the IANA time-zone database that Python's zoneinfo reads (Debian package
tzdata).

    python3 tools/zone_files/make_zone_files.py data

Each file covers 1970..2037: a first period from the local midnight before
1970-01-01 0:00 UT, then one period per change of the UT offset. A period starts at
the local clock time of the change in its own offset (spring: 3:00 summer
time, autumn: 1:00 winter time in New York), so its UT start is the moment of
the change. Offsets are written west positive, as the files count them.
"""
import datetime
import os
import sys
import zoneinfo

FIRST = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
LAST = datetime.datetime(2038, 1, 1, tzinfo=datetime.timezone.utc)
STEP = datetime.timedelta(hours=6)

# file name, place, IANA zone
ZONES = [
    ("TZ.tz_def", "New York", "America/New_York"),
    ("New_York.tz", "New York", "America/New_York"),
    ("Chicago.tz", "Chicago", "America/Chicago"),
    ("London.tz", "London", "Europe/London"),
    ("Frankfurt.tz", "Frankfurt", "Europe/Berlin"),
    ("Moscow.tz", "Moscow", "Europe/Moscow"),
    ("Mumbai.tz", "Mumbai", "Asia/Kolkata"),
    ("Tokyo.tz", "Tokyo", "Asia/Tokyo"),
    ("Sydney.tz", "Sydney", "Australia/Sydney"),
]


def offset_hours(zone, moment):
    return moment.astimezone(zone).utcoffset().total_seconds() / 3600


def west_text(east):
    text = "%.5f" % -east
    text = text.rstrip("0")
    if text.endswith("."):
        text += "0"
    return "0.0" if text in ("-0.0", "0.0") else text


def period_line(zone, start, whole_hour):
    east = offset_hours(zone, start)
    local = (start + datetime.timedelta(hours=east)).replace(tzinfo=None)
    if not whole_hour:
        local = local.replace(hour=0, minute=0, second=0)
    if local.minute or local.second:
        raise SystemExit("%s: change at %s does not start on a whole local hour" % (zone.key, start))
    return "%s,%d,%d,%d,%d" % (west_text(east), local.month, local.day, local.year, local.hour)


def zone_lines(place, name):
    zone = zoneinfo.ZoneInfo(name)
    lines = ["// %s: %s of the IANA time-zone database, 1970-2037" % (place, name),
             "Place=" + place, period_line(zone, FIRST, False)]
    t = FIRST + STEP
    while t < LAST:
        before = t - STEP
        if offset_hours(zone, t) != offset_hours(zone, before):
            low, high = before, t
            while high - low > datetime.timedelta(seconds=1):
                middle = low + (high - low) / 2
                if offset_hours(zone, middle) == offset_hours(zone, low):
                    low = middle
                else:
                    high = middle
            lines.append(period_line(zone, high, True))
        t += STEP
    return lines


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data"
    for file_name, place, name in ZONES:
        with open(os.path.join(folder, file_name), "w", newline="") as out:
            out.write("".join(line + "\r\n" for line in zone_lines(place, name)))


if __name__ == "__main__":
    main()
