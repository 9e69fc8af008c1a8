#!/usr/bin/python3
"""Writes src/astrology/eclipses/world_outline.inc, the coarse coast outline
that the eclipse map draws when no map picture can be read: the land of
Natural Earth at 1:110m (public domain), as shipped in "land-110m.json" of
the npm package world-atlas 2.0.2 (TopoJSON, quantized, in degrees).

Every polygon ring of the "land" object is decoded (the arcs are
delta-encoded in quantized units and scaled by the file's transform; a
negative arc index stands for the reversed arc ~i), its points rounded to
0.01 degree, repeated points dropped, and closed (its last point equal to its
first). Rings of fewer than four points after that are left out. Each ring is
followed by the end mark {32767, 32767}.

Get the file with `npm pack world-atlas@2.0.2` and unpack it.

Usage: tools/world_outline/make_world_outline.py package/land-110m.json \
           > src/astrology/eclipses/world_outline.inc
"""

import json
import sys


def decoded_arcs(topology):
    sx, sy = topology["transform"]["scale"]
    tx, ty = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def ring_points(arcs, indexes):
    points = []
    for i in indexes:
        arc = arcs[i] if i >= 0 else list(reversed(arcs[~i]))
        # Joined arcs share their end point.
        points.extend(arc if not points else arc[1:])
    return points


def rings(topology):
    arcs = decoded_arcs(topology)
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"]
        if geometry["type"] == "Polygon":
            polygons = [polygons]
        for polygon in polygons:
            for ring in polygon:
                yield ring_points(arcs, ring)


def hundredths(points):
    out = []
    for lon, lat in points:
        p = (round(lon * 100), round(lat * 100))
        if not out or out[-1] != p:
            out.append(p)
    if out and out[0] != out[-1]:
        out.append(out[0])
    return out


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "package/land-110m.json"
    with open(path, encoding="utf-8") as f:
        topology = json.load(f)
    kept = [r for r in (hundredths(p) for p in rings(topology)) if len(r) >= 4]
    print("// Made by tools/world_outline/make_world_outline.py from Natural Earth's 1:110m")
    print("// land (public domain; world-atlas 2.0.2, land-110m.json); do not edit by hand.")
    print("// %d rings, %d points: (longitude, latitude) in 0.01 degree, each ring" % (
        len(kept), sum(len(r) for r in kept)))
    print("// closed and followed by the end mark {32767, 32767}.")
    for r in kept:
        line = ""
        for lon, lat in r + [(32767, 32767)]:
            item = "{%d, %d}," % (lon, lat)
            if line and len(line) + len(item) + 1 > 100:
                print(line)
                line = ""
            line = line + " " + item if line else item
        print(line)

if __name__ == "__main__":
    main()
