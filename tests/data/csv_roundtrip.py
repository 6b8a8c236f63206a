#!/usr/bin/env python3
"""Reads or writes a delimited label file with Python's csv module.

  csv_roundtrip.py read  CSVFILE HEXFILE   rows of CSVFILE -> HEXFILE
  csv_roundtrip.py write HEXFILE CSVFILE   rows of HEXFILE -> CSVFILE, all quoted

HEXFILE holds one row a line, each field as hex bytes, fields separated by
one space, so any byte of a field survives the trip. The csv file is read
and written as latin-1, which maps every byte to itself.
"""
import csv
import sys


def main():
    mode, src, dst = sys.argv[1:4]
    if mode == "read":
        with open(src, newline="", encoding="latin-1") as f, open(dst, "w") as out:
            for row in csv.reader(f):
                out.write(" ".join(field.encode("latin-1").hex() for field in row) + "\n")
    elif mode == "write":
        with open(src) as f, open(dst, "w", newline="", encoding="latin-1") as out:
            w = csv.writer(out, quoting=csv.QUOTE_ALL)
            for line in f:
                w.writerow([bytes.fromhex(h).decode("latin-1") for h in line.split(" ")])
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()
