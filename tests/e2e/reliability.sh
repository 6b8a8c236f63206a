#!/usr/bin/env bash
# End-to-end: nothing lost. lkmn is killed (SIGKILL) in the middle of an
# entry run; started again, it sorts the file's labels in on opening and
# finds them by a search. Two lkmn on one label file (by two drive
# letters): the second is told the file is in use until the first quits
# it. A label file that its user cannot write is browsed and refuses a new
# entry with the write-protect box, its bytes unchanged.
# usage: reliability.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

e2e_workspace reliability "$helpfile"
start_lkmn() { tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" QUILLSTONE_DRIVE_C="$drive_b" "$lkmn"; }
start_lkmn

create_label_file "B:CRASH"
wait_until "the record screen" screen_has "*** labels now showing by SORT LINE   ***"

enter_label() {  # sort line, expected count after the save
  wait_until "typing" screen_has "When finished typing"
  send -l "$1"
  send Escape
  wait_until "the choice line" screen_has "Common Save"
  send S
  wait_until "label $1 saved" count_is "$2"
}
send N
enter_label "SMITH, JOHN" 1
enter_label "ADAMS, ANN" 2
wait_until "typing" screen_has "When finished typing"

# --- SIGKILL in the middle of the entry run -----------------------------------
shell_pid="$(tm display-message -p -t e2e '#{pane_pid}')"
lkmn_pid="$(pgrep -P "$shell_pid" | head -1)"
[ -n "$lkmn_pid" ] || fail "lkmn's process not found"
kill -KILL "$lkmn_pid"
# The process itself, not the shell's words about it: those wrap over
# rows at a length that depends on where the programs are installed.
wait_until "lkmn's process to end" process_gone "$lkmn_pid"
[ "$(dd if="$drive_b/CRASH.LKF" bs=1 skip=135 count=8 2>/dev/null)" = "UNSORTED" ] ||
  fail "the killed run left no unsorted mark"
[ ! -s "$drive_b/CRASH.XSX" ] || fail "the labels were sorted in before the kill"
tm kill-session -t e2e

start_lkmn
open_filename_prompt
send -l "B:CRASH"
send Enter
wait_until "the record screen again" screen_has "*** labels now showing by SORT LINE   ***"
wait_until "both labels counted" count_is 2
wait_until "the first label shown" sort_line_is "ADAMS, ANN"
[ "$(stat -c %s "$drive_b/CRASH.XSX")" -eq $(( 2 * 36 )) ] || fail "sort-line index not made again"
[ "$(dd if="$drive_b/CRASH.LKF" bs=1 skip=135 count=8 2>/dev/null)" != "UNSORTED" ] ||
  fail "the mark stayed after the indexes were made"
send S
wait_until "the search screen" screen_has "search choices:"
wait_until "the sort-line field" cursor_at 10 51
send -l "SMITH?"
send Escape
wait_until "the label found" sort_line_is "SMITH, JOHN"

# --- A second lkmn on the same file, by another drive letter ------------------
start_second "$lkmn" "$drive_b"
second_opens "C:CRASH"
wait_until "the second told the file is in use" second_has "File in use by another program"
before="$(sha256sum "$drive_b/CRASH.LKF")"
tm send-keys -t second Enter
wait_until "the second back at the file menu" second_has "Filename entry -- do this to work with your labels!"

# The first quits the file; now the second gets it.
quit_file "B:CRASH"
[ "$(sha256sum "$drive_b/CRASH.LKF")" = "$before" ] || fail "the refused open changed the file"
second_opens "B:CRASH"
wait_until "the second on the record screen" second_has "*** labels now showing by SORT LINE   ***"
tm kill-session -t second
tm kill-session -t e2e

# --- A label file its user cannot write ----------------------------------------
if command -v setpriv >/dev/null && [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  ro_run="$tmp/ro-run"
  mkdir -p "$ro_run"
  cp "$helpfile" "$ro_run/LKSHELPF.TTT"
  chown -R nobody "$ro_run"
  chmod 755 "$tmp" "$drive_b"
  chmod 644 "$drive_b"/CRASH.*
  before="$(sha256sum "$drive_b"/CRASH.*)"
  tmux_start "$ro_run" setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env QUILLSTONE_DRIVE_B="$drive_b" "$lkmn"
  open_filename_prompt
  send -l "B:CRASH"
  send Enter
  wait_until "the read-only file open" screen_has "*** labels now showing by SORT LINE   ***"
  wait_until "the read-only note" text_is 10 61 "file is READ ONLY"
  send Right
  wait_until "browsing" sort_line_is "SMITH, JOHN"
  send N
  wait_until "the write-protect box" screen_has "Disk write protected"
  send Enter
  wait_until "back at the record menu" screen_has "<P> Print   <T> Transport"
  [ "$(sha256sum "$drive_b"/CRASH.*)" = "$before" ] || fail "a read-only file was changed"
else
  echo "reliability e2e: read-only part skipped (needs root and setpriv)"
fi

echo "reliability e2e: passed"
