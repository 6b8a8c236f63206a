#!/usr/bin/env python3
"""Checks a PDF of labels placed on a sheet of label stock, as a viewer sees
it (pdftotext -bbox): the pages are the stock's paper, every word lies inside
one label's rectangle with at least 1/16 inch to each edge (less a
tolerance for output that went through a spooler), label k of the run is on
position START + k - 1 (its first word is its number, 01, 02 ...), the
positions before START are empty, and the outlines of the sheet's labels
are drawn or not.

usage: check_sheet_pdf.py PDF UNIT W H ACROSS DOWN LEFT TOP PITCH_X PITCH_Y
                          PAPER_W PAPER_H START COUNT OUTLINES [REFERENCE]
UNIT is "in" or "mm"; OUTLINES is yes, no or any. With REFERENCE (a PDF
already checked), PDF is one that went through a spooler, whose fonts may
have been re-encoded so that its text no longer reads back: each label's
words must then stand where they stand in REFERENCE (within half a point),
instead of being read."""
import html
import re
import subprocess
import sys
import tempfile


def main():
    a = sys.argv[1:]
    if len(a) < 15:
        sys.exit(__doc__)
    pdf, unit = a[0], a[1]
    k = 72.0 if unit == "in" else 72.0 / 25.4
    w, h = float(a[2]) * k, float(a[3]) * k
    across, down = int(a[4]), int(a[5])
    left, top, px, py = (float(v) * k for v in a[6:10])
    paper_w, paper_h = float(a[10]) * k, float(a[11]) * k
    start, count, outlines = int(a[12]), int(a[13]), a[14]
    reference = a[15] if len(a) > 15 else None
    # A spooler may round the page's coordinates by a fraction of a point.
    clear = 72.0 / 16 - (0.05 if reference is None else 0.25)
    per_sheet = across * down

    pages = read_pages(pdf)
    problems = []
    sheets = (start - 1 + count + per_sheet - 1) // per_sheet
    if len(pages) != sheets:
        problems.append(f"{len(pages)} pages, expected {sheets}")
    found = {}
    for p, (pw, ph, words) in enumerate(pages):
        if abs(pw - paper_w) > 1 or abs(ph - paper_h) > 1:
            problems.append(f"page {p + 1} is {pw} x {ph} points, not {paper_w:.1f} x {paper_h:.1f}")
        for x0, y0, x1, y1, text in words:
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            col, row = int((cx - left) // px), int((cy - top) // py)
            lx, ly = left + col * px, top + row * py
            if not (0 <= col < across and 0 <= row < down and lx <= cx <= lx + w and
                    ly <= cy <= ly + h):
                problems.append(f"page {p + 1}: '{text}' at {x0:.1f},{y0:.1f} is on no label")
                continue
            # A spooler's fonts may have other boxes: only the advance (x)
            # is compared there, and the middle of the line (y).
            top_y, bottom_y = (y0, y1) if reference is None else (cy - 6, cy + 6)
            if min(x0 - lx, top_y - ly, lx + w - x1, ly + h - bottom_y) < clear:
                problems.append(f"page {p + 1}: '{text}' is closer than 1/16 inch to its "
                                f"label's edge")
            found.setdefault((p, row * across + col + 1), []).append((cy, x0, text, x1))
    expected = {}
    for n in range(1, count + 1):
        at = start - 1 + n
        expected[((at - 1) // per_sheet, (at - 1) % per_sheet + 1)] = n
    if reference is None:
        for key, n in expected.items():
            words = sorted(found.pop(key, []))
            want = f"{n:02d}"
            if not words or words[0][2] != want:
                first = words[0][2] if words else "nothing"
                problems.append(f"position {key[1]} of page {key[0] + 1}: {first}, expected label {want}")
    else:
        # Each label's lines (their middles) and right ends as in the
        # reference: a re-encoded font can give a glyph back as a space,
        # which moves where a word seems to start but not where it ends.
        ref = {}
        for p, (_, _, words) in enumerate(read_pages(reference)):
            for x0, y0, x1, y1, _ in words:
                cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
                col, row = int((cx - left) // px), int((cy - top) // py)
                ref.setdefault((p, row * across + col + 1), []).append((cy, x1))
        for key in expected:
            got = [(cy, x1) for cy, x1 in ((w[0], w[3]) for w in found.pop(key, []))]
            want = ref.get(key, [])
            def shape(ws):
                lines = {}
                for y, x in ws:
                    lines[round(y)] = max(lines.get(round(y), x), x)
                return sorted(lines.items())
            if not got or not want:
                problems.append(f"position {key[1]} of page {key[0] + 1} is empty")
            elif len(shape(got)) != len(shape(want)) or any(
                    abs(a[0] - b[0]) > 1 or abs(a[1] - b[1]) > 0.5
                    for a, b in zip(shape(got), shape(want))):
                fmt = lambda ls: ", ".join(f"({y}, {x:.2f})" for y, x in ls)
                problems.append(f"position {key[1]} of page {key[0] + 1}: lines end at "
                                f"{fmt(shape(got))}, not {fmt(shape(want))} as printed")
    for key in sorted(found):
        problems.append(f"position {key[1]} of page {key[0] + 1} should be empty")

    if outlines != "any":
        with tempfile.NamedTemporaryFile(suffix=".pdf") as qdf:
            subprocess.run(["qpdf", "--qdf", "--object-streams=disable", pdf, qdf.name],
                           check=False, capture_output=True)
            drawn = open(qdf.name, "rb").read().count(b" re\n")
        want_drawn = per_sheet * len(pages) if outlines == "yes" else 0
        if drawn != want_drawn:
            problems.append(f"{drawn} outlines drawn, expected {want_drawn}")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        sys.exit(1)
    print(f"{pdf}: {count} labels on {len(pages)} sheet(s) from position {start}: in place")


def read_pages(pdf):
    """The pages of PDF: (width, height, words), each word (x0, y0, x1, y1, text)."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    pages = []
    for line in out.splitlines():
        m = re.search(r'<page width="([0-9.]+)" height="([0-9.]+)">', line)
        if m:
            pages.append((float(m[1]), float(m[2]), []))
            continue
        m = re.search(r'<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" '
                      r'yMax="([-0-9.]+)">([^<]*)</word>', line)
        if m and pages:
            pages[-1][2].append((float(m[1]), float(m[2]), float(m[3]), float(m[4]),
                                 html.unescape(m[5])))
    return pages


if __name__ == "__main__":
    main()
