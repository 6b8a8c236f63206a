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
python3 - "$drive_b/IN.TXT" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as f:
    for i in range(1, 4):
        fields = [f"LABEL {i:05d}", "1 MAIN ST", "", "", "COLUMBUS", "OH", "43215", "", "",
                  "  -  -  ", "KW", "", "", "", "01-02-1987"]
        f.write(",".join('"' + x + '"' for x in fields) + "\r\n")
PY
tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" QUILLSTONE_DRIVE_C="$drive_b" "$lkmn"

open_filename_prompt
send -l "B:LOCKED"
send Enter
wait_until "the new-file confirmation" screen_has "Proceed with this NEW filename!"
send Enter
wait_until "an empty file" count_is 0

send T
wait_until "the transport menu" screen_has "Spreadsheets/Databases"
send W
wait_until "the word-processor menu" screen_has "from an ASCII file"
send I
wait_until "the name prompt" screen_has "Type the name of the file to get labels from"
send -l "B:IN.TXT"
send Enter
wait_until "the run screen" screen_has "To proceed with transport"

# --- A second lkmn tries the file while the first is in transport -------------
tm new-session -d -s second -x 80 -y 25 \
  "cd $(printf '%q' "$run_dir") && env TERM=screen-256color LC_ALL=C.UTF-8 QUILLSTONE_DRIVE_B=$(printf '%q' "$drive_b") QUILLSTONE_DRIVE_C=$(printf '%q' "$drive_b") $(printf '%q' "$lkmn"); exec sleep 600"
second_has() { tm capture-pane -p -t second | grep -qF -- "$1"; }
second_tries() {  # the second names C:LOCKED and is refused
  wait_until "the second file menu" second_has "Filename entry -- do this to work with your labels!"
  tm send-keys -t second F
  wait_until "the second name prompt" second_has "Type the name of the file for your labels"
  tm send-keys -t second -l "C:LOCKED"
  tm send-keys -t second Enter
  wait_until "the second told the file is in use" second_has "File in use by another program"
  tm send-keys -t second Enter
}
wait_until "the second title page" second_has "Press Return"
tm send-keys -t second Enter
wait_until "the second start menu" second_has "ON"
tm send-keys -t second Enter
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
