#!/usr/bin/env python3
"""Compares two `tmux capture-pane -e -N -p` captures cell by cell.

tmux writes a cell's colours and video only where they change, carried on
from cell to cell and row to row, so the state is followed through the
whole capture. Each cell is its character, foreground, background, bold,
reverse and blink. Exit status 0 when all 25 x 80 cells agree; otherwise
the differing cells (the first 20) go to standard error.
usage: pane_cells.py BEFORE AFTER
"""
import re
import sys

ROWS, COLS = 25, 80
SGR = re.compile(r"\x1b\[([0-9;]*)m")


def plain():
    return {"fg": "default", "bg": "default", "bold": 0, "reverse": 0, "blink": 0}


def apply(state, params):
    codes = [int(c) if c else 0 for c in params.split(";")]
    k = 0
    while k < len(codes):
        c = codes[k]
        if c == 0:
            state.update(plain())
        elif c in (1, 22):
            state["bold"] = 1 if c == 1 else 0
        elif c in (5, 25):
            state["blink"] = 1 if c == 5 else 0
        elif c in (7, 27):
            state["reverse"] = 1 if c == 7 else 0
        elif 30 <= c <= 37 or 90 <= c <= 97:
            state["fg"] = c - 30 if c < 90 else c - 90 + 8
        elif 40 <= c <= 47 or 100 <= c <= 107:
            state["bg"] = c - 40 if c < 100 else c - 100 + 8
        elif c in (39, 49):
            state["fg" if c == 39 else "bg"] = "default"
        elif c in (38, 48):
            key = "fg" if c == 38 else "bg"
            if codes[k + 1] == 5:
                state[key] = codes[k + 2]
                k += 2
            else:
                state[key] = tuple(codes[k + 2:k + 5])
                k += 4
        k += 1


def cells(path):
    state = plain()
    rows = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for line in lines[:ROWS]:
        row = []
        at = 0
        while at < len(line):
            m = SGR.match(line, at)
            if m:
                apply(state, m.group(1))
                at = m.end()
                continue
            row.append((line[at], state["fg"], state["bg"], state["bold"], state["reverse"],
                        state["blink"]))
            at += 1
        rows.append(row)
    return rows


def main():
    a, b = cells(sys.argv[1]), cells(sys.argv[2])
    differing = []
    for r in range(ROWS):
        for c in range(COLS):
            x = a[r][c] if r < len(a) and c < len(a[r]) else None
            y = b[r][c] if r < len(b) and c < len(b[r]) else None
            if x != y:
                differing.append(f"row {r + 1} col {c + 1}: {x} -> {y}")
    for d in differing[:20]:
        print(d, file=sys.stderr)
    if differing:
        print(f"{len(differing)} cells differ", file=sys.stderr)
    return 1 if differing else 0


sys.exit(main())
