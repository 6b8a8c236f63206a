#!/usr/bin/env bash
# End-to-end: lkmn --duplicates --mark on a label file made by the import,
# then the marked labels found on the record screen by a keyword search in
# a real terminal (tmux, 80 x 25). Checks the report and exit status, that
# every index holds every label (the marked ones with their new keyword
# entry), and that the labels not marked keep every byte.
# usage: duplicates.sh PATH-TO-LKMN PATH-TO-LKSHELPF.TTT
set -euo pipefail
lkmn="$(realpath "$1")"
helpfile="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/tmux_driver.sh"

e2e_workspace duplicates "$helpfile"
export QUILLSTONE_DRIVE_B="$drive_b"

# --- A mailing list with two groups of duplicates ---------------------------------
# ANN BAKER, BAKER, A and BAKER, ANN are one; BAKER, A has no empty keyword.
# SMITH, J. and SMITH, JOHN are one; SMITH, MARY lives with them.
cat > "$tmp/list.csv" <<'CSV'
Sort Line,Address 1,Address 2,City,State,ZIP,Keyword 1,Keyword 2,Keyword 3,Keyword 4
"SMITH, JOHN",Mr. John Smith,12 Elm Street,Columbus,OH,43215,FRIEND,,,
"SMITH, MARY",Mrs. Mary Smith,12 Elm Street,Columbus,OH,43215,,,,
"SMITH, J.",,12 Elm St.,Columbus,OH,43215-4500,,,,
"JONES, AL",,9 Oak Ave,Columbus,OH,43215,,,,
"BAKER, ANN",,400 N High St Apt 4,Columbus,OH,43201,,,,
ANN BAKER,,400 North High Street,Columbus,OH,43201,,,,
"BAKER, A",,400 N. High St.,Columbus,OH,43201,K1,K2,K3,K4
CSV
"$lkmn" --import "$tmp/list.csv" B:MAIL 2>"$tmp/import.err" || fail "import: $(cat "$tmp/import.err")"
cp "$drive_b/MAIL.LKF" "$tmp/before.LKF"

# --- The search with --mark ---------------------------------------------------------
set +e
"$lkmn" --duplicates B:MAIL --mark duplicate --report "$tmp/report.txt" 2>"$tmp/dup.err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "--duplicates exited $status: $(cat "$tmp/dup.err")"
report="$(cat "$tmp/report.txt")"
for line in "Group 1: 3 labels" "Group 2: 2 labels" \
            "2 groups, 5 labels (of 7 labels in B:MAIL.LKF); 2 marked DUPLICATE, 1 without an empty keyword left as they are" \
            "no empty keyword; left as it is" "name in the other order"; do
  grep -qF -- "$line" <<<"$report" || fail "the report lacks \"$line\": $report"
done

# --- The file: marked labels, untouched labels, every index -------------------------
python3 - "$tmp/before.LKF" "$drive_b" <<'PY' || fail "the label file or its indexes are wrong"
import sys, os
before_path, drive = sys.argv[1], sys.argv[2]
R = 253
before = open(before_path, "rb").read()
after = open(os.path.join(drive, "MAIL.LKF"), "rb").read()

def single(b):  # the record numbers and counts of the label file
    if b[3] == 0:
        return 0
    m = b[0] | b[1] << 8 | (b[2] & 0x7F) << 16
    return round((2**23 + m) / 2**24 * 2 ** (b[3] - 128))

def field(rec, off, width):
    return rec[off:off + width]

def rec(data, n):
    return data[(n - 1) * R:n * R]

assert len(after) == len(before), "the changes moved labels"
highest = single(after[30:34])
labels = {n: rec(after, n) for n in range(10, highest + 1) if rec(after, n)[243:253] != b"DELETED///"}
assert len(labels) == 7 and single(after[10:14]) == 7, "seven labels expected"
sort = {n: r[0:30].rstrip().decode() for n, r in labels.items()}
marked = {n for n, r in labels.items() if b"DUPLICATE " in [r[203 + 10 * k:213 + 10 * k] for k in range(4)]}
assert sorted(sort[n] for n in marked) == ["BAKER, ANN", "SMITH, JOHN"], sorted(sort[n] for n in marked)
for n, r in labels.items():
    if n not in marked:
        assert r == rec(before, n), "label %s changed" % sort[n]
    else:
        old = rec(before, n)
        assert r[0:203] == old[0:203], "marking changed more than keywords of %s" % sort[n]
john = [n for n in marked if sort[n] == "SMITH, JOHN"][0]
assert labels[john][203:223] == b"FRIEND    DUPLICATE ", "not the first empty keyword"

# Each index: its entries (key part, record number) are exactly those of
# the live labels, by the header's entry counts.
specs = [(".XSX", 36, lambda r: [r[0:30] + r[30:32]] if r[0:30].strip() else []),
         (".XGX", 10, lambda r: [r[135:139] + r[0:2]] if r[135:139].strip() else []),
         (".XPX", 16, lambda r: [r[140:150] + r[0:2]] if r[140:150].strip() else []),
         (".XEX", 21, lambda r: [r[150:165] + r[0:2]] if r[150:165].strip() else []),
         (".XAX", 14, lambda r: [r[195:203] + r[0:2]] if r[195:203] != b"  -  -  " else []),
         (".XKX", 16, lambda r: [r[203 + 10 * k:213 + 10 * k] + r[0:2] for k in range(4)
                                 if r[203 + 10 * k:213 + 10 * k].strip()])]
for i, (ext, length, keys) in enumerate(specs):
    count = single(after[34 + 4 * i:38 + 4 * i])
    data = open(os.path.join(drive, "MAIL" + ext), "rb").read()
    got = sorted((data[k * length:k * length + length - 4], single(data[k * length + length - 4:(k + 1) * length]))
                 for k in range(count))
    want = sorted((key, n) for n, r in labels.items() for key in keys(r))
    assert got == want, "%s holds %s, not %s" % (ext, got, want)
    assert [g[0] for g in got] == sorted(g[0] for g in got)
PY

# --- The record screen: S with the keyword finds the marked labels ------------------
tmux_start "$run_dir" env QUILLSTONE_DRIVE_B="$drive_b" "$lkmn"
open_filename_prompt
send -l "B:MAIL"
send Enter
wait_until "the record screen" count_is 7
search_group "" "" "" "" "" "DUPLICATE"
keyword_is() { text_is 17 35 "$(printf '%-10s' "$1")"; }
wait_until "BAKER, ANN by its keyword" sort_line_is "BAKER, ANN"
keyword_is "DUPLICATE" || fail "the keyword shown is not DUPLICATE"
send C
wait_until "SMITH, JOHN by its keyword" sort_line_is "SMITH, JOHN"
send C
wait_until "the end of the group" text_is 16 61 "end of group !"

quit_file "B:MAIL"
leave_from_file_menu
echo "duplicates e2e: passed"
