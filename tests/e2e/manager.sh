#!/usr/bin/env bash
# End-to-end: the label manager's main job in a real terminal (tmux, 80 x 25).
# Creates B:NEWFILE, enters three labels, steps through them, edits one,
# deletes one, quits the file, lists drive B and erases the file; checks the
# screens on the way and reads the label file and its index files back byte
# by byte before the erase.
# usage: manager.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

e2e_workspace manager "$helpfile"
today="$(date +%m-%d-%Y)"
tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" "$lkmn"

# --- Title page, start menu, file menu --------------------------------------
open_filename_prompt

# --- A new label file --------------------------------------------------------
send -l "B:NEWFILE"
send Enter
wait_until "the new-file confirmation" screen_has "Proceed with this NEW filename!"
send Enter
wait_until "the record screen" screen_has "*** labels now showing by SORT LINE   ***"
wait_until "an empty file" count_is 0
text_is 4 61 "B:NEWFILE.LKF" || fail "file name not in the status column"
[ "$(stat -c %s "$drive_b/NEWFILE.LKF")" -eq $(( 9 * 253 )) ] || fail "new file is not 9 records"
for ext in XSX XGX XPX XEX XAX XKX; do
  { [ -f "$drive_b/NEWFILE.$ext" ] && [ ! -s "$drive_b/NEWFILE.$ext" ]; } || fail "index $ext not empty"
done

# --- Three new labels ---------------------------------------------------------
send N
enter_label() {  # sort line, address line 1, expected count after the save
  wait_until "typing" screen_has "When finished typing"
  send -l "$1"
  send Enter
  send -l "$2"
  send Escape
  wait_until "the choice line" screen_has "Common Save"
  send S
  wait_until "label $1 saved" count_is "$3"
}
enter_label "SMITH, JOHN" "1 MAIN ST" 1
enter_label "ADAMS, ANN" "2 HIGH ST" 2
enter_label "BAKER, BOB" "5 OAK AVE" 3
wait_until "typing" screen_has "When finished typing"
send Escape  # an untouched entry ends the run
wait_until "the record menu" screen_has "<P> Print   <T> Transport"
wait_until "the last label saved" sort_line_is "BAKER, BOB"

# --- Stepping ------------------------------------------------------------------
send Right
wait_until "the first label" sort_line_is "ADAMS, ANN"
wait_until "the first marker" screen_has ">>> first label <<<"
send Right
wait_until "the second label" sort_line_is "BAKER, BOB"
send Right
wait_until "the last label" sort_line_is "SMITH, JOHN"
wait_until "the last marker" screen_has ">>> last label <<<"
send Right
wait_until "still the last label" screen_has ">>> last label <<<"
sort_line_is "SMITH, JOHN" || fail "right arrow moved past the last label"

# --- Edit BAKER's address, delete SMITH -----------------------------------------
send Left
wait_until "back to BAKER" sort_line_is "BAKER, BOB"
send E
wait_until "editing" screen_has "When finished typing"
send Enter
send -l "7"
send Escape
wait_until "the edit choice line" screen_has "without saving change"
send S
wait_until "the edited label" text_is 3 3 "7 OAK AVE"
wait_until "the record menu after the edit" screen_has "<P> Print   <T> Transport"
send Right
wait_until "SMITH again" sort_line_is "SMITH, JOHN"
send D
wait_until "the delete choice line" screen_has "without deleting"
send D
wait_until "two labels left" count_is 2
sort_line_is "" || fail "form not cleared after the delete"

# --- Quit: the first Return sorts in, the second asks -----------------------------
# Sorted in when the header's sort-line entry count (bytes 34-37, a single)
# is 2, the deleted label's entry gone.
sort_line_entries_are_two() {
  [ "$(od -An -tx1 -j34 -N4 "$drive_b/NEWFILE.LKF" | tr -d ' \n')" = "00000082" ]
}
send Enter
wait_until "sorted in" sort_line_entries_are_two
wait_until "the record menu after sorting in" screen_has "<P> Print   <T> Transport"
screen_has "Finished with B:NEWFILE" && fail "the first Return asked to quit instead of sorting in"
# A key that arrives while the record screen is still being drawn after the
# sort is thrown away with the other keys typed ahead: Return goes again
# until the quit prompt stands.
deadline=$(( $(date +%s) + E2E_TIMEOUT ))
until screen_has "Finished with B:NEWFILE"; do
  [ "$(date +%s)" -lt "$deadline" ] || fail "timed out waiting for the quit prompt"
  send Enter
  for _ in 1 2 3 4 5 6 7 8 9 10; do screen_has "Finished with B:NEWFILE" && break; sleep 0.1; done
