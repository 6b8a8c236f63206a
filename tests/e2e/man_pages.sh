#!/usr/bin/env bash
# The installed manual pages lkmn(1) and lkpt(1): they format without a
# single warning, carry the sections a reader looks for, and lkmn(1)
# describes every option that `lkmn --help` lists.
# usage: man_pages.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
prefix="$(dirname "$(dirname "$lkmn")")"
man1="$prefix/share/man/man1"
export LC_ALL=C.UTF-8 MANWIDTH=80
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! command -v groff >/dev/null; then
  echo "e2e man_pages: SKIPPED: groff is not installed (package groff-base)"
  exit 0
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

for page in lkmn lkpt; do
  file="$man1/$page.1"
  [ -s "$file" ] || fail "$file is not installed"
  groff -man -Tutf8 -ww -z "$file" 2>"$tmp/warnings" || fail "groff failed on $page.1"
  [ ! -s "$tmp/warnings" ] || fail "$page.1 formats with warnings: $(cat "$tmp/warnings")"
  groff -man -Tutf8 "$file" 2>/dev/null | sed 's/.\x08//g' > "$tmp/$page.txt"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "DRIVE LETTERS" "PRINTER DESTINATIONS" \
                 ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
    grep -qx "$section" "$tmp/$page.txt" || fail "$page.1 has no $section section"
  done
  for word in QUILLSTONE_DRIVE_ QUILLSTONE_PRINTER QUILLSTONE_PAPER LKSHELPF.TTT PRINTER.TXT .pdf; do
    grep -qF -- "$word" "$tmp/$page.txt" || fail "$page.1 does not mention $word"
  done
  if command -v man >/dev/null; then
    man -l "$file" 2>"$tmp/warnings" >/dev/null || fail "man -l failed on $page.1"
    [ ! -s "$tmp/warnings" ] || fail "man -l $page.1 warns: $(cat "$tmp/warnings")"
  fi
done
grep -qF "share/quillstone/LKSHELPF.TTT" "$tmp/lkmn.txt" || fail "lkmn.1 does not name the installed help file"
grep -qF "lkpt(1)" "$tmp/lkmn.txt" || fail "lkmn.1 does not refer to lkpt(1)"
grep -qF "lkmn(1)" "$tmp/lkpt.txt" || fail "lkpt.1 does not refer to lkmn(1)"

# Every option of lkmn --help is described in the OPTIONS section.
options="$(sed -n '/^OPTIONS$/,/^[A-Z]/p' "$tmp/lkmn.txt")"
listed="$("$lkmn" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)"
[ -n "$listed" ] || fail "lkmn --help lists no options"
for option in $listed; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$options" || fail "lkmn.1 OPTIONS does not describe $option"
done

# The usage lines of each program's --help, the SYNOPSIS of its manual
# page and the README's usage block are the same set of command forms.
readme="$(dirname "$0")/../../README.md"
normalise() { sed -E 's/[[:space:]]+/ /g; s/^ //; s/ $//' | grep -v '^$' | sort -u; }
for page in lkmn lkpt; do
  program="$(dirname "$lkmn")/$page"
  # The usage block: "usage: FORM  description" and the lines under it;
  # a form ends where two spaces begin its description.
  "$program" --help | sed -n '/^usage: /,/^$/p' | sed -E 's/^(usage:)? +//; s/  .*//' \
    | normalise > "$tmp/$page.help-forms"
  sed -n '/^SYNOPSIS$/,/^[A-Z]/p' "$tmp/$page.txt" | grep -E "^ +$page( |$)" \
    | normalise > "$tmp/$page.man-forms"
  sed -n '/^## Usage$/,/^## /p' "$readme" | grep -E "^$page( |$)" | normalise > "$tmp/$page.readme-forms"
  [ -s "$tmp/$page.help-forms" ] || fail "$page --help shows no usage lines"
  diff -u "$tmp/$page.help-forms" "$tmp/$page.man-forms" >&2 \
    || fail "$page --help usage and $page.1 SYNOPSIS differ (- help, + manual page)"
  diff -u "$tmp/$page.help-forms" "$tmp/$page.readme-forms" >&2 \
    || fail "$page --help usage and the README's Usage block differ (- help, + README)"
  # Every setting the manual page lists is in --help and in the README.
  sed -n '/^ENVIRONMENT$/,/^[A-Z]/p' "$tmp/$page.txt" | grep -oE 'QUILLSTONE_[A-Z_]+' | sort -u \
    > "$tmp/$page.settings"
  # The help is kept in a file first: grep -q stops reading at its first
  # match, and under pipefail the writer's SIGPIPE would fail the check.
  "$program" --help > "$tmp/$page.help"
  while read -r setting; do
    grep -qF "$setting" "$tmp/$page.help" || fail "$page --help does not describe $setting"
    grep -qF "$setting" "$readme" || fail "the README does not describe $setting"
  done < "$tmp/$page.settings"
done

echo "e2e man_pages: passed"
