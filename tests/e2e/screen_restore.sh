#!/usr/bin/env bash
# End-to-end: screens put back after help and after the printing program
# hands back are the screens that were there, cell for cell, with their
# colours and video (tmux capture-pane -e, compared by lib/pane_cells.py).
# In colour mode (the help file's own setting): the record screen before P
# and after Return on the print menu; the print menu before H and after
# Return in its help; the record screen before H and after Return in help.
# usage: screen_restore.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

e2e_workspace screen-restore "$helpfile"

capture() { tm capture-pane -e -N -p -t e2e >"$1"; }
same_cells() { python3 "$here/lib/pane_cells.py" "$1" <(tm capture-pane -e -N -p -t e2e); }
# expect_screen WHAT FILE: the pane comes to show FILE's cells again.
expect_screen() {
  local deadline=$(( $(date +%s) + E2E_TIMEOUT ))
  until same_cells "$2" 2>/dev/null; do
    if [ "$(date +%s)" -ge "$deadline" ]; then
      same_cells "$2" || true
      fail "$1 is not the screen that was there"
    fi
    sleep 0.2
  done
}
# The pane no longer changes: two captures a moment apart agree.
settled() {
  capture "$tmp/settle.a"
  sleep 0.3
  same_cells "$tmp/settle.a" 2>/dev/null
}
wait_settled() { wait_until "the screen to settle" settled; }

tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" "$lkmn"
create_label_file "B:PRINT"
# On the middle label of three: no first/last marker on row 16.
type_labels_and_show_first "ADAMS, ANN" "BAKER, BOB" "CLARK, CAL"
send Right
wait_until "the second label" sort_line_is "BAKER, BOB"
wait_settled

# Record screen -> print menu -> Return.
capture "$tmp/record.txt"
send P
wait_until "the print menu" screen_has "(for this form:"
send Enter
wait_until "the record menu" screen_has "<P> Print   <T> Transport"
expect_screen "the record screen after the hand-back" "$tmp/record.txt"

# Print menu -> help -> Return.
send P
wait_until "the print menu" screen_has "(for this form:"
wait_settled
capture "$tmp/print_menu.txt"
send H
wait_until "the help page" screen_has "Section 7"
send Enter
expect_screen "the print menu after help" "$tmp/print_menu.txt"
send Enter
wait_until "the record menu" screen_has "<P> Print   <T> Transport"
expect_screen "the record screen after the second hand-back" "$tmp/record.txt"

# Record screen -> help -> Return.
send H
wait_until "the help page" screen_has "Section 5"
send Enter
expect_screen "the record screen after help" "$tmp/record.txt"

quit_file "B:PRINT"
leave_from_file_menu
echo "screen restore e2e: passed"
