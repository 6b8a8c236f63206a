#!/usr/bin/env bash
# End-to-end: search groups and the keyword listing in a real terminal
# (tmux, 80 x 25). Creates B:SEARCHES with four labels typed in, searches
# with a partial sort item and a partial keyword item and continues to
# "end of group !", then searches by keyword alone (each matching keyword
# meets its label once, the keyword shown at row 17), and lists the
# keywords and prints them.
# usage: search.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

e2e_workspace search "$helpfile"
printed="$tmp/printer.txt"
tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" QUILLSTONE_PRINTER="$printed" "$lkmn"

# --- A new label file ----------------------------------------------------------
create_label_file "B:SEARCHES"

# --- Four labels with keywords -----------------------------------------------------
# enter_label SORT-LINE KEYWORD... : from the sort line, ten Returns reach
# keyword 1 and each further Return the next keyword.
enter_label() {
  local sort="$1" count="$2"; shift 2
  wait_until "typing" screen_has "When finished typing"
  wait_until "the sort line" cursor_at 2 3
  send -l "$sort"
  send Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter
  local first=1 k
  for k in "$@"; do
    if [ "$first" -eq 0 ]; then send Enter; fi
    first=0
    send -l "$k"
  done
  send Escape
  wait_until "the choice line" screen_has "Common Save"
  send S
  wait_until "label $sort saved" count_is "$count"
}
send N
enter_label "SMITH, JOHN" 1 "ACME CO." "ACME INC."
enter_label "SMYTHE, ANN" 2 "ACME"
enter_label "SMALL, BOB" 3 "DEALER"
enter_label "JONES, AL" 4 "ACME CO."
wait_until "typing" screen_has "When finished typing"
send Escape  # an untouched entry ends the run
wait_until "the record menu" screen_has "<P> Print   <T> Transport"

# --- S: a partial sort item and a partial keyword item ---------------------------------
continue_box() { text_is 15 67 "Continue"; }

search_group "SM?" "" "" "" "" "ACME?"
wait_until "the first member" sort_line_is "SMITH, JOHN"
wait_until "the continue box" continue_box
screen_has "(end partial item with ? for wild card search)" && fail "search key line still shown"
screen_has "*** labels now showing by SORT LINE   ***" || fail "not in the sort-line order"
send C
wait_until "the second member" sort_line_is "SMYTHE, ANN"
send C
wait_until "the end of the group" text_is 16 61 "end of group !"
sort_line_is "SMYTHE, ANN" || fail "the last member left the form"
continue_box && fail "the continue box is still shown"

# --- S: a keyword item alone meets a label once per matching keyword ----------------------
search_group "" "" "" "" "" "ACME?"
keyword_is() { text_is 17 35 "$(printf '%-10s' "$1")"; }
member_is() { sort_line_is "$1" && keyword_is "$2"; }
wait_until "SMYTHE by ACME" member_is "SMYTHE, ANN" "ACME"
wait_until "the keyword notice" screen_has ">>> labels will show once for each keyword"
screen_has "they contain that matches the search group!" || fail "second notice line missing"
screen_has "*** labels now showing by KEYWORD" || fail "not in the keyword order"
send C
wait_until "JONES by ACME CO." member_is "JONES, AL" "ACME CO."
send C
wait_until "SMITH by ACME CO." member_is "SMITH, JOHN" "ACME CO."
send C
wait_until "SMITH again by ACME INC." member_is "SMITH, JOHN" "ACME INC."
send C
wait_until "the end of the keyword group" text_is 16 61 "end of group !"

# --- Nothing found ---------------------------------------------------------------------------
search_group "NOBODY"
wait_until "not found" text_is 16 61 "not found !"
sort_line_is "SMITH, JOHN" || fail "the form changed without a member"

# --- K: the keyword listing and back ------------------------------------------------------------
send K
wait_until "the keyword listing" screen_has "- - - index of keywords used in B:SEARCHES.LKF - - -"
for cell in "1 ACME" "13 ACME CO." "25 ACME INC." "37 DEALER"; do
  col="${cell%% *}"; word="${cell#* }"
  text_is 4 "$col" "$(printf '%-10s' "$word")" || fail "cell at column $col is not $word"
done
text_is 4 49 "          " || fail "a fifth keyword on the page"

# P and Return print the list: the heading, two blank lines, then one page
# of 25 lines (the first with the four keywords), each followed by a blank
# line, and a form feed; the listing comes back.
send P
wait_until "the printer prompt" screen_has "When printer is ready"
send Enter
wait_until "the listing after printing" screen_has "View"
wait_until "the printed list" test -s "$printed"
blank="          "
{
  printf -- '- - - index of keywords used in B:SEARCHES.LKF, as of %s - - -\r\n' "$(date +%m-%d-%Y)"
  printf '%s\r\n%s\r\n' "$blank" "$blank"
  printf '  %-10s  %-10s  %-10s  %-10s\r\n%s\r\n' "ACME" "ACME CO." "ACME INC." "DEALER" "$blank"
  for _ in $(seq 24); do printf '\r\n%s\r\n' "$blank"; done
  printf '\f'
} > "$tmp/expected.txt"
cmp -s "$printed" "$tmp/expected.txt" || fail "the printed list differs: $(od -c "$printed" | head -20)"
text_is 4 1 "ACME      " || fail "the listing is not back at its first page"
send Enter
wait_until "the record screen again" screen_has "<P> Print   <T> Transport"
sort_line_is "SMITH, JOHN" || fail "the record screen did not come back"

# --- Leave ------------------------------------------------------------------------------------------
quit_file "B:SEARCHES" PENDING
leave_from_file_menu
echo "search e2e: passed"
