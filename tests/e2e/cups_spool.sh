#!/usr/bin/env bash
# End-to-end with a real spooler: labels sent as PDF to CUPS through
# QUILLSTONE_PRINTER="pdf|lp -d QUEUE -o print-scaling=none -o media=Letter"
# (the queue's own paper is A4: without media it would centre the page on
# that). The test
# starts a CUPS scheduler of its own (Debian cups) on a private
# configuration, spool and log directory and a private local socket, no
# network port, with one queue on the cups-pdf backend (Debian
# printer-driver-cups-pdf), whose output file it reads. cups-pdf takes its
# settings only from /etc/cups, so the queue's own settings file
# /etc/cups/cups-pdf-QUEUE.conf (naming the private directories) is written
# there for the run and removed afterwards.
#
# Four labels on form 10 (its own stock 5160), all printed from position 3:
# once to a PDF file, checked word by word against the stock's geometry,
# and once through CUPS, whose file must hold the same labels at the same
# places (cups-pdf re-encodes the fonts, so its text is compared by where
# it stands, not read).
# usage: cups_spool.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

skip() { echo "cups_spool e2e: SKIPPED: $*"; exit 0; }
for tool in cupsd lpadmin lp lpstat pdftotext qpdf; do
  command -v "$tool" >/dev/null || PATH="$PATH:/usr/sbin"
  command -v "$tool" >/dev/null || skip "$tool is not installed (Debian packages cups, poppler-utils, qpdf)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is not installed (Debian printer-driver-cups-pdf)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -r "$ppd" ] || skip "$ppd is missing (Debian printer-driver-cups-pdf)"
if [ "$(id -u)" -ne 0 ]; then
  skip "CUPS cannot run this test as user $(id -un): the cups-pdf backend runs only for a scheduler started by root, and its settings are read only from /etc/cups"
fi

