#!/usr/bin/env bash
# End-to-end: the label manager in a real terminal (tmux, 80 x 25). Walks the
# title page, the start menu, the colour toggle, the help table of contents,
# a section, printing the help text to a file, and leaving with E; then
# starts it once more on a help file too short for the title page, where
# only Esc is left.
# usage: startup.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

tmp="$(mktemp -d)"
export TMUX_SOCKET="qs-e2e-startup-$$"
trap 'tmux_cleanup; rm -rf "$tmp"' EXIT

# --- Arguments ---------------------------------------------------------------
"$lkmn" --version | grep -Eq '^lkmn \(Quillstone\) [0-9]' || fail "--version output"
help_out="$("$lkmn" --help)" || fail "--help did not exit 0"
for word in LKSHELPF.TTT QUILLSTONE_DRIVE_ QUILLSTONE_PRINTER PRINTER.TXT; do
  grep -qF "$word" <<<"$help_out" || fail "--help does not mention $word"
done
status=0
"$lkmn" --frobnicate >"$tmp/out" 2>"$tmp/err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown argument exited $status, not 2"
grep -q usage "$tmp/err" || fail "no usage line on stderr for an unknown argument"
[ ! -s "$tmp/out" ] || fail "an unknown argument wrote to stdout"

# The layout of the help file: the table of contents follows the title page
# (1-5), the start menu page (6-10) and the form table (11-17); the help
# text ends just before the preference record.
help_first=18

run_dir="$tmp/run"
mkdir -p "$run_dir"
cp "$helpfile" "$run_dir/LKSHELPF.TTT"
help="$run_dir/LKSHELPF.TTT"
help_last=$(( $(help_records "$help") - 1 ))
printed="$tmp/printed.txt"
tmux_start "$run_dir" env QUILLSTONE_PRINTER="$printed" "$lkmn"

# --- Title page, start menu and colour -------------------------------------
wait_until "the title page" shows_page "$help" 1 1 22
send Enter
wait_until "the start menu page" shows_page "$help" 6 2 22
wait_until "colour ON on the start menu" text_is 1 68 "ON "
[ "$(colour_flag_bytes "$help")" = "01 00" ] || fail "preference flag not 01 00 at start"

send '*'
wait_until "colour OFF" text_is 1 68 "OFF"
[ "$(colour_flag_bytes "$help")" = "00 00" ] || fail "toggle did not write 00 00"
send '*'
wait_until "colour ON again" text_is 1 68 "ON "
[ "$(colour_flag_bytes "$help")" = "01 00" ] || fail "second toggle did not write 01 00"
# Line 1 of the preference record is now the flag and 80 spaces.
pref=$(( ($(help_records "$help") - 1) * HELP_RECORD ))
[ "$(dd if="$help" bs=1 skip=$(( pref + 2 )) count=80 2>/dev/null | tr -d ' ' | wc -c)" -eq 0 ] ||
  fail "preference line 1 is not the flag and 80 spaces"

# --- Table of contents and a section ---------------------------------------
prompt="Type section no. then Return, or P to print, or Return to quit"
send I
wait_until "the table of contents" shows_page "$help" "$help_first" 1 22
wait_until "the contents prompt" screen_has "$prompt"

send 3 Enter
wait_until "the section key line" screen_has "To return to table of contents"
section_page=""
for (( p = help_first + 5; p <= help_last - 4; p += 5 )); do
  if shows_page "$help" "$p" 1 22; then section_page=$p; break; fi
done
[ -n "$section_page" ] || fail "section 3 does not show a page of the help text"
text_is 24 9 "Next section" || fail "no 'Next section' on the section view"
if [ $(( section_page + 5 )) -le $(( help_last - 4 )) ]; then
  send Right
  wait_until "the next page of the section" shows_page "$help" $(( section_page + 5 )) 1 22
fi
send Enter
wait_until "the table of contents again" shows_page "$help" "$help_first" 1 22
wait_until "the contents prompt again" screen_has "$prompt"

