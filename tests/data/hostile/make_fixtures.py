#!/usr/bin/env python3
"""Writes the small malformed data files of this directory from the first example file.

The big ones (31 records, 30 records and a blank line, a 5 MB line of commas, a 10,000
character patient name) are made by the test itself at run time.
Run from anywhere: python3 tests/data/hostile/make_fixtures.py
"""
import pathlib
import random

here = pathlib.Path(__file__).resolve().parent
example = here.parents[2] / "examples" / "P1.dat"
lines = example.read_bytes().split(b"\r\n")
records = [lines[i:i + 13] for i in range(0, 13 * 12, 13)]


def joined(recs, end=b"\r\n"):
    return end.join(b for r in recs for b in r) + end


def write(name, data):
    (here / name).write_bytes(data)


# The second record stops inside its cup row.
write("truncated_in_record.dat", joined(records[:1]) + b"\r\n".join(records[1][:5]) +
      b"\r\n\"Kontrastring gef")

write("empty.dat", b"")

rng = random.Random(20240307)
write("binary_garbage.dat", bytes(rng.randrange(256) for _ in range(4096)))

month13 = [list(r) for r in records[:3]]
month13[1][2] = b'"Date of x-ray:",941315'
write("month_13.dat", joined(month13))

missing = [list(r) for r in records[:3]]
missing[0][4] = b'"Gelenkskontur gefunden",44.78'
write("missing_field.dat", joined(missing))

surplus = [list(r) for r in records[:3]]
surplus[0][4] = b'"Gelenkskontur gefunden",44.78,38.21,12.5'
write("surplus_field.dat", joined(surplus))

write("lone_cr.dat", joined(records[:3], b"\r"))