done
send Enter
wait_until "the file menu again" screen_has "Filename entry -- do this to work with your labels!"

# --- The files, byte by byte --------------------------------------------------------
python3 - "$drive_b" "$today" <<'PY' || fail "label or index files are not as expected"
import sys
drive, today = sys.argv[1], sys.argv[2]
R = 253

def single(b):
    """A 4-byte single: three mantissa bytes (sign in bit 7 of the third),
    then the exponent biased by 128; 0 means zero."""
    if b[3] == 0:
        return 0
    m = b[0] | b[1] << 8 | (b[2] & 0x7F) << 16 | 0x800000
    v = m / float(1 << 24) * 2.0 ** (b[3] - 128)
    return -v if b[2] & 0x80 else v

def check(cond, what):
    if not cond:
        sys.exit("mismatch: " + what)

lkf = open(drive + "/NEWFILE.LKF", "rb").read()
check(len(lkf) == 12 * R, "label file holds records 1-12, got %d bytes" % len(lkf))
rec = [None] + [lkf[i * R:(i + 1) * R] for i in range(12)]
head = rec[1]
check(head[0:10] == today.encode(), "last-edit date")
check(single(head[10:14]) == 2, "record count 2")
check(single(head[30:34]) == 12, "highest record 12")
counts = [single(head[34 + 4 * i:38 + 4 * i]) for i in range(6)]
check(counts == [2, 0, 0, 0, 0, 0], "entry counts %r" % counts)

def field(r, off, width):
    return r[off:off + width].decode("cp437")

check(field(rec[10], 0, 30) == "SMITH, JOHN".ljust(30), "record 10 sort line")
check(field(rec[10], 243, 10) == "DELETED///", "record 10 deleted")
check(field(rec[11], 0, 30) == "ADAMS, ANN".ljust(30), "record 11 sort line")
check(field(rec[11], 30, 30) == "2 HIGH ST".ljust(30), "record 11 address")
check(field(rec[11], 243, 10) == today, "record 11 edit date")
check(field(rec[12], 0, 30) == "BAKER, BOB".ljust(30), "record 12 sort line")
check(field(rec[12], 30, 30) == "7 OAK AVE".ljust(30), "record 12 edited address")
check(field(rec[12], 195, 8) == "  -  -  ", "record 12 empty action date")
check(field(rec[12], 140, 10) == " " * 10, "record 12 ZIP has no comb cells")
check(rec[9][243] | rec[9][244] << 8 == 1, "free list holds the deleted record")

xsx = open(drive + "/NEWFILE.XSX", "rb").read()
entries = [xsx[i * 36:(i + 1) * 36] for i in range(2)]
check(entries[0][:32] == ("ADAMS, ANN".ljust(30) + "2 ").encode(), "first sort-line entry")
check(single(entries[0][32:36]) == 11, "first entry names record 11")
check(entries[1][:32] == ("BAKER, BOB".ljust(30) + "7 ").encode(), "second sort-line entry")
check(single(entries[1][32:36]) == 12, "second entry names record 12")
check(entries[0][32:36] == bytes([0, 0, 0x30, 0x84]), "record 11 as single bytes")
PY

# --- List drive B ------------------------------------------------------------------------
send B
wait_until "the listing" screen_has "Press Return to continue"
screen_has "NEWFILE .LKF" || fail "label file not listed"
screen_has "NEWFILE .XSX" || fail "index file not listed"
# Only the label file is drawn in its own (reverse) style.
styled() { tm capture-pane -p -e -t e2e | grep -c $'\e\\[[0-9;]*m'"$1" || true; }
[ "$(styled 'NEWFILE .LKF')" -eq 1 ] || fail "the label file does not stand out in the listing"
[ "$(styled 'NEWFILE .XSX')" -eq 0 ] || fail "an index file stands out in the listing"
send Enter
wait_until "the file menu after the listing" screen_has "Filename entry -- do this"

# --- Erase the file -------------------------------------------------------------------------
send E
wait_until "the erase prompt" screen_has "Type the name of the file to be erased"
send -l "B:NEWFILE"
send Enter
wait_until "the erase confirmation" screen_has "To erase the file"
screen_has "B:NEWFILE.LKF" || fail "file to erase not named"
send Enter
# The file menu stays on the screen through the confirmation: the erase's
# own end is the prompt gone and the files with it.
erase_done() { ! screen_has "To erase the file" && [ -z "$(ls -A "$drive_b")" ]; }
wait_until "the end of the erase" erase_done
screen_has "Filename entry -- do this" || fail "no file menu after the erase"

# --- Leave ------------------------------------------------------------------------------------
leave_from_file_menu
echo "manager e2e: passed"
