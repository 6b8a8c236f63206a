#!/usr/bin/env bash
# End-to-end: print settings chosen on the printing program's screens reach
# the label file. A label file with two labels; P shows the print menu over
# the record form; the form arrows change the form; on the setup menu the
# Lines screen sets address line 1's print line and S switches the spacing;
# Return twice hands back to the record screen with the same label. Records
# 1-3 of the label file then hold the new FormNumber, LineSpacing and
# ItemLine 1 and are otherwise byte for byte as before, and P again shows
# the new settings.
# usage: printing.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

e2e_workspace printing "$helpfile"
[ -x "$(dirname "$lkmn")/lkpt" ] || fail "lkpt is not installed beside lkmn"
label_file="$drive_b/PRINT.LKF"

# Records 1-3 of the label file (253 bytes each) as hex, one byte a line.
settings_hex() { head -c $(( 3 * 253 )) "$label_file" | od -An -v -tx1 | tr -s ' ' '\n' | sed '/^$/d'; }
on_print_menu() {
  screen_has "Form" && screen_has "Setup" && text_is 24 40 "Print" &&
    [ "$(form_rows)" = "$form_before" ]
}
on_record_screen() {
  screen_has "<P> Print   <T> Transport" && sort_line_is "ADAMS, ANN" &&
    [ "$(form_rows)" = "$form_before" ]
}
next_form() { echo $(( $1 % 34 + 1 )); }

tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" "$lkmn"
create_label_file "B:PRINT"
type_labels_and_show_first "ADAMS, ANN" "BAKER, BOB"
form_before="$(form_rows)"

before_hex="$(settings_hex)"
form0="$(record1_int "$label_file" 120)"
spacing0="$(record1_int "$label_file" 122)"
[ "$spacing0" = 1 ] || [ "$spacing0" = 2 ] || fail "a new file's spacing is $spacing0"
# Two steps right; the forms whose Lines screen goes on to a screen of its
# own (25, 30, 32) and the listings (no Lines key) are passed over.
form1="$(next_form "$(next_form "$form0")")"
case "$form1" in 25|30|32|33|34) fail "test needs another start form than $form0" ;; esac
spacing1=$(( 3 - spacing0 ))
words=(- SINGLE DOUBLE)

send P
wait_until "the print menu over the record form" on_print_menu
text_is 18 1 "spacing → ${words[$spacing0]}" || fail "the print menu's spacing"
press_and_wait_change Right
press_and_wait_change Right
form_name="$(screen_text 17 1 40)"
send S
wait_until "the setup menu" screen_has "Bulk"
send L
wait_until "the Lines screen" screen_has "For each item desired enter the print line"
send -l "07"
send Escape
wait_until "the setup menu again" screen_has "Spacing"
send S
wait_until "the spacing switched" text_is 18 1 "spacing → ${words[$spacing1]}"
send Enter
wait_until "the print menu again" on_print_menu
send Enter
wait_until "the record screen with the same label" on_record_screen

# Records 1-3 byte by byte: as before but for FormNumber (120), LineSpacing
# (122) and ItemLine 1 (90), each 16-bit little-endian.
expected_hex="$(
  printf '%s\n' "$before_hex" | awk -v f="$form1" -v s="$spacing1" '
    { b[NR - 1] = $0 }
    END {
      b[120] = sprintf("%02x", f % 256); b[121] = sprintf("%02x", int(f / 256))
      b[122] = sprintf("%02x", s);       b[123] = "00"
      b[90] = "07";                      b[91] = "00"
      for (i = 0; i < NR; i++) print b[i]
    }')"
after_hex="$(settings_hex)"
if [ "$after_hex" != "$expected_hex" ]; then
  diff <(echo "$expected_hex" | cat -n) <(echo "$after_hex" | cat -n) >&2 || true
  fail "records 1-3 differ from the settings chosen (form $form1, spacing $spacing1, line 7)"
fi
[ "$(record1_int "$label_file" 120)" = "$form1" ] || fail "FormNumber"

# P again: the print menu shows the saved form and spacing.
send P
wait_until "the print menu with the new settings" on_print_menu
wait_until "the saved form" text_is 17 1 "$form_name"
text_is 18 1 "spacing → ${words[$spacing1]}" || fail "the saved spacing not shown"
send S
wait_until "the setup menu" screen_has "Bulk"
send L
wait_until "the Lines screen" screen_has "For each item desired enter the print line"
text_is 21 41 "7  address line 1" || fail "the saved print line not shown"
send Escape
wait_until "the setup menu again" screen_has "Spacing"
send Enter
wait_until "the print menu again" on_print_menu
send Enter
wait_until "the record screen at the end" on_record_screen
[ "$(settings_hex)" = "$expected_hex" ] || fail "records 1-3 changed by a look at the settings"

quit_file "B:PRINT"
leave_from_file_menu
echo "printing e2e: passed"
