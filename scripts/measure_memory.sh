#!/usr/bin/env bash
# Measures the label manager's peak resident size while it is driven in
# tmux through the start-up screens, the colour toggle, the help table of
# contents, a section, printing the help text and leaving.
# usage: scripts/measure_memory.sh [PATH-TO-LKMN [PATH-TO-LKSHELPF.TTT]]
# (default: the build of scripts/run.sh). Installs `time` when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lkmn="$(realpath "${1:-$root/build-run/install/bin/lkmn}")"
helpfile="$(realpath "${2:-$root/build-run/install/share/quillstone/LKSHELPF.TTT}")"
if [ ! -x /usr/bin/time ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends time
fi
source "$root/tests/e2e/lib/tmux_driver.sh"

tmp="$(mktemp -d)"
export TMUX_SOCKET="qs-measure-$$"
trap 'tmux_cleanup; rm -rf "$tmp"' EXIT
cp "$helpfile" "$tmp/LKSHELPF.TTT"
help="$tmp/LKSHELPF.TTT"

tmux_start "$tmp" env QUILLSTONE_PRINTER="$tmp/printed.txt" \
  /usr/bin/time -v -o "$tmp/time.txt" "$lkmn"
wait_until "the title page" shows_page "$help" 1 1 22
send Enter
wait_until "the start menu" text_is 1 68 "ON "
send '*'
wait_until "colour off" text_is 1 68 "OFF"
send '*'
wait_until "colour on" text_is 1 68 "ON "
send I
wait_until "the table of contents" screen_has "Type section no."
send 5 Enter
wait_until "a section" screen_has "Next section"
press_and_wait_change Right
press_and_wait_change Left
send Enter
wait_until "the table of contents" screen_has "Type section no."
send P Enter
wait_until "the print prompt" screen_has "When printer is ready"
send Enter
wait_until "printing to end" screen_has "Type section no."
send Enter
wait_until "the start menu" text_is 1 68 "ON "
send E
wait_until "the program to end" test -s "$tmp/.exit"
grep -E "Maximum resident set size" "$tmp/time.txt"
