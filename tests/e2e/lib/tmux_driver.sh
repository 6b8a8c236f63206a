# shellcheck shell=bash
# Drives a program in a private tmux server at 80 x 25 and reads its screen.
# Sourced by the end-to-end tests and the memory measurement. The caller
# sets TMUX_SOCKET (a private server name) and calls tmux_cleanup on exit.
#
# Every wait polls the pane until the condition holds or E2E_TIMEOUT
# seconds pass; nothing relies on fixed sleeps.

export LC_ALL=C.UTF-8
# A private server of our own, also when the tests run inside tmux.
unset TMUX
E2E_TIMEOUT="${E2E_TIMEOUT:-15}"

tm() { tmux -u -L "$TMUX_SOCKET" -f /dev/null "$@"; }

# tmux_start DIR COMMAND...: runs COMMAND in DIR in a new 80 x 25 session.
# When the command ends, its exit status and the terminal settings it left
# are written to DIR/.exit and DIR/.stty, and the pane stays open.
tmux_start() {
  local dir="$1"; shift
  local cmd
  cmd="$(printf '%q ' "$@")"
  tm new-session -d -s e2e -x 80 -y 25 \
    "cd $(printf '%q' "$dir") && env TERM=screen-256color LC_ALL=C.UTF-8 $cmd; \
     echo \$? > .exit; stty -a > .stty; echo PROGRAM-ENDED; exec sleep 600"
}

tmux_cleanup() { tm kill-server >/dev/null 2>&1 || true; }

# The pane's 25 rows, trailing blanks removed.
screen_rows() { tm capture-pane -p -t e2e | sed 's/[[:space:]]*$//'; }

# Row N (1-25) of the pane.
screen_row() { screen_rows | sed -n "${1}p"; }

# Characters COL..COL+WIDTH-1 (1-based) of row N, padded with blanks.
screen_text() {
  local line
  line="$(tm capture-pane -p -t e2e | sed -n "${1}p")"
  line="$line$(printf '%80s' '')"
  printf '%s' "${line:$(( $2 - 1 )):$3}"
}

send() { tm send-keys -t e2e "$@"; }

# The program throws away keys typed ahead of its prompts, as the real
# keyboard routine does: press_and_wait_change sends one key and waits
# until the screen shows something else.
screen_differs_from() { [ "$(screen_rows)" != "$1" ]; }
press_and_wait_change() {
  local before
  before="$(screen_rows)"
  send "$1"
  wait_until "the screen to change after $1" screen_differs_from "$before"
}

fail() { echo "FAIL: $*" >&2; echo "--- screen ---" >&2; screen_rows >&2 || true; exit 1; }

# wait_until DESCRIPTION COMMAND...: polls until COMMAND succeeds.
wait_until() {
  local what="$1"; shift
  local deadline=$(( $(date +%s) + E2E_TIMEOUT ))
  until "$@" >/dev/null 2>&1; do
    if [ "$(date +%s)" -ge "$deadline" ]; then fail "timed out waiting for $what"; fi
    sleep 0.1
  done
}

screen_has() { screen_rows | grep -qF -- "$1"; }
text_is() { [ "$(screen_text "$1" "$2" "${#3}")" = "$3" ]; }

# --- The help file, as the program shows it ---------------------------------

HELP_RECORD=410
HELP_LINE=82

# Code page 437 bytes as the terminal shows them. iconv turns the control
# bytes 0x00-0x1F and 0x7F into control characters; the program shows them
# as their glyphs (0x00 as a blank), so those are put right afterwards.
cp437_control_glyphs=(' ' ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼ ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼)
cp437_sed=()
for (( i = 0; i < 32; i++ )); do
  if [ "$i" -ne 10 ]; then
    cp437_sed+=(-e "s/\\x$(printf '%02x' "$i")/${cp437_control_glyphs[$i]}/g")
  fi
done
cp437_sed+=(-e 's/\x7f/⌂/g')
cp437_to_utf8() { iconv -f CP437 -t UTF-8 | LC_ALL=C sed "${cp437_sed[@]}"; }

# help_line FILE N K: line K (1-5) of record N, its first WIDTH (default 80)
# characters as UTF-8, trailing blanks removed.
help_line() {
  local width="${4:-80}"
  dd if="$1" bs=1 skip=$(( ($2 - 1) * HELP_RECORD + ($3 - 1) * HELP_LINE )) \
     count="$width" 2>/dev/null | cp437_to_utf8 | sed 's/[[:space:]]*$//'
}

# page_rows FILE FIRST: the 25 rows of the help page that starts at record
# FIRST, as the program draws them (rows 24-25 show 79 characters).
page_rows() {
  local r k width
  for r in 0 1 2 3 4; do
    for k in 1 2 3 4 5; do
      width=80
      if [ $(( r * 5 + k )) -ge 24 ]; then width=79; fi
      help_line "$1" $(( $2 + r )) "$k" "$width"
      echo
    done
  done
}

# shows_page FILE FIRST FROM TO: rows FROM..TO of the pane are those of the
# help page at FIRST.
shows_page() {
  [ "$(screen_rows | sed -n "$3,$4p")" = "$(page_rows "$1" "$2" | sed -n "$3,$4p")" ]
}

# The whole records of FILE; the last of them is the preference record.
help_records() { echo $(( $(stat -c %s "$1") / HELP_RECORD )); }

# The preference record's colour flag bytes, e.g. "01 00".
colour_flag_bytes() {
  od -An -tx1 -j $(( ($(help_records "$1") - 1) * HELP_RECORD )) -N2 "$1" | tr -s ' ' | sed 's/^ //;s/ $//'
}

# --- The label manager's screens, shared by the scripts that open a file ---

# e2e_workspace NAME HELPFILE: a private temporary folder with a working
# directory holding the help file ($run_dir, $help) and drive B ($drive_b);
# a private tmux server named after NAME; both removed on exit.
e2e_workspace() {
  tmp="$(mktemp -d)"
  TMUX_SOCKET="qs-e2e-$1-$$"
  trap 'tmux_cleanup; rm -rf "$tmp" "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TMUX_SOCKET"' EXIT
  run_dir="$tmp/run"
  drive_b="$tmp/b"
  mkdir -p "$run_dir" "$drive_b"
  cp "$2" "$run_dir/LKSHELPF.TTT"
  help="$run_dir/LKSHELPF.TTT"
}

# The record count in the status column, and the sort line on the form.
count_is() { text_is 8 61 "$(printf ' %-19s' "$1")"; }
sort_line_is() { text_is 2 3 "$(printf '%-30s' "$1")"; }

# From a fresh start to the filename prompt of F on the file menu. The title
# and start menu pages are recognised by their rows of plain text.
open_filename_prompt() {
  wait_until "the title page" shows_page "$help" 1 1 17
  send Enter
  wait_until "the start menu page" shows_page "$help" 6 2 12
  send Enter
  wait_until "the file menu" screen_has "Filename entry -- do this to work with your labels!"
  send F
  wait_until "the example record" screen_has "SMITH, JOHN"
  wait_until "the name prompt" screen_has "Type the name of the file for your labels"
}
