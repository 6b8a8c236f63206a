#!/usr/bin/env bash
# End-to-end: labels placed on an A4 sheet of label stock by the installed
# programs. QUILLSTONE_SHEET=L7163 (99.1 x 38.1 mm, 2 across, 7 down) with
# QUILLSTONE_PAPER=a4 and a PDF destination; four labels typed into B:SHEET,
# all printed once on form 1 with N (start at label 3) and O (outlines on)
# on the ready prompt. The PDF must hold one A4 page, positions 1 and 2
# empty, labels 1-4 on positions 3-6, every word 1/16 inch inside its own
# label (geometry as the maker publishes it), and the outline of all 14
# labels.
# usage: label_sheets.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"
if ! command -v pdftotext >/dev/null || ! command -v qpdf >/dev/null; then
  echo "label_sheets e2e: skipped, pdftotext or qpdf missing"
  exit 0
fi

e2e_workspace label_sheets "$helpfile"
[ -x "$(dirname "$lkmn")/lkpt" ] || fail "lkpt is not installed beside lkmn"
pdf="$tmp/sheet.pdf"

tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" QUILLSTONE_PRINTER="$pdf" \
  QUILLSTONE_SHEET=L7163 QUILLSTONE_PAPER=a4 "$lkmn"
create_label_file "B:SHEET"

# Sort line, address line 1 (the label's number first), city, ST, ZIP+4:
# a city line of 25 characters, longer than the 24 of a narrow form.
labels=(
  "01 ADAMS|01 ELM ST|SPRINGFIELD|IL|62704-1123"
  "02 BAKER|02 OAK AVE|SPRINGFIELD|IL|62704-1124"
  "03 CLARK|03 PINE RD|SPRINGFIELD|IL|62704-1125"
  "04 DAVIS|04 BAY WAY|SPRINGFIELD|IL|62704-1126"
)
send N
count=0
for label in "${labels[@]}"; do
  IFS='|' read -r -a f <<< "$label"
  wait_until "typing" screen_has "When finished typing"
  wait_until "the sort line" cursor_at 2 3
  # Sort line, address 1, (address 2, address 3 empty), city, ST, ZIP.
  send -l "${f[0]}"; send Enter; send -l "${f[1]}"; send Enter; send Enter; send Enter
  send -l "${f[2]}"; send Enter; send -l "${f[3]}"; send Enter; send -l "${f[4]}"
  send Escape
  wait_until "the choice line" screen_has "Common Save"
  send S
  count=$(( count + 1 ))
  wait_until "label ${f[0]} saved" count_is "$count"
done
wait_until "typing" screen_has "When finished typing"
send Escape
wait_until "the record menu" screen_has "<P> Print   <T> Transport"

on_print_menu() { screen_has "Setup" && text_is 24 40 "Print"; }
send P
wait_until "the print menu" on_print_menu
send P
wait_until "the print-selection menu" screen_has "Screen"
send A
wait_until "the repetitions prompt" screen_has "Type no. of print repetitions"
wait_until "the repetitions cells" cursor_at 24 3
send -l "1"
send Enter
wait_until "the ready prompt" screen_has "When printer is ready"
wait_until "N beside Return and Esc" text_is 23 59 "Start at"
text_is 25 59 "1" || fail "the run does not start at label 1"
text_is 25 74 "off" || fail "outlines are not off at first"
send N
wait_until "the start position prompt" screen_has "Start at which label of the sheet (1 to 14)?"
send -l "15"
send Enter
wait_until "15 refused" text_is 24 3 "  "
send -l "3"
send Enter
wait_until "the start shown on the prompt" text_is 25 59 "3"
send O
wait_until "outlines on" text_is 25 74 "on"
send Enter
wait_until "the PDF" test -s "$pdf"
wait_until "the repetitions prompt after the run" screen_has "Type no. of print repetitions"
wait_until "the repetitions cells again" cursor_at 24 3

python3 "$here/lib/check_sheet_pdf.py" "$pdf" mm 99.1 38.1 2 7 4.65 15.15 101.6 38.1 \
  210 297 3 4 yes || fail "the labels are not in their places on L7163"
pdftotext "$pdf" - | grep -qF "SPRINGFIELD IL 62704-1123" || fail "a long line was cut"

send Enter
wait_until "the print-selection menu again" screen_has "Screen"
send Enter
wait_until "the print menu again" on_print_menu
send Enter
wait_until "the record screen" screen_has "<P> Print   <T> Transport"
quit_file "B:SHEET" PENDING
leave_from_file_menu
echo "label_sheets e2e: passed"
