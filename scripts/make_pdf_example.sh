#!/usr/bin/env bash
# Makes an example PDF of one sheet of thirty labels (form 10: 2-5/8 x 1
# inch laser labels, three across, ten rows, placed on its own stock 5160)
# with the outlines of the sheet's labels, and renders its first page to
# docs/pdf-example-sheet.png. The sheet is printed by the printing
# program's own label print run (tools/print_example_sheet: thirty labels,
# all once, the form read from the built help file, O on the ready prompt)
# to the PDF printer destination. The PDF is left in the build directory
# (printed at the end).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=ensure_packages.sh
source "$root/scripts/ensure_packages.sh"
quillstone_ensure_packages

build="${QUILLSTONE_BUILD_DIR:-$root/build-example}"
cmake -S "$root" -B "$build" -DQUILLSTONE_TESTS=OFF -DQUILLSTONE_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target print_example_sheet helpfile >/dev/null

out="$build/pdf-example"
rm -rf "$out"
mkdir -p "$out"
cp "$build/LKSHELPF.TTT" "$out/LKSHELPF.TTT"
(cd "$out" && QUILLSTONE_PRINTER="$out/sheet.pdf" QUILLSTONE_PAPER="${QUILLSTONE_PAPER:-letter}" \
  QUILLSTONE_SHEET="${QUILLSTONE_SHEET:-5160}" "$build/print_example_sheet" 10 outlines)
qpdf --check "$out/sheet.pdf" >/dev/null
mkdir -p "$root/docs"
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$out/sheet.pdf" "$root/docs/pdf-example-sheet"
echo "$out/sheet.pdf -> docs/pdf-example-sheet.png"
