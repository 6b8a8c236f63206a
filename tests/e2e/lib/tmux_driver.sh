# shellcheck shell=bash
# Drives a program in a private tmux server at 80 x 25 and reads its screen.
# Sourced by the end-to-end tests and the memory measurement. The caller
# sets TMUX_SOCKET (a private server name) and calls tmux_cleanup on exit.
#
# Every wait polls the pane until the condition holds or E2E_TIMEOUT
# seconds pass; nothing relies on fixed sleeps.

export LC_ALL=C.UTF-8
# A private server of our own, also when the tests run inside tmux.
unset TMUX
E2E_TIMEOUT="${E2E_TIMEOUT:-15}"

tm() { tmux -u -L "$TMUX_SOCKET" -f /dev/null "$@"; }

# tmux_start DIR COMMAND...: runs COMMAND in DIR in a new 80 x 25 session.
# When the command ends, its exit status and the terminal settings it left
# are written to DIR/.exit and DIR/.stty, and the pane stays open.
tmux_start() {
  local dir="$1"; shift
  local cmd
  cmd="$(printf '%q ' "$@")"
  tm new-session -d -s e2e -x 80 -y 25 \
    "cd $(printf '%q' "$dir") && env TERM=screen-256color LC_ALL=C.UTF-8 $cmd; \
     echo \$? > .exit; stty -a > .stty; echo PROGRAM-ENDED; exec sleep 600"
}

tmux_cleanup() { tm kill-server >/dev/null 2>&1 || true; }

# The pane's 25 rows, trailing blanks removed.
screen_rows() { tm capture-pane -p -t e2e | sed 's/[[:space:]]*$//'; }

# Row N (1-25) of the pane.
screen_row() { screen_rows | sed -n "${1}p"; }

# Characters COL..COL+WIDTH-1 (1-based) of row N, padded with blanks.
screen_text() {
  local line
  line="$(tm capture-pane -p -t e2e | sed -n "${1}p")"
  line="$line$(printf '%80s' '')"
  printf '%s' "${line:$(( $2 - 1 )):$3}"
}

send() { tm send-keys -t e2e "$@"; }

# The program throws away keys typed ahead of its prompts, as the real
# keyboard routine does: press_and_wait_change sends one key and waits
# until the screen shows something else.
screen_differs_from() { [ "$(screen_rows)" != "$1" ]; }
press_and_wait_change() {
  local before
  before="$(screen_rows)"
  send "$1"
  wait_until "the screen to change after $1" screen_differs_from "$before"
}

fail() { echo "FAIL: $*" >&2; echo "--- screen ---" >&2; screen_rows >&2 || true; exit 1; }

# wait_until DESCRIPTION COMMAND...: polls until COMMAND succeeds.
wait_until() {
  local what="$1"; shift
  local deadline=$(( $(date +%s) + E2E_TIMEOUT ))
  until "$@" >/dev/null 2>&1; do
    if [ "$(date +%s)" -ge "$deadline" ]; then fail "timed out waiting for $what"; fi
    sleep 0.1
  done
}

