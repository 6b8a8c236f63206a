#!/usr/bin/env bash
# End-to-end: transport in a real terminal (tmux, 80 x 25). Creates
# B:TRANS, imports a delimited file of 300 labels as an ASCII file and steps
# through them, selects a search group of ten and exports it to the new
# label file B:GROUP, then opens B:GROUP and sees its ten labels.
# usage: transport.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

e2e_workspace transport "$helpfile"
write_delimited_labels "$drive_b/IN.TXT" 300
tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" "$lkmn"

create_label_file "B:TRANS"

# --- Import the delimited file ---------------------------------------------------
start_ascii_import "B:IN.TXT"
send Enter
wait_until "the transport menu again" screen_has "Spreadsheets/Databases"
send Enter
wait_until "300 labels" count_is 300
wait_until "the first label" sort_line_is "LABEL 00001"
send Right
wait_until "the second label" sort_line_is "LABEL 00002"
send Right
wait_until "the third label" sort_line_is "LABEL 00003"
send Left
wait_until "back to the second" sort_line_is "LABEL 00002"

# --- A search group of ten, exported to a new label file ----------------------------------
send S
wait_until "the search screen" screen_has "search choices:"
send -l "LABEL 0001?"
send Escape
wait_until "the first member" sort_line_is "LABEL 00010"
send T
wait_until "the transport menu" screen_has "Spreadsheets/Databases"
send M
wait_until "the label-file menu" screen_has "to a new Quillstone file"
send E
wait_until "the name prompt" screen_has "Type the name of the file to send labels to"
send -l "B:GROUP"
send Enter
wait_until "the run screen" screen_has "transport will send labels selected by search group!"
send Enter
wait_until "the transport menu again" screen_has "Spreadsheets/Databases"
send Enter
wait_until "the record screen" screen_has "<P> Print   <T> Transport"

# --- Open B:GROUP --------------------------------------------------------------
quit_file "B:TRANS"
send F
wait_until "the name prompt" screen_has "Type the name of the file for your labels"
send -l "B:GROUP"
send Enter
wait_until "ten labels" count_is 10
wait_until "the group's first label" sort_line_is "LABEL 00010"
for n in 11 12 13 14 15 16 17 18 19; do
  send Right
  wait_until "label $n" sort_line_is "LABEL 000$n"
done
echo "transport e2e: passed"
