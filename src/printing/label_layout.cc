#include "printing/label_layout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "printing/form_properties.h"
#include "printing/label_items.h"
#include "printing/put_text.h"
#include "printing/return_address_block.h"

namespace qs {
namespace {

// On a shared line the item looked at last is printed.
constexpr int kItemOrder[] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
constexpr int kFourthPositionWidth = 28;
constexpr int kNarrowWidth = 24;
constexpr int kMailerIndent = 38;  // return address and 8 spaces
inline const std::string kBlankLine(kLabelWidth, ' ');

std::string Centred(const std::string& line) {
  const size_t last = line.find_last_not_of(' ');
  const size_t trailing = last == std::string::npos ? line.size() : line.size() - last - 1;
  const size_t h = trailing / 2;
  return std::string(h, ' ') + line.substr(0, line.size() - h);
}

// TrimmedHead(field, n), then a space.
char* PutTrimmedHead(char* out, std::string_view field, size_t n) {
  out = PutText(out, TrimmedHead(field, n));
  *out++ = ' ';
  return out;
}

// Writes the text label item `item` (1-10, the order of ItemLine) prints
// for `r` into `out`, which has room for a label's width; returns the end of
// what was written, never more than that width. Address lines 1-3, city ST
// ZIP, ad line, sort line, telephone, the comment's first 28 characters,
// the action date (8 spaces when empty), keyword KeywordChoice (nothing
// when that is not 1-4). Written in place, as this runs for every line of
// every label.
char* PutItemText(char* out, int item, const LabelRecord& r, const PrintSettings& s) {
  static_assert(kFields[1].width <= kLabelWidth && kFields[2].width <= kLabelWidth &&
                    kFields[3].width <= kLabelWidth && kFields[4].width <= kLabelWidth &&
                    kFields[8].width <= kLabelWidth && kFields[10].width <= kLabelWidth &&
                    kFields[11].width <= kLabelWidth &&
                    14 + 1 + 4 + 1 + kFields[7].width <= kLabelWidth,
                "every item's text fits a label's width");
  switch (item) {
    case 1: return PutText(out, r.FieldView(2));
    case 2: return PutText(out, r.FieldView(3));
    case 3: return PutText(out, r.FieldView(4));
    case 4:
      out = PutTrimmedHead(out, r.FieldView(5), 14);
      out = PutTrimmedHead(out, r.FieldView(6), 4);
      return PutText(out, r.FieldView(7));
    case 5: return PutText(out, std::string_view(s.AdLine).substr(0, 28));
    case 6: return PutText(out, r.FieldView(1));
    case 7: return PutText(out, r.FieldView(8));
    case 8: return PutText(out, r.FieldView(9).substr(0, 28));
    case 9: {
      const std::string_view date = r.FieldView(10);
      return date == kEmptyActionDate ? out + 8 : PutText(out, date);  // the spaces are there
    }
    case 10: return PutText(out, KeywordField(r, s.KeywordChoice));
    default: return out;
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
  // Bytes, so clearing them all costs a few stores: this runs for every label.
  std::array<uint8_t, std::max(kMaxLinesOneAcross, kMaxLinesSideBySide) + 1> items{};
  for (int k : kItemOrder)
    if (const int line = s.ItemLine[k - 1]; line >= 1 && line <= count)
      items[line] = static_cast<uint8_t>(k);
  // Each line is its item's text and spaces to a label's width, written
  // over the line's room; the first line that comes out blank is closed up.
  for (int i = 1; i <= count; ++i) {
    std::string& line = lines[i - 1];
    line.resize(kLabelWidth);  // changes only a line cut or widened for the last label
    char* const text = line.data();
    std::memset(text, ' ', kLabelWidth);
    PutItemText(text, items[i], r, s);
  }
  // Looked for once all are written: reading a line straight after writing
  // it waits for the writes.
  const auto gap = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return std::memcmp(line.data(), kBlankLine.data(), kLabelWidth) == 0;
  });
  if (gap != lines.end()) {
    std::rotate(gap, gap + 1, lines.end());
    std::memset(lines.back().data(), ' ', kLabelWidth);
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