# --- Printing the help text ------------------------------------------------
send P Enter
wait_until "the print prompt" screen_has "When printer is ready"
send Enter
wait_until "the contents prompt after printing" screen_has "$prompt"

[ -s "$printed" ] || fail "nothing was printed to $printed"
sheets=$(( (help_last - help_first) / 10 + 1 ))
feeds=$(tr -cd '\f' < "$printed" | wc -c)
[ "$feeds" -eq "$sheets" ] || fail "printed $feeds form feeds, expected $sheets sheets"
lfs=$(tr -cd '\n' < "$printed" | wc -c)
crlfs=$(grep -c $'\r$' "$printed" || true)
[ "$lfs" -eq "$crlfs" ] || fail "not every printed line ends with CR LF ($crlfs of $lfs)"
[ "$(tail -c1 "$printed" | od -An -tx1 | tr -d ' ')" = "0c" ] || fail "output does not end with a form feed"
# The whole printout, built from the help file: sheets of two halves of
# five records, each line its first 79 characters, each half followed by 4
# blank lines, each sheet by a form feed.
expected="$tmp/expected.txt"
: > "$expected"
record=$help_first
for (( sheet = 0; sheet < sheets; sheet++ )); do
  for _ in 1 2; do
    for (( r = 0; r < 5; r++ )); do
      if [ "$record" -le "$help_last" ]; then
        for k in 1 2 3 4 5; do
          dd if="$help" bs=1 skip=$(( (record - 1) * HELP_RECORD + (k - 1) * HELP_LINE )) \
             count=79 2>/dev/null >> "$expected"
          printf '\r\n' >> "$expected"
        done
      fi
      record=$(( record + 1 ))
    done
    printf '          \r\n%.0s' 1 2 3 4 >> "$expected"
  done
  printf '\f' >> "$expected"
done
cmp -s "$expected" "$printed" || fail "printed help text differs from the help file's sheets"

# --- Leaving ---------------------------------------------------------------
send Enter
wait_until "the start menu page after the contents" shows_page "$help" 6 2 22
send E
wait_until "the program to end" test -s "$run_dir/.exit"
[ "$(cat "$run_dir/.exit")" = "0" ] || fail "lkmn exited with status $(cat "$run_dir/.exit")"
grep -qw -- "-icanon" "$run_dir/.stty" && fail "terminal left in raw mode"
grep -qw -- "-echo" "$run_dir/.stty" && fail "terminal left without echo"
[ "$(tm display-message -p -t e2e '#{alternate_on}')" = "0" ] || fail "alternate screen still on"
[ "$(tm display-message -p -t e2e '#{cursor_flag}')" = "1" ] || fail "cursor left hidden"
tmux_cleanup

# --- A help file of one record: the unrecoverable box, Esc leaves ------------
# (An empty one is replaced by the installed copy; see help_file.sh.)
bad_dir="$tmp/bad"
mkdir -p "$bad_dir"
head -c 410 /dev/zero | tr '\0' ' ' > "$bad_dir/LKSHELPF.TTT"
tmux_start "$bad_dir" env QUILLSTONE_PRINTER="$tmp/bad-printed.txt" "$lkmn"
wait_until "the unrecoverable error box" screen_has "Error trapping unable to recover"
screen_has "TO EXIT TO DOS, PRESS Esc" || fail "no exit line in the error box"
screen_has "TO RESUME" && fail "a resume line for an unrecoverable error"
send Escape
wait_until "the program to end from the box" test -s "$bad_dir/.exit"
[ "$(cat "$bad_dir/.exit")" != "0" ] || fail "ending from the error box reported success"
grep -qw -- "-icanon" "$bad_dir/.stty" && fail "terminal left in raw mode after the box"
grep -qw -- "-echo" "$bad_dir/.stty" && fail "terminal left without echo after the box"

echo "e2e startup: passed"