e2e_workspace cups_spool "$helpfile"
[ -x "$(dirname "$lkmn")/lkpt" ] || fail "lkpt is not installed beside lkmn"
queue="qs_e2e_$$"
cups="$tmp/cups"
queue_conf="/etc/cups/cups-pdf-$queue.conf"
mkdir -p "$cups"/{conf/ppd,spool/tmp,cache,state,log,out,pdfspool}
chmod 755 "$tmp" "$cups" "$cups"/*
cupsd_pid=""
stop_cups() {
  if [ -n "$cupsd_pid" ]; then kill "$cupsd_pid" 2>/dev/null || true; wait "$cupsd_pid" 2>/dev/null || true; fi
  rm -f "$queue_conf"
}
trap 'stop_cups; tmux_cleanup; rm -rf "$tmp" "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TMUX_SOCKET"' EXIT

socket="$cups/cups.sock"
cat > "$cups/conf/cupsd.conf" <<CONF
Listen $socket
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$cups/conf/cups-files.conf" <<CONF
ServerRoot $cups/conf
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
Printcap $cups/printcap
User lp
Group lp
SystemGroup root
CONF
cat > "$queue_conf" <<CONF
Out $cups/out
AnonDirName $cups/out
Spool $cups/pdfspool
Log $cups/log
UserUMask 0022
CONF
cupsd -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" > "$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$socket"
deadline=$(( $(date +%s) + 10 ))
until [ -S "$socket" ] && lpstat -r 2>/dev/null | grep -q "is running"; do
  if ! kill -0 "$cupsd_pid" 2>/dev/null; then
    cat "$cups/log/cupsd.out" "$cups/log/error_log" >&2 2>/dev/null || true
    skip "the CUPS scheduler does not start for user $(id -un) (its log is above)"
  fi
  [ "$(date +%s)" -lt "$deadline" ] || fail "the CUPS scheduler did not come up"
  sleep 0.1
done
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" 2>/dev/null ||
  fail "lpadmin could not make the queue $queue"

on_print_menu() { screen_has "Setup" && text_is 24 40 "Print"; }
form_name() { screen_row 17 | sed "s/^form → //"; }
sheet_of_30="2-5/8 x 1 laser labels, sheet of 30, 3 across"

# From the record screen: form 10, all labels once from position 3, back to
# the record screen when the output (FILE, growing) is there.
print_from_three() {
  send P
  wait_until "the print menu" on_print_menu
  for _ in $(seq 34); do
    [ "$(form_name)" = "$sheet_of_30" ] && break
    press_and_wait_change Right
  done
  [ "$(form_name)" = "$sheet_of_30" ] || fail "form 10 was not offered"
  send P
  wait_until "the print-selection menu" screen_has "Screen"
  send A
  wait_until "the repetitions prompt" screen_has "Type no. of print repetitions"
  wait_until "the repetitions cells" cursor_at 24 3
  send -l "1"
  send Enter
  wait_until "the ready prompt" text_is 23 59 "Start at"
  send N
  wait_until "the start position prompt" screen_has "Start at which label"
  send -l "3"
  send Enter
  wait_until "the start shown" text_is 25 59 "3"
  send Enter
  wait_until "the output" "$@"
  wait_until "the repetitions prompt after the run" screen_has "Type no. of print repetitions"
  wait_until "the repetitions cells again" cursor_at 24 3
  send Enter
  wait_until "the print-selection menu again" screen_has "Screen"
  send Enter
  wait_until "the print menu again" on_print_menu
  send Enter
  wait_until "the record screen" screen_has "<P> Print   <T> Transport"
}

# --- The reference: the same run to a PDF file --------------------------------------
ref="$tmp/reference.pdf"
tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" QUILLSTONE_PRINTER="$ref" "$lkmn"
create_label_file "B:SPOOL"
send N
for n in 1 2 3 4; do
  wait_until "typing" screen_has "When finished typing"
  wait_until "the sort line" cursor_at 2 3
  send -l "0$n LABEL"; send Enter; send -l "0$n MAIN STREET"; send Enter; send Enter; send Enter
  send -l "SPRINGFIELD"; send Enter; send -l "IL"; send Enter; send -l "62704-112$n"
  send Escape
  wait_until "the choice line" screen_has "Common Save"
  send S
  wait_until "label $n saved" count_is "$n"
done
wait_until "typing" screen_has "When finished typing"
send Escape
wait_until "the record menu" screen_has "<P> Print   <T> Transport"
print_from_three test -s "$ref"
# 5160 in inches: 2.625 x 1, 3 x 10, left 0.1875, top 0.5, pitch 2.75 x 1.
geometry=(in 2.625 1 3 10 0.1875 0.5 2.75 1 8.5 11 3 4)
python3 "$here/lib/check_sheet_pdf.py" "$ref" "${geometry[@]}" no ||
  fail "the labels of the PDF file are not in their places"
quit_file "B:SPOOL" PENDING
leave_from_file_menu
tmux_cleanup

# --- The same run through CUPS ---------------------------------------------------------
# The job is done (the scheduler lists it as completed) and its file is there.
spooled() {
  lpstat -W completed -o "$queue" 2>/dev/null | grep -q "^$queue-" &&
    [ -n "$(find "$cups/out" -name '*.pdf' -size +0)" ]
}
tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" CUPS_SERVER="$socket" \
  QUILLSTONE_PRINTER="pdf|lp -d $queue -o print-scaling=none -o media=Letter" "$lkmn"
open_filename_prompt
send -l "B:SPOOL"
send Enter
wait_until "the file's four labels" count_is 4
print_from_three spooled
out="$(find "$cups/out" -name '*.pdf' | head -1)"
python3 "$here/lib/check_sheet_pdf.py" "$out" "${geometry[@]}" any "$ref" ||
  fail "the labels CUPS printed are not in their places"
quit_file "B:SPOOL"
leave_from_file_menu
echo "cups_spool e2e: passed"
