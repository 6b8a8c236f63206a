#include "printing/label_layout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "printing/form_properties.h"
#include "printing/label_items.h"
#include "printing/return_address_block.h"

namespace qs {
namespace {

// On a shared line the item looked at last is printed.
constexpr int kItemOrder[] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
constexpr int kFourthPositionWidth = 28;
constexpr int kNarrowWidth = 24;
constexpr int kMailerIndent = 38;  // return address and 8 spaces
inline const std::string kBlankLine(kLabelWidth, ' ');

std::string ActionDateText(const LabelRecord& r) {
  const std::string date = r.Field(10);
  return date == kEmptyActionDate ? std::string(8, ' ') : date;
}

std::string Centred(const std::string& line) {
  const size_t last = line.find_last_not_of(' ');
  const size_t trailing = last == std::string::npos ? line.size() : line.size() - last - 1;
  const size_t h = trailing / 2;
  return std::string(h, ' ') + line.substr(0, line.size() - h);
}

std::string_view FieldText(const LabelRecord& r, int n) {
  return {reinterpret_cast<const char*>(r.bytes.data()) + kFields[n].offset,
          static_cast<size_t>(kFields[n].width)};
}

// The first `n` characters of `field` less trailing spaces, then a space.
void AppendTrimmedHead(std::string& out, std::string_view field, size_t n) {
  field = field.substr(0, n);
  const size_t last = field.find_last_not_of(' ');
  out.append(field.substr(0, last == std::string_view::npos ? 0 : last + 1));
  out.push_back(' ');
}

// The text label item `item` (1-10, the order of ItemLine) prints for `r`
// into `line`, reusing its room: labels are composed one after another into
// the same lines. Address lines 1-3, city ST ZIP, ad line, sort line,
// telephone, the comment's first 28 characters, the action date (8 spaces
// when empty), keyword KeywordChoice (empty when that is not 1-4).
void AssignItemText(std::string& line, int item, const LabelRecord& r, const PrintSettings& s) {
  switch (item) {
    case 1: line.assign(FieldText(r, 2)); return;
    case 2: line.assign(FieldText(r, 3)); return;
    case 3: line.assign(FieldText(r, 4)); return;
    case 4:
      line.clear();
      AppendTrimmedHead(line, FieldText(r, 5), 14);
      AppendTrimmedHead(line, FieldText(r, 6), 4);
      line.append(FieldText(r, 7));
      return;
    case 5: line = FitWidth(s.AdLine, 28); return;
    case 6: line.assign(FieldText(r, 1)); return;
    case 7: line.assign(FieldText(r, 8)); return;
    case 8: line.assign(FieldText(r, 9).substr(0, 28)); return;
    case 9: line = ActionDateText(r); return;
    case 10: line = KeywordText(r, s.KeywordChoice); return;
    default: line.clear();
  }
}

}  // namespace

std::vector<std::string> ComposeLabel(int position, const LabelRecord& r, const PrintSettings& s,
                                      const PrintGeometry& g) {
  std::vector<std::string> lines;
  ComposeLabel(lines, position, r, s, g);
  return lines;
}

void ComposeLabel(std::vector<std::string>& lines, int position, const LabelRecord& r,
                  const PrintSettings& s, const PrintGeometry& g) {
  const int across = std::clamp(g.Across, 1, kMaxAcross);
  const int count = std::clamp(g.LabelLines, 0, MaxLabelLines(across));
  lines.resize(static_cast<size_t>(count));

  // The item each line prints (0 none): the one looked at last wins.
  // Only the entries up to `count` are cleared: this runs for every label.
  std::array<int, std::max(kMaxLinesOneAcross, kMaxLinesSideBySide) + 1> items;
  std::fill_n(items.begin(), count + 1, 0);
  for (int k : kItemOrder)
    if (const int line = s.ItemLine[k - 1]; line >= 1 && line <= count) items[line] = k;
  for (int i = 1; i <= count; ++i) {
    std::string& line = lines[i - 1];
    const int item = items[i];
    if (item == 0)
      line.assign(kBlankLine);
    else
      AssignItemText(line, item, r, s);
    if (line.size() < kLabelWidth) line.resize(kLabelWidth, ' ');
  }

  const auto gap = std::find(lines.begin(), lines.end(), kBlankLine);
  if (gap != lines.end()) {
    std::rotate(gap, gap + 1, lines.end());
    lines.back().assign(kBlankLine);
  }

  const int form = g.FormNumber;
  const bool fourth = position == kMaxAcross && !g.WholeLines;
  const bool narrow = IsNarrowCut(form) && !g.WholeLines;
  const bool centred = IsCentred(form);
  if (fourth || narrow || centred) {
    for (auto& line : lines) {
      if (fourth) line.resize(std::min<size_t>(line.size(), kFourthPositionWidth));
      if (narrow) line.resize(std::min<size_t>(line.size(), kNarrowWidth));
      if (centred) line = Centred(line);
    }
  }

  if (form == kIdMailerForm) {
    for (int i = 0; i < count; ++i) {
      if (s.PrintReturnAddress == 1 && i < kReturnAddressLines)
        lines[i] = FitWidth(s.ReturnAddress[i], kLabelWidth) + std::string(8, ' ') + lines[i];
      else
        lines[i] = std::string(kMailerIndent, ' ') + lines[i];
    }
  }
}

}  // namespace qs
