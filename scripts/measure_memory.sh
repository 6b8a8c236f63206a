#!/usr/bin/env bash
# Measures peak resident sizes of the installed programs driven in tmux:
#  1. the label manager through the start-up screens, the colour toggle, the
#     help table of contents, a section, printing the help text and leaving;
#  2. the printing program printing all labels of a large label file once,
#     to a PDF file and, as the baseline, to a plain-text printer file: the
#     file is made with `lkmn --import` of a CSV file of that many contacts,
#     opened in lkmn, and printed with P (lkpt takes lkmn's place), P, A, one
#     repetition. lkpt's peak is read from /proc once the run has ended.
# usage: scripts/measure_memory.sh [PATH-TO-LKMN [PATH-TO-LKSHELPF.TTT]]
# (default: the build of scripts/run.sh). MEASURE_LABELS gives the label
# counts for part 2 (default "100000"; e.g. MEASURE_LABELS="100000 1000000").
# Installs `time` when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lkmn="$(realpath "${1:-$root/build-run/install/bin/lkmn}")"
helpfile="$(realpath "${2:-$root/build-run/install/share/quillstone/LKSHELPF.TTT}")"
if [ ! -x /usr/bin/time ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends time
fi
source "$root/tests/e2e/lib/tmux_driver.sh"

tmp="$(mktemp -d)"
export TMUX_SOCKET="qs-measure-$$"
trap 'tmux_cleanup; rm -rf "$tmp"' EXIT
cp "$helpfile" "$tmp/LKSHELPF.TTT"
help="$tmp/LKSHELPF.TTT"

# --- 1. The label manager's screens --------------------------------------------
tmux_start "$tmp" env QUILLSTONE_PRINTER="$tmp/printed.txt" \
  /usr/bin/time -v -o "$tmp/time.txt" "$lkmn"
wait_until "the title page" shows_page "$help" 1 1 22
send Enter
wait_until "the start menu" text_is 1 68 "ON "
send '*'
wait_until "colour off" text_is 1 68 "OFF"
send '*'
wait_until "colour on" text_is 1 68 "ON "
send I
wait_until "the table of contents" screen_has "Type section no."
send 5 Enter
wait_until "a section" screen_has "Next section"
press_and_wait_change Right
press_and_wait_change Left
send Enter
wait_until "the table of contents" screen_has "Type section no."
send P Enter
wait_until "the print prompt" screen_has "When printer is ready"
send Enter
wait_until "printing to end" screen_has "Type section no."
send Enter
wait_until "the start menu" text_is 1 68 "ON "
send E
wait_until "the program to end" test -s "$tmp/.exit"
echo "lkmn, start-up and help screens: $(grep -E "Maximum resident set size" "$tmp/time.txt" | sed 's/^[[:space:]]*//')"
tmux_cleanup

# --- 2. lkpt printing all labels of a large file ---------------------------------
drive_b="$tmp/b"
mkdir -p "$drive_b"

# contacts_csv N FILE: N contacts with a three-line address each.
contacts_csv() {
  python3 - "$1" "$2" <<'PY'
import sys
n, path = int(sys.argv[1]), sys.argv[2]
with open(path, "w", newline="") as out:
    out.write("First Name,Last Name,Home Street,Home City,Home State,Home Postal Code\r\n")
    for i in range(n):
        out.write(f"Anna,Person{i:07d},{1000 + i % 9000} Main Street,Columbus,OH,{43000 + i % 3000}\r\n")
PY
}

# The pid of the program running in the pane (lkmn, or lkpt in its place).
program_pid() { pgrep -P "$(tm display-message -p -t e2e '#{pane_pid}')" | head -1; }
program_is() { [ "$(cat "/proc/$(program_pid)/comm" 2>/dev/null)" = "$1" ]; }
on_print_menu() { screen_has "Setup" && text_is 24 40 "Print"; }

# print_all NAME PRINTER READY WHAT: lkmn on B:NAME, P to lkpt, all labels
# printed once to PRINTER (a path) until READY (a command) holds; reports
# lkpt's peak resident size for WHAT.
print_all() {
  local name="$1" printer="$2" ready="$3" pid
  tmux_start "$tmp" env QUILLSTONE_DRIVE_B="$drive_b" QUILLSTONE_PRINTER="$printer" "$lkmn"
  open_filename_prompt
  send -l "B:$name"
  send Enter
  wait_until "the record screen of B:$name" screen_has "<P> Print   <T> Transport"
  send P
  wait_until "the print menu" on_print_menu
  program_is lkpt || fail "lkpt did not take lkmn's place"
  pid="$(program_pid)"
  send P
  wait_until "the print-selection menu" screen_has "Screen"
  send A
  wait_until "the repetitions prompt" screen_has "Type no. of print repetitions"
  wait_until "the repetitions cells" cursor_at 24 3
  send -l "1"
  send Enter
  wait_until "the ready prompt" screen_has "When printer is ready"
  send Enter
  until "$ready"; do
    if screen_has "To resume printing"; then send Enter; fi
    sleep 0.05
  done
  wait_until "the repetitions prompt after the run" screen_has "Type no. of print repetitions"
  echo "$labels labels to $4: lkpt peak resident $(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status") kB"
  tmux_cleanup
}

pdf_ready() { ls "$tmp"/labels*.pdf >/dev/null 2>&1; }
# The spool command gets the document when the run ends.
spool_ready() { [ -s "$tmp/spooled.pdf" ]; }
text_ready() {
  # The text run is complete when the printer file stops growing.
  local a b
  a="$(stat -c %s "$tmp/printed.prn" 2>/dev/null || echo 0)"
  sleep 0.3
  b="$(stat -c %s "$tmp/printed.prn" 2>/dev/null || echo 0)"
  [ "$a" -gt 0 ] && [ "$a" = "$b" ] && screen_has "Type no. of print repetitions"
}

for labels in ${MEASURE_LABELS:-100000}; do
  rm -f "$drive_b"/BIG.* "$tmp"/labels*.pdf "$tmp/printed.prn" "$tmp/spooled.pdf"
  contacts_csv "$labels" "$tmp/contacts.csv"
  QUILLSTONE_DRIVE_B="$drive_b" "$lkmn" --import "$tmp/contacts.csv" B:BIG 2>/dev/null
  E2E_TIMEOUT=$(( 30 + labels / 2000 ))
  print_all BIG "$tmp/labels.pdf" pdf_ready PDF
  pdf="$(ls "$tmp"/labels*.pdf)"
  echo "  the PDF: $(qpdf --show-npages "$pdf" 2>/dev/null || echo '?') pages, $(stat -c %s "$pdf") bytes"
  print_all BIG "pdf|cp /dev/stdin $tmp/spooled.pdf" spool_ready "a PDF spool command"
  echo "  the spooled PDF: $(stat -c %s "$tmp/spooled.pdf") bytes"
  print_all BIG "$tmp/printed.prn" text_ready "plain text"
done