screen_has() { screen_rows | grep -qF -- "$1"; }
# True once process PID has ended (and its parent has reaped it).
process_gone() { ! kill -0 "$1" 2>/dev/null; }
text_is() { [ "$(screen_text "$1" "$2" "${#3}")" = "$3" ]; }

# --- The help file, as the program shows it ---------------------------------

HELP_RECORD=410
HELP_LINE=82

# Code page 437 bytes as the terminal shows them. iconv turns the control
# bytes 0x00-0x1F and 0x7F into control characters; the program shows them
# as their glyphs (0x00 as a blank), so those are put right afterwards.
cp437_control_glyphs=(' ' ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼ ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼)
cp437_sed=()
for (( i = 0; i < 32; i++ )); do
  if [ "$i" -ne 10 ]; then
    cp437_sed+=(-e "s/\\x$(printf '%02x' "$i")/${cp437_control_glyphs[$i]}/g")
  fi
done
cp437_sed+=(-e 's/\x7f/⌂/g')
cp437_to_utf8() { iconv -f CP437 -t UTF-8 | LC_ALL=C sed "${cp437_sed[@]}"; }

# help_line FILE N K: line K (1-5) of record N, its first WIDTH (default 80)
# characters as UTF-8, trailing blanks removed.
help_line() {
  local width="${4:-80}"
  dd if="$1" bs=1 skip=$(( ($2 - 1) * HELP_RECORD + ($3 - 1) * HELP_LINE )) \
     count="$width" 2>/dev/null | cp437_to_utf8 | sed 's/[[:space:]]*$//'
}

# page_rows FILE FIRST: the 25 rows of the help page that starts at record
# FIRST, as the program draws them (rows 24-25 show 79 characters).
page_rows() {
  local r k width
  for r in 0 1 2 3 4; do
    for k in 1 2 3 4 5; do
      width=80
      if [ $(( r * 5 + k )) -ge 24 ]; then width=79; fi
      help_line "$1" $(( $2 + r )) "$k" "$width"
      echo
    done
  done
}

# shows_page FILE FIRST FROM TO: rows FROM..TO of the pane are those of the
# help page at FIRST.
shows_page() {
  [ "$(screen_rows | sed -n "$3,$4p")" = "$(page_rows "$1" "$2" | sed -n "$3,$4p")" ]
}

# The whole records of FILE; the last of them is the preference record.
help_records() { echo $(( $(stat -c %s "$1") / HELP_RECORD )); }

# The preference record's colour flag bytes, e.g. "01 00".
colour_flag_bytes() {
  od -An -tx1 -j $(( ($(help_records "$1") - 1) * HELP_RECORD )) -N2 "$1" | tr -s ' ' | sed 's/^ //;s/ $//'
}

# --- The label manager's screens, shared by the scripts that open a file ---

# e2e_workspace NAME HELPFILE: a private temporary folder with a working
# directory holding the help file ($run_dir, $help) and drive B ($drive_b);
# a private tmux server named after NAME; both removed on exit.
e2e_workspace() {
  tmp="$(mktemp -d)"
  TMUX_SOCKET="qs-e2e-$1-$$"
  trap 'tmux_cleanup; rm -rf "$tmp" "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TMUX_SOCKET"' EXIT
  run_dir="$tmp/run"
  drive_b="$tmp/b"
  mkdir -p "$run_dir" "$drive_b"
  cp "$2" "$run_dir/LKSHELPF.TTT"
  help="$run_dir/LKSHELPF.TTT"
}

# The record count in the status column, and the sort line on the form.
count_is() { text_is 8 61 "$(printf ' %-19s' "$1")"; }
sort_line_is() { text_is 2 3 "$(printf '%-30s' "$1")"; }

# From a fresh start to the filename prompt of F on the file menu. The title
# and start menu pages are recognised by their rows of plain text.
open_filename_prompt() {
  wait_until "the title page" shows_page "$help" 1 1 17
  send Enter
  wait_until "the start menu page" shows_page "$help" 6 2 12
  send Enter
  wait_until "the file menu" screen_has "Filename entry -- do this to work with your labels!"
  send F
  wait_until "the example record" screen_has "SMITH, JOHN"
  wait_until "the name prompt" screen_has "Type the name of the file for your labels"
}

# The cursor at ROW, COL (1-based).
cursor_at() { [ "$(tm display-message -p -t e2e '#{cursor_y},#{cursor_x}')" = "$(( $1 - 1 )),$(( $2 - 1 ))" ]; }

# The record form's rows 1-15, left of the status column.
form_rows() { screen_rows | sed -n '1,15p' | cut -c1-44; }

# record1_int FILE OFFSET: the 16-bit little-endian integer at byte OFFSET
# of the label file's first record.
record1_int() { od -An -tu2 --endian=little -j "$2" -N2 "$1" | tr -d ' '; }

# create_label_file NAME: from a fresh start to the record screen of the
# new, empty label file NAME (e.g. B:PRINT).
create_label_file() {
  open_filename_prompt
  send -l "$1"
  send Enter
  wait_until "the new-file confirmation" screen_has "Proceed with this NEW filename!"
  send Enter
  wait_until "an empty file" count_is 0
}

# type_labels_and_show_first SORT-LINE...: from the record menu, one new
# label for each sort line, given in sort-line order; the first key after
# the entry run sorts them in, and the first label is shown.
type_labels_and_show_first() {
  local label
  send N
  for label in "$@"; do
    wait_until "typing" screen_has "When finished typing"
    send -l "$label"
    send Escape
    wait_until "the choice line" screen_has "Common Save"
    send S
  done
  wait_until "typing" screen_has "When finished typing"
  send Escape
  wait_until "the record menu" screen_has "<P> Print   <T> Transport"
  press_and_wait_change Right
  send Left
  wait_until "the first label" sort_line_is "$1"
}

# search_group TEXT...: from the record menu, S and the search fields in
# order (sort line, ST, ZIP, telephone, action date, keyword); the last
# non-empty one is ended with Esc. Every field is a call of the line editor
# that drops keys typed ahead, so each key waits for the cursor to stand in
# its field.
search_fields=("10 51" "11 51" "11 71" "12 56" "13 58" "14 54")
search_group() {
  local texts=("$@") last=0 i
  for i in "${!texts[@]}"; do if [ -n "${texts[$i]}" ]; then last=$i; fi; done
  send S
  wait_until "the search screen" screen_has "search choices:"
  for (( i = 0; i <= last; i++ )); do
    # shellcheck disable=SC2086
    wait_until "search field $i" cursor_at ${search_fields[$i]}
    if [ -n "${texts[$i]}" ]; then send -l "${texts[$i]}"; fi
    if [ "$i" -eq "$last" ]; then send Escape; else send Enter; fi
  done
}

# quit_file NAME: from the record screen to the file menu, Return at the
# quit prompt of NAME. With PENDING as second argument, index changes may
# still be waiting: the first Return then sorts them in and a second asks.
quit_file() {
  local deadline
  send Enter
  if [ "${2:-}" = PENDING ]; then
    deadline=$(( $(date +%s) + 3 ))
    until screen_has "Finished with $1" || [ "$(date +%s)" -ge "$deadline" ]; do sleep 0.1; done
    screen_has "Finished with $1" || send Enter
  fi
  wait_until "the quit prompt" screen_has "Finished with $1"
  send Enter
  wait_until "the file menu" screen_has "Filename entry -- do this to work with your labels!"
}

# From the file menu to the program's end by E on the start menu, with
# exit status 0.
leave_from_file_menu() {
  send Enter
  wait_until "the start menu page" shows_page "$help" 6 2 12
  send E
  wait_until "the program's end" screen_has "PROGRAM-ENDED"
  [ "$(cat "$run_dir/.exit")" = 0 ] || fail "lkmn exited with $(cat "$run_dir/.exit")"
}

# start_ascii_import FILE: from the record menu, the transport menu's
# import of the ASCII file FILE, up to its run screen.
start_ascii_import() {
  send T
  wait_until "the transport menu" screen_has "Spreadsheets/Databases"
  send W
  wait_until "the word-processor menu" screen_has "from an ASCII file"
  send I
  wait_until "the name prompt" screen_has "Type the name of the file to get labels from"
  send -l "$1"
  send Enter
  wait_until "the run screen" screen_has "To proceed with transport"
}

# write_delimited_labels FILE COUNT: labels "LABEL 00001" on, at "I MAIN
# ST" in Columbus, fields quoted as a delimited export writes them.
write_delimited_labels() {
  python3 - "$1" "$2" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as f:
    for i in range(1, int(sys.argv[2]) + 1):
        fields = [f"LABEL {i:05d}", f"{i} MAIN ST", "", "", "COLUMBUS", "OH", "43215", "", "",
                  "  -  -  ", "KW", "", "", "", "01-02-1987"]
        f.write(",".join('"' + x + '"' for x in fields) + "\r\n")
PY
}

# --- A second label manager, in tmux session "second" ------------------------

second_has() { tm capture-pane -p -t second | grep -qF -- "$1"; }

# start_second LKMN DRIVE: a second lkmn in $run_dir, with drives B and C
# both DRIVE, taken to its file menu.
start_second() {
  local drive
  drive="$(printf '%q' "$2")"
  tm new-session -d -s second -x 80 -y 25 \
    "cd $(printf '%q' "$run_dir") && env TERM=screen-256color LC_ALL=C.UTF-8 QUILLSTONE_DRIVE_B=$drive QUILLSTONE_DRIVE_C=$drive $(printf '%q' "$1"); exec sleep 600"
  wait_until "the second title page" second_has "Press Return"
  tm send-keys -t second Enter
  wait_until "the second start menu" second_has "ON"
  tm send-keys -t second Enter
  wait_until "the second file menu" second_has "Filename entry -- do this to work with your labels!"
}

# second_opens NAME: F on the second's file menu and the label file NAME.
second_opens() {
  tm send-keys -t second F
  wait_until "the second name prompt" second_has "Type the name of the file for your labels"
  tm send-keys -t second -l "$1"
  tm send-keys -t second Enter
}
