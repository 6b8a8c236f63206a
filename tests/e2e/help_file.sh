#!/usr/bin/env bash
# End-to-end: the help file in a working directory that lacks it. Started in
# an empty folder, lkmn copies the installed LKSHELPF.TTT in, says so on the
# title page and keeps the colour preference in the copy; an empty help file
# is replaced the same way. A copy of the program with no installation
# beside it says which file it needs and where it looked, creates nothing,
# and exits 2 with the terminal as it was.
# usage: help_file.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
installed="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

tmp="$(mktemp -d)"
export TMUX_SOCKET="qs-e2e-helpfile-$$"
trap 'tmux_cleanup; rm -rf "$tmp"' EXIT
installed_bytes="$tmp/installed.before"
cp "$installed" "$installed_bytes"

# The notice on row 25: what happened and the installed copy's directory,
# a long directory shown by its last 46 characters.
notice_for() {
  local lead="$1" dir
  dir="$(dirname "$installed")"
  if [ $(( ${#lead} + ${#dir} )) -gt 79 ]; then dir="...${dir: -$(( 79 - ${#lead} - 3 ))}"; fi
  printf '%s%s' "$lead" "$dir"
}

# leave_from_title DIR: from the title page to the end with E, status 0.
leave_from_title() {
  send Enter
  wait_until "the start menu page" shows_page "$installed" 6 2 22
  send E
  wait_until "the program to end" test -s "$1/.exit"
  [ "$(cat "$1/.exit")" = "0" ] || fail "lkmn exited with status $(cat "$1/.exit")"
  tmux_cleanup
}

# --- An empty folder: the installed copy is copied in ------------------------
run_dir="$tmp/fresh"
mkdir -p "$run_dir"
tmux_start "$run_dir" "$lkmn"
wait_until "the title page" shows_page "$installed" 1 1 24
notice="$(notice_for "LKSHELPF.TTT copied here from ")"
wait_until "the copy's notice on row 25" text_is 25 1 "$notice"
cmp -s "$installed" "$run_dir/LKSHELPF.TTT" || fail "the copy differs from the installed help file"
# The preference is kept in the copy; the installed file stays as shipped.
send Enter
wait_until "the start menu page" shows_page "$installed" 6 2 22
wait_until "colour ON" text_is 1 68 "ON "
send '*'
wait_until "colour OFF" text_is 1 68 "OFF"
[ "$(colour_flag_bytes "$run_dir/LKSHELPF.TTT")" = "00 00" ] || fail "the toggle was not kept in the copy"
cmp -s "$installed_bytes" "$installed" || fail "the installed help file was changed"
send E
wait_until "the program to end" test -s "$run_dir/.exit"
[ "$(cat "$run_dir/.exit")" = "0" ] || fail "lkmn exited with status $(cat "$run_dir/.exit")"
tmux_cleanup

# Started again there, the copy is used as it is and nothing is told.
rm -f "$run_dir/.exit" "$run_dir/.stty"
tmux_start "$run_dir" "$lkmn"
wait_until "the title page again" shows_page "$run_dir/LKSHELPF.TTT" 1 1 24
[ -z "$(screen_row 25)" ] || fail "a notice on the second start: $(screen_row 25)"
[ "$(colour_flag_bytes "$run_dir/LKSHELPF.TTT")" = "00 00" ] || fail "the copy was replaced again"
leave_from_title "$run_dir"

# --- An empty help file is replaced ------------------------------------------
empty_dir="$tmp/empty"
mkdir -p "$empty_dir"
: > "$empty_dir/LKSHELPF.TTT"
tmux_start "$empty_dir" "$lkmn"
wait_until "the title page over the empty file" shows_page "$installed" 1 1 24
wait_until "the replacement's notice" text_is 25 1 "$(notice_for "Empty LKSHELPF.TTT replaced from ")"
cmp -s "$installed" "$empty_dir/LKSHELPF.TTT" || fail "the empty help file was not replaced"
leave_from_title "$empty_dir"

# --- No installation beside the program ---------------------------------------
mkdir -p "$tmp/moved/bin" "$tmp/alone"
cp "$lkmn" "$tmp/moved/bin/lkmn"
tmux_start "$tmp/alone" "$tmp/moved/bin/lkmn"
# shellcheck disable=SC2016 # the inner script expands its own arguments
wait_until "the program to end or start" \
  bash -c 'test -s "$1/.exit" || tmux -u -L "$2" capture-pane -p -t e2e | grep -qF "Press Return"' \
  _ "$tmp/alone" "$TMUX_SOCKET"
if [ ! -s "$tmp/alone/.exit" ]; then
  # The place compiled into the program holds an installed copy on this
  # machine, so the program is never without one here.
  echo "e2e help_file: SKIPPED the missing-installation part: the compiled-in share directory has a help file"
  echo "e2e help_file: passed"
  exit 0
fi
[ "$(cat "$tmp/alone/.exit")" = "2" ] || fail "exited with status $(cat "$tmp/alone/.exit"), not 2"
pane="$(tm capture-pane -p -J -t e2e)"
for words in "lkmn: the help file LKSHELPF.TTT is missing from the current directory $tmp/alone," \
             "lkmn:   $tmp/moved/share/quillstone/LKSHELPF.TTT" \
             "lkmn: put a copy of LKSHELPF.TTT in this directory and start again"; do
  grep -qxF -- "$words" <<<"$pane" || fail "the terminal does not show: $words"
done
left=()
for f in "$tmp/alone"/* "$tmp/alone"/.[!.]*; do
  [ -e "$f" ] || continue
  case "$(basename "$f")" in .exit|.stty) ;; *) left+=("$(basename "$f")") ;; esac
done
[ "${#left[@]}" -eq 0 ] || fail "files were left behind: ${left[*]}"
grep -qw -- "-icanon" "$tmp/alone/.stty" && fail "terminal left in raw mode"
grep -qw -- "-echo" "$tmp/alone/.stty" && fail "terminal left without echo"
[ "$(tm display-message -p -t e2e '#{alternate_on}')" = "0" ] || fail "alternate screen still on"

echo "e2e help_file: passed"
