#!/usr/bin/env bash
# End-to-end: the label file in use stays this lkmn's through transport.
# While the first lkmn waits on the run screen of an import and on the
# transport menu after it, a second lkmn (in another tmux session, by
# another drive letter) is told the file is in use; the first still has
# its labels afterwards.
# usage: transport_lock.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

e2e_workspace transport_lock "$helpfile"
write_delimited_labels "$drive_b/IN.TXT" 3
tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" QUILLSTONE_DRIVE_C="$drive_b" "$lkmn"

create_label_file "B:LOCKED"
start_ascii_import "B:IN.TXT"

# --- A second lkmn tries the file while the first is in transport -------------
second_tries() {  # the second names C:LOCKED and is refused
  wait_until "the second file menu" second_has "Filename entry -- do this to work with your labels!"
  second_opens "C:LOCKED"
  wait_until "the second told the file is in use" second_has "File in use by another program"
  tm send-keys -t second Enter
}
start_second "$lkmn" "$drive_b"
second_tries

# The first proceeds and is back on the transport menu: still its file.
send Enter
wait_until "the transport menu again" screen_has "Spreadsheets/Databases"
second_tries

send Enter
wait_until "the imported labels" count_is 3
wait_until "the first label" sort_line_is "LABEL 00001"
second_tries
echo "transport lock e2e: passed"
