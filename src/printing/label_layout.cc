#include "printing/label_layout.h"

#include <algorithm>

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

}  // namespace

std::string LabelItemText(int item, const LabelRecord& r, const PrintSettings& s) {
  switch (item) {
    case 1: return r.Field(2);
    case 2: return r.Field(3);
    case 3: return r.Field(4);
    case 4: return CityText(r) + StText(r) + r.Field(7);
    case 5: return FitWidth(s.AdLine, 28);
    case 6: return r.Field(1);
    case 7: return r.Field(8);
    case 8: return r.Field(9).substr(0, 28);
    case 9: return ActionDateText(r);
    case 10: return KeywordText(r, s.KeywordChoice);
    default: return std::string();
  }
}

std::vector<std::string> ComposeLabel(int position, const LabelRecord& r, const PrintSettings& s,
                                      const PrintGeometry& g) {
  const int across = std::clamp(g.Across, 1, kMaxAcross);
  const int count = std::clamp(g.LabelLines, 0, MaxLabelLines(across));
  std::vector<std::string> lines(static_cast<size_t>(count), kBlankLine);

  for (int i = 1; i <= count; ++i) {
    std::string& line = lines[i - 1];
    for (int item : kItemOrder)
      if (s.ItemLine[item - 1] == i) line = LabelItemText(item, r, s);
    line.resize(std::max<size_t>(line.size(), kLabelWidth), ' ');
  }

  const auto gap = std::find(lines.begin(), lines.end(), kBlankLine);
  if (gap != lines.end()) {
    std::move(gap + 1, lines.end(), gap);
    lines.back() = kBlankLine;
  }

  const int form = g.FormNumber;
  for (auto& line : lines) {
    if (position == kMaxAcross) line.resize(std::min<size_t>(line.size(), kFourthPositionWidth));
    if (IsNarrowCut(form)) line.resize(std::min<size_t>(line.size(), kNarrowWidth));
    if (IsCentred(form)) line = Centred(line);
  }

  if (form == kIdMailerForm) {
    for (int i = 0; i < count; ++i) {
      if (s.PrintReturnAddress == 1 && i < kReturnAddressLines)
        lines[i] = FitWidth(s.ReturnAddress[i], kLabelWidth) + std::string(8, ' ') + lines[i];
      else
        lines[i] = std::string(kMailerIndent, ' ') + lines[i];
    }
  }
  return lines;
}

}  // namespace qs
