#!/usr/bin/env bash
# Makes an example PDF of one sheet of thirty labels (2-5/8 x 1 inch, three
# across, ten rows, half an inch of top margin) as the PDF printer
# destination draws it, and renders its first page to
# docs/pdf-example-sheet.png. The sheet's printer text is sent through the
# real printer code by tools/print_stdin. The PDF is left in the build
# directory (printed at the end).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=ensure_packages.sh
source "$root/scripts/ensure_packages.sh"
quillstone_ensure_packages

build="${QUILLSTONE_BUILD_DIR:-$root/build-example}"
cmake -S "$root" -B "$build" -DQUILLSTONE_TESTS=OFF -DQUILLSTONE_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target print_stdin >/dev/null

out="$build/pdf-example"
rm -rf "$out"
mkdir -p "$out"
# Printer text in code page 437: CR LF line ends, a form feed ends the sheet.
# Each label's text starts one column inside it: columns 3, 31 and 58.
python3 - >"$out/sheet.txt" <<'PY'
import sys
people = [
    ("Ann Able", "12 Elm Street", "Springfield IL 62701"),
    ("Jürgen Müller", "Königstraße 5", "Köln 50667"),
    ("Zoë Ñúñez", "Calle Año 3", "Málaga 29001"),
    ("Bob Baker", "9 Oak Avenue", "Dover DE 19901"),
    ("François Côté", "8 rue Émile", "Québec G1R 4P5"),
    ("Cy Cole", "77 Pine Road", "Salem OR 97301"),
]
starts = [3, 31, 58]
lines = [" " * 10] * 3                      # half an inch of top margin
for row in range(10):
    block = [""] * 6
    for col, start in enumerate(starts):
        name, street, town = people[(row * 3 + col) % len(people)]
        text = ["", f"{name}", f"{street}", f"{town}", f"── №{row * 3 + col + 1:02d} ──".replace("№", "#"), ""]
        for i, t in enumerate(text):
            if t:
                block[i] = block[i].ljust(start - 1) + t[:24]
    lines += [b if b.strip() else " " * 10 for b in block]
sys.stdout.buffer.write(("\r\n".join(lines) + "\r\n\f").encode("cp437"))
PY
QUILLSTONE_PRINTER="$out/sheet.pdf" QUILLSTONE_PAPER="${QUILLSTONE_PAPER:-letter}" \
  "$build/print_stdin" <"$out/sheet.txt"
mkdir -p "$root/docs"
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$out/sheet.pdf" "$root/docs/pdf-example-sheet"
echo "$out/sheet.pdf -> docs/pdf-example-sheet.png"
