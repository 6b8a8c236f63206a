#!/usr/bin/env bash
# End-to-end: the label print run on the installed programs. Four labels
# typed into B:RUN; P hands over to the printing program, the arrows choose
# the 2-across continuous form, P and A print all labels once to the
# printer file, which must hold exactly the rows the form's measurements
# give (5 lines a label, a margin of 2, a gap of 6, one blank line after
# each row, a last row of one label). Then S with ST makes a search group
# of three, and with Bulk switched on the group is printed in bulk-mail
# order (ascending ZIP, not the group's own order), again compared byte
# for byte.
# usage: print_run.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

e2e_workspace print_run "$helpfile"
[ -x "$(dirname "$lkmn")/lkpt" ] || fail "lkpt is not installed beside lkmn"
printed="$tmp/out.txt"
label_file="$drive_b/RUN.LKF"

tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" QUILLSTONE_PRINTER="$printed" "$lkmn"
create_label_file "B:RUN"

# --- Four labels: sort line, three address lines, city, ST, ZIP -----------------
labels=(
  "ADAMS, ANN|12 ELM ST|APT 1|BOX 7|DAYTON|OH|45402"
  "BAKER, BOB|9 OAK AVE|SUITE 2|PO 3|AKRON|OH|44301"
  "CLARK, CY|4 PINE RD|UNIT 3|RR 2|TOLEDO|OH|43604"
  "DAVIS, DI|8 BAY WAY|FLOOR 4|DEPT 5|FRESNO|CA|93650"
)
send N
count=0
for label in "${labels[@]}"; do
  IFS='|' read -r -a f <<< "$label"
  wait_until "typing" screen_has "When finished typing"
  wait_until "the sort line" cursor_at 2 3
  for i in "${!f[@]}"; do
    if [ "$i" -gt 0 ]; then send Enter; fi
    send -l "${f[$i]}"
  done
  send Escape
  wait_until "the choice line" screen_has "Common Save"
  send S
  count=$(( count + 1 ))
  wait_until "label ${f[0]} saved" count_is "$count"
done
wait_until "typing" screen_has "When finished typing"
send Escape
wait_until "the record menu" screen_has "<P> Print   <T> Transport"

# --- The bytes the form prints ------------------------------------------------------
# Label K's five lines, each 30 characters: the three address lines, city
# ST ZIP (the ZIP field is 10 wide) and a blank line.
label_line() {
  local f
  IFS='|' read -r -a f <<< "${labels[$1]}"
  case "$2" in
    1|2|3) printf '%-30s' "${f[$2]}" ;;
    4) printf '%-30s' "$(printf '%s %s %-10s' "${f[4]}" "${f[5]}" "${f[6]}")" ;;
    5) printf '%30s' '' ;;
  esac
}
# A row of the labels given (indexes into labels): per line the margin of 2,
# the labels 6 apart, CR LF; then one blank line of ten spaces.
row() {
  local i k first
  for i in 1 2 3 4 5; do
    printf '  '
    first=1
    for k in "$@"; do
      if [ "$first" -eq 0 ]; then printf '      '; fi
      first=0
      label_line "$k" "$i"
    done
    printf '\r\n'
  done
  printf '          \r\n'
}

on_print_menu() { screen_has "Setup" && text_is 24 40 "Print"; }
form_name() { screen_row 17 | sed "s/^form → //"; }
two_across="3-1/2 x 15/16 continuous labels, 2 across"

# print_scope KEY EXPECTED-FILE: from the print menu, P, KEY on the
# selection menu, 1 repetition, Return at the ready prompt, Return through
# any pause; waits for the printed bytes and leaves back to the print menu.
print_scope() {
  : > "$printed"
  send P
  wait_until "the print-selection menu" screen_has "Screen"
  send "$1"
  wait_until "the repetitions prompt" screen_has "Type no. of print repetitions"
  wait_until "the repetitions cells" cursor_at 24 3
  send -l "1"
  send Enter
  wait_until "the ready prompt" screen_has "When printer is ready"
  send Enter
  local deadline=$(( $(date +%s) + E2E_TIMEOUT ))
  until [ "$(stat -c %s "$printed")" -ge "$(stat -c %s "$2")" ]; do
    if screen_has "To resume printing"; then send Enter; fi
    [ "$(date +%s)" -lt "$deadline" ] || fail "the print run did not finish"
    sleep 0.1
  done
  wait_until "the repetitions prompt after the run" screen_has "Type no. of print repetitions"
  wait_until "the repetitions cells again" cursor_at 24 3
  send Enter
  wait_until "the print-selection menu again" screen_has "Screen"
  send Enter
  wait_until "the print menu again" on_print_menu
  if ! cmp -s "$printed" "$2"; then
    diff <(od -c "$2") <(od -c "$printed") >&2 || true
    fail "the printed bytes differ from the form's rows"
  fi
}

# --- P: the 2-across form, all labels --------------------------------------------------
send P
wait_until "the print menu" on_print_menu
for _ in $(seq 34); do
  [ "$(form_name)" = "$two_across" ] && break
  press_and_wait_change Right
done
[ "$(form_name)" = "$two_across" ] || fail "the 2-across form was not offered"
if [ "$(record1_int "$label_file" 122)" = 2 ]; then  # the rows below are single-spaced
  send S
  wait_until "the setup menu" screen_has "Bulk"
  send S
  wait_until "single spacing" screen_has "SINGLE"
  send Enter
  wait_until "the print menu" on_print_menu
fi

{ row 0 1; row 2 3; } > "$tmp/all.txt"
print_scope A "$tmp/all.txt"
send Enter
wait_until "the record screen" screen_has "<P> Print   <T> Transport"

# --- A search group by ST, printed in bulk-mail order ------------------------------------
# The ST index orders the group by sort line (ADAMS, BAKER, CLARK); the
# bulk-mail order is by ZIP (CLARK, BAKER, ADAMS), so the bytes tell the two
# apart.
send S
wait_until "the search screen" screen_has "search choices:"
wait_until "the sort line field" cursor_at 10 51
send Enter
wait_until "the ST field" cursor_at 11 51
send -l "OH"
send Escape
wait_until "the first member, by ST" sort_line_is "ADAMS, ANN"

send P
wait_until "the print menu" on_print_menu
[ "$(form_name)" = "$two_across" ] || fail "the chosen form was not kept"
send S
wait_until "the setup menu" screen_has "Bulk"
press_and_wait_change B
send Enter
wait_until "the print menu" on_print_menu
wait_until "bulk mode on" screen_has "bulk mail sort → YES"
# ZIP 43604, 44301, 45402; DAVIS (93650) is not in the group.
{ row 2 1; row 0; } > "$tmp/bulk.txt"
print_scope G "$tmp/bulk.txt"
send Enter
wait_until "the record screen after the group" screen_has "<P> Print   <T> Transport"

# --- Leave ------------------------------------------------------------------------------------
quit_file "B:RUN" PENDING
leave_from_file_menu
echo "print_run e2e: passed"
