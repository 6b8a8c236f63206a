/*
 * Formats a group as text: a heading, the labels' fields in bands of columns, a line for each
 * link, and the marks if a keyword was given. Columns are built by padding the stored bytes, and
 * only the finished line is converted to UTF-8. labels[i] and marks[i] belong to g.records[i], so
 * all three must be in the same order.
 */
#include "exchange/duplicate_report.h"

#include <algorithm>

#include "exchange/duplicate_match.h"
#include "platform/cp437.h"

namespace qs {
namespace {

// The longest captions take 11 characters with their indent of two, which leaves at least three
// blanks before the first column.
constexpr int kCaptionWidth = 14;
constexpr int kColumnWidth = 32;
// Two labels side by side keep a line within 80 columns; a larger group
// goes on in further bands of two.
constexpr size_t kColumns = 2;

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Only fills up: text of `width` or more comes back uncut.
std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

// Joins fields 11 to 14 with single blanks and leaves out empty ones, so A in keyword 1 and B in
// keyword 3 read "A B".
std::string Keywords(const LabelRecord& r) {
  std::string out;
  for (int f = 11; f <= 14; ++f) {
    const std::string k = Trimmed(r.Field(f));
    if (k.empty()) continue;
    if (!out.empty()) out += ' ';
    out += k;
  }
  return out;
}

// Label numbers run 9 behind record numbers: record 10 is label 1.
std::string Number(int32_t record) {
  return "record " + std::to_string(record) + " (label " + std::to_string(record - 9) + ")";
}

}  // namespace

void WriteDuplicateGroup(std::ostream& out, int number, const DuplicateGroup& g,
                         const std::vector<LabelRecord>& labels,
                         const std::vector<LabelMark>& marks, const std::string& keyword) {
  out << "Group " << number << ": " << g.records.size() << " labels\n";
  struct Row {
    const char* caption;
    int field;  // 0: the keywords
  };
  static constexpr Row kRows[] = {{"sort line", 1}, {"address 1", 2}, {"address 2", 3},
                                  {"address 3", 4}, {"city", 5},      {"ST", 6},
                                  {"ZIP", 7},       {"telephone", 8}, {"comment", 9},
                                  {"keywords", 0},  {"edited", 15}};
  // Five labels make bands starting at 0, 2 and 4, the last with a single column.
  for (size_t band = 0; band < labels.size(); band += kColumns) {
    const size_t end = std::min(labels.size(), band + kColumns);
    if (band > 0) out << '\n';
    std::string head(kCaptionWidth, ' ');
    for (size_t i = band; i < end; ++i) head += Padded(Number(g.records[i]), kColumnWidth);
    out << Trimmed(head) << '\n';
    for (const Row& row : kRows) {
      std::string line = Padded("  " + std::string(row.caption), kCaptionWidth);
      // A row is written only if some label of this band has text in it, so the bands of one group
      // can show different rows.
      bool any = false;
      for (size_t i = band; i < end; ++i) {
        const std::string text =
            Trimmed(row.field == 0 ? Keywords(labels[i]) : labels[i].Field(row.field));
        any = any || !text.empty();
        line += Padded(text, kColumnWidth);
      }
      // The fields are code page 437, the same width in characters as in
      // bytes, so they are lined up before they become UTF-8.
      if (any) out << Cp437ToUtf8(Trimmed(line)) << '\n';
    }
  }
  // AddGroupsOf puts the label that came first in its list into `a`, so the later label is
  // explained by the earlier one.
  for (const DuplicateLink& l : g.links)
    out << "  why: record " << l.b << " with record " << l.a << ": " << DescribeMatch(l.reasons)
        << '\n';
  // Without a keyword no marking was asked for, and `marks` is not looked at.
  if (!keyword.empty()) {
    for (size_t i = 0; i < marks.size(); ++i) {
      const LabelMark& m = marks[i];
      out << "  record " << g.records[i] << ": ";
      switch (m.kind) {
        case LabelMark::Kind::kKept: out << "kept, not marked (first in sort-line order)"; break;
        case LabelMark::Kind::kMarked:
          out << "marked " << keyword << " in keyword " << m.keyword;
          break;
        case LabelMark::Kind::kAlreadyMarked: out << "holds " << keyword << " already"; break;
        case LabelMark::Kind::kNoRoom: out << "no empty keyword; left as it is"; break;
        case LabelMark::Kind::kNotReached: out << "not marked (stopped before it)"; break;
      }
      out << '\n';
    }
  }
  out << '\n';
}

std::string DuplicateSummary(const DuplicateTotals& t, const std::string& file,
                             const std::string& keyword) {
  // A single group gives "1 group, 2 labels"; "labels" needs no singular, as a group holds at
  // least two.
  std::string s = std::to_string(t.groups) + (t.groups == 1 ? " group, " : " groups, ") +
                  std::to_string(t.labels_in_groups) + " labels (of " +
                  std::to_string(t.labels_in_file) + " labels in " + file + ")";
  if (!keyword.empty())
    s += "; " + std::to_string(t.marked) + " marked " + keyword + ", " + std::to_string(t.no_room) +
         " without an empty keyword left as they are";
  return s;
}

}  // namespace qs
