#!/usr/bin/env bash
# End-to-end: the switch between the label manager and the printing program
# in a real terminal (tmux, 80 x 25). Opens a label file with two labels,
# presses P: the printing program takes over the record screen as it was
# left, and Return hands back to the record screen with the same label,
# twice. The print settings in records 1-8 come back byte for byte, the
# user's terminal mode is back at the end, and keys typed during the switch
# are never echoed. Then a label manager without its printing program beside
# it: P reports the missing program and the user stays on the record screen.
# Also lkpt's own arguments, and lkpt started by hand.
# usage: handover.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
lkpt="$(dirname "$lkmn")/lkpt"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

e2e_workspace handover "$helpfile"

# --- lkpt's arguments, and lkpt started by hand --------------------------------
[ -x "$lkpt" ] || fail "lkpt is not installed beside lkmn"
"$lkpt" --version | grep -Eq '^lkpt \(Quillstone\) [0-9]' || fail "lkpt --version output"
"$lkpt" --help > "$tmp/help"
grep -qF "lkmn" "$tmp/help" || fail "lkpt --help does not name the label manager"
status=0
"$lkpt" --frobnicate >"$tmp/out" 2>"$tmp/err" || status=$?
{ [ "$status" -eq 2 ] && grep -q usage "$tmp/err"; } || fail "lkpt with a bad argument: status $status"
status=0
"$lkpt" >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
[ "$status" -eq 2 ] || fail "lkpt by hand exited $status, not 2"
grep -qF "started from the label manager" "$tmp/err" || fail "lkpt by hand: $(cat "$tmp/err")"

# The program running in the pane: the pane's shell starts it as its child,
# and a switch keeps the process and changes its program.
running_program() {
  local shell_pid pid
  shell_pid="$(tm display -p -t e2e '#{pane_pid}')"
  pid="$(pgrep -P "$shell_pid" | head -1)"
  basename "$(readlink "/proc/$pid/exe")"
}
program_is() { [ "$(running_program)" = "$1" ]; }
settings_bytes() { head -c $(( 8 * 253 )) "$drive_b/PRINT.LKF" | od -An -tx1; }

# On the printing program's side: the record form as the manager left it,
# the record count over "print loading", rows 15-17 of the status column
# blank.
on_print_side() {
  program_is lkpt && count_is 2 && [ "$(form_rows)" = "$form_before" ] &&
    text_is 15 61 "$(printf '%20s' '')" && text_is 16 61 "$(printf '%20s' '')" &&
    text_is 17 61 "$(printf '%20s' '')"
}
on_record_screen() {
  program_is lkmn && screen_has "<P> Print   <T> Transport" &&
    screen_has "*** labels now showing by SORT LINE   ***" && count_is 2 &&
    [ "$(form_rows)" = "$form_before" ]
}

tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" "$lkmn"
create_label_file "B:PRINT"
type_labels_and_show_first "ADAMS, ANN" "BAKER, BOB"
form_before="$(form_rows)"
settings_before="$(settings_bytes)"

for round in 1 2; do
  # Keys typed while the programs switch must not reach the screen raw.
  send P
  send -l "zqzq"
  wait_until "the printing program (round $round)" on_print_side
  screen_has "zqzq" && fail "keys typed during the switch were echoed"
  send Enter
  wait_until "the record screen again (round $round)" on_record_screen
  sort_line_is "ADAMS, ANN" || fail "another label after the hand-back"
  [ "$(settings_bytes)" = "$settings_before" ] || fail "records 1-8 changed (round $round)"
done

# The same label still steps on as before.
send Right
wait_until "the next label" sort_line_is "BAKER, BOB"

quit_file "B:PRINT"
leave_from_file_menu
# The user's own terminal mode is back, though the last program to end was
# started by its partner in program mode.
grep -Eq '(^| )echo( |$)' "$run_dir/.stty" || fail "echo not back: $(cat "$run_dir/.stty")"
grep -Eq '(^| )icanon( |$)' "$run_dir/.stty" || fail "line mode not back"
tmux_cleanup

# --- No printing program beside the label manager ----------------------------------
lonely="$tmp/lonely"
mkdir -p "$lonely"
cp "$lkmn" "$lonely/lkmn"
# A program file of that name in the current directory is never run.
printf '#!/bin/sh\necho RAN-FROM-DATA-FOLDER\n' >"$run_dir/lkpt"
chmod +x "$run_dir/lkpt"
rm -f "$run_dir/.exit"
tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" "$lonely/lkmn"
open_filename_prompt
send -l "B:PRINT"
send Enter
wait_until "the record screen" count_is 2
send P
wait_until "the error box" screen_has "53/ 301 File not found"
send Enter
wait_until "the record menu after the failed start" screen_has "<P> Print   <T> Transport"
wait_until "the record count back" count_is 2
program_is lkmn || fail "another program runs after the failed start"
screen_has "RAN-FROM-DATA-FOLDER" && fail "the program in the current directory was run"
quit_file "B:PRINT"
leave_from_file_menu
echo "handover e2e: passed"
