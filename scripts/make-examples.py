#!/usr/bin/env python3
"""Writes the example data files in examples/: invented patients, 13 rows per radiograph,
CR LF line ends, Windows-1252 bytes. Run from anywhere; the output is deterministic.

P1.dat        right hip, 12 radiographs over six years, one date out of order, a few grid
              distances 3 mm or more off their neighbours, one head status "nodata".
P2.dat        left hip, no wear data ("quer"/"nodata") and no inclination anywhere;
              anteversion present, so the angle graph stays.
P3.dat        right hip, no head data and neither inclination nor anteversion anywhere.
P4.dat        left hip, a patient name with Windows-1252 letters (u umlaut, sharp s).
P5.dat        31 radiographs: refused with the overflow message.
truncated.dat the second radiograph stops after its angle row: refused as invalid.
"""

import pathlib
import random

OUT = pathlib.Path(__file__).resolve().parent.parent / "examples"

HEAD_MISSING = "PCA-Gelenkskontur fehlt - keine Gelenkswerte!"
CUP_MISSING = "RM-Kontrastring fehlt - keine Pfannenwerte!"
INCLINATION_MISSING = "Drehwinkel-Pfanne nicht ermittelbar!"
ANTEVERSION_MISSING = "Kippwinkel-Pfanne nicht ermittelbar!"


def q(text):
    return '"' + text + '"'


def num(value):
    return f"{value:.2f}"


def record(n, patient, date, side, r):
    """The 13 rows of one radiograph; r holds the values and statuses."""
    rows = [
        q(f"Follow-up radiograph no. {n}"),
        ",".join(q(p) for p in patient),
        q("Date of x-ray:") + "," + date,
        q("Side:") + "," + q(side),
        ",".join([q(r["headStatus"]), num(r["headY"]), num(r["headX"])]),
        ",".join([q(r["cupStatus"]), num(r["cupY"]), num(r["cupX"])]),
        ",".join([q(r["inclStatus"]), num(r["incl"]), q(r["anteStatus"]), num(r["ante"])]),
        q("Calibration: ball diameter 28.00 mm, magnification corrected"),
        q("Distances of the comparability grid (mm):"),
        ",".join(f"{q(f'Y{k + 1}')},{num(d)}" for k, d in enumerate(r["yLines"])),
        ",".join(f"{q(f'X{k + 1}')},{num(d)}" for k, d in enumerate(r["xLines"])),
        q("Polyethylene wear (x, y):"),
        ",".join(["3", "1", q("W"), q(r["wearStatus"]), num(r["wearX"]), num(r["wearY"]),
                  "0", q("end")]),
    ]
    return rows


def values(rng, years, grid_offset=(0.0, 0.0)):
    """Plausible values of one radiograph taken `years` after the operation: head and cup
    migrate cranially and medially, the head faster as the polyethylene wears."""
    return {
        "headStatus": "Gelenkskontur gefunden",
        "headY": 45.0 + 0.35 * years + rng.uniform(-0.3, 0.3),
        "headX": 38.0 - 0.10 * years + rng.uniform(-0.3, 0.3),
        "cupStatus": "Kontrastring gefunden",
        "cupY": 47.5 + 0.25 * years + rng.uniform(-0.3, 0.3),
        "cupX": 40.0 - 0.15 * years + rng.uniform(-0.3, 0.3),
        "inclStatus": "Inklination",
        "incl": 44.0 + 0.6 * years + rng.uniform(-1.0, 1.0),
        "anteStatus": "Anteversion",
        "ante": 14.0 + 0.4 * years + rng.uniform(-1.0, 1.0),
        "yLines": [base + grid_offset[0] + rng.uniform(-0.8, 0.8) for base in (12.0, 24.5, 37.0)],
        "xLines": [base + grid_offset[1] + rng.uniform(-0.8, 0.8) for base in (11.5, 23.0, 34.5)],
        "wearStatus": "Abrieb",
        "wearX": min(2.0, 0.10 * years + rng.uniform(0.0, 0.05)),
        "wearY": min(2.0, 0.18 * years + rng.uniform(0.0, 0.05)),
    }


def years_between(first, date):
    def days(d):
        if len(d) == 6:
            d = "19" + d
        return int(d[0:4]) * 365 + int(d[4:6]) * 30.4 + int(d[6:8])
    return (days(date) - days(first)) / 365.0


def write(name, records):
    lines = [row for rec in records for row in rec]
    data = "\r\n".join(lines) + "\r\n"
    (OUT / name).write_bytes(data.encode("cp1252"))


def series(patient, side, dates, seed, adjust=None, grid_offsets=None):
    rng = random.Random(seed)
    first = min(dates, key=lambda d: d if len(d) == 8 else "19" + d)
    recs = []
    for n, date in enumerate(dates, start=1):
        offset = (grid_offsets or {}).get(n, (0.0, 0.0))
        r = values(rng, years_between(first, date), offset)
        if adjust:
            adjust(n, r)
        recs.append(record(n, patient, date, side, r))
    return recs


def p1():
    dates = ["940615", "940802", "941110", "950320", "951004", "960412", "970115",
             "980312", "19990622", "20000228", "19990105", "20000915"]

    def adjust(n, r):
        if n == 6:
            r["headStatus"] = "nodata"
    # Radiographs 4, 8 and 11 were taken with a differently placed grid.
    offsets = {4: (3.6, 0.0), 8: (0.0, -3.4), 11: (3.2, 3.1)}
    return series(("Mustermann", "Erika", "03.07.1938"), "R", dates, 1, adjust, offsets)


def p2():
    dates = ["19970210", "19970410", "19971020", "19980415", "19990412", "20000510",
             "20010620", "20020701"]

    def adjust(n, r):
        r["wearStatus"] = "quer" if n % 2 else "nodata"
        r["wearX"] = r["wearY"] = 0.0
        r["inclStatus"] = INCLINATION_MISSING
        r["incl"] = 0.0
    return series(("Beispiel", "Hans", "21.11.1950"), "L", dates, 2, adjust)


def p3():
    dates = ["20010115", "20010312", "20010910", "20020911", "20030915", "20040920"]

    def adjust(n, r):
        r["headStatus"] = HEAD_MISSING if n != 3 else "nodata"
        r["headY"] = r["headX"] = 0.0
        r["inclStatus"] = INCLINATION_MISSING
        r["anteStatus"] = ANTEVERSION_MISSING if n != 5 else "nodata"
        r["incl"] = r["ante"] = 0.0
    return series(("Probe", "Anna", "08.02.1946"), "R", dates, 3, adjust)


def p4():
    dates = ["960903", "961201", "970602", "980608", "990614"]
    return series(("M\u00fcller-Wei\u00df", "J\u00fcrgen", "17.09.1941"), "L", dates, 4)


def p5():
    dates = []
    for k in range(31):
        month = 1 + (k * 4) % 12
        year = 1995 + (k * 4) // 12
        dates.append(f"{year:04d}{month:02d}15")
    return series(("Langzeit", "Otto", "30.04.1939"), "R", dates, 5)


def truncated():
    recs = series(("Kurz", "Eva", "02.12.1955"), "R", ["20050110", "20050620"], 6)
    recs[1] = recs[1][:7]
    return recs


def main():
    OUT.mkdir(exist_ok=True)
    write("P1.dat", p1())
    write("P2.dat", p2())
    write("P3.dat", p3())
    write("P4.dat", p4())
    write("P5.dat", p5())
    write("truncated.dat", truncated())


if __name__ == "__main__":
    main()
