#!/usr/bin/python3
"""Writes src/astro_events/per_bar/star_table.inc, the rows of the program's
star table: the galactic centre, the Great Attractor and the Virgo Cluster,
then the 159 brightest named stars of the Swiss Ephemeris star catalogue
(Debian swe-standard-data, /usr/share/libswe/ephe/sefstars.txt).

One row per designation, under its first name in the file; names and
designations cut to 20 characters; equal magnitudes in file order. A row is a
star when its magnitude is below 999 and it has a proper motion or a
parallax, which leaves out the galaxies, poles and reference points of the
catalogue, and a magnitude of exactly 0 is the catalogue's "none given" (its
test star copied from an almanac), so that row is left out too. Vega and Aldebaran keep the magnitudes the program has always
shown for them (0.03 and 0.85).

The table is kept in the source, so a saved object's row names the same
star whatever catalogue is installed; positions still come from the
installed catalogue.

Usage: tools/star_table/make_star_table.py [sefstars.txt] > src/astro_events/per_bar/star_table.inc
"""

import sys

CATALOGUE = "/usr/share/libswe/ephe/sefstars.txt"
FIRST_ROWS = [("Gal. Center", "SgrA*", 999.99), ("Great Attractor", "GA", 999.99),
              ("Virgo Cluster", "VC", 999.99)]
STARS = 159
FIXED_MAGNITUDES = {"alLyr": 0.03, "alTau": 0.85}
ROOM = 20


def rows(path):
    with open(path, "rb") as f:
        for line in f:
            if line.startswith(b"#") or not line.strip():
                continue
            fields = [x.strip().decode("latin-1") for x in line.split(b",")]
            if len(fields) >= 14:
                yield fields


def is_star(fields):
    magnitude = float(fields[13])
    if magnitude >= 999 or magnitude == 0:
        return False
    return any(float(fields[k]) != 0 for k in (9, 10, 12))


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else CATALOGUE
    taken = {designation for _, designation, _ in FIRST_ROWS}
    found = []
    for order, fields in enumerate(rows(path)):
        name, designation = fields[0], fields[1]
        if not name or designation in taken or not is_star(fields):
            continue
        taken.add(designation)
        magnitude = FIXED_MAGNITUDES.get(designation, float(fields[13]))
        found.append((magnitude, order, name[:ROOM], designation[:ROOM]))
    found.sort(key=lambda r: (r[0], r[1]))
    if len(found) < STARS:
        sys.exit(f"make_star_table: only {len(found)} stars in {path}")
    print("// Made by tools/star_table/make_star_table.py from the Swiss Ephemeris star")
    print("// catalogue; do not edit by hand.")
    for name, designation, magnitude in FIRST_ROWS:
        print(f'{{"{name}", "{designation}", {magnitude:g}}},')
    for magnitude, _, name, designation in found[:STARS]:
        print(f'{{"{name}", "{designation}", {magnitude:g}}},')


if __name__ == "__main__":
    main()
