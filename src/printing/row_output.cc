/*
 * Turns label records into the bytes of a printed row in two steps: ComposeIntoRow fills one
 * position of a LabelRow, and AppendRow writes the filled positions side by side onto the output
 * string. Form and side choose which blocks go before the address lines. The address block is
 * measured first and then written in place, and the lines counted while writing set how many blank
 * lines follow.
 */
#include "printing/row_output.h"

#include <algorithm>
#include <cstring>

#include "printing/change_of_address_card.h"
#include "printing/form_properties.h"
#include "printing/label_layout.h"
#include "printing/listing_entry.h"
#include "printing/mailer_blocks.h"
#include "printing/put_text.h"
#include "printing/return_address_block.h"

namespace qs {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlankLine = "          \r\n";

void AppendLines(std::string& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) AppendLine(out, line);
}

}  // namespace

void ComposeIntoRow(LabelRow& row, int position, const LabelRecord& r, const PrintSettings& s,
                    const PrintGeometry& g) {
  const int p = std::clamp(position, 1, kMaxAcross);
  std::vector<std::string>& lines = row.lines[p - 1];
  if (IsListing(g.FormNumber))
    lines = ComposeListingEntry(g.FormNumber, r);
  else
    ComposeLabel(lines, p, r, s, g);
  // Never more lines than the row buffer holds for one label.
  const size_t most = static_cast<size_t>(MaxLabelLines(std::clamp(g.Across, 1, kMaxAcross)));
  if (lines.size() > most) lines.resize(most);
  if (p == 1 && g.FormNumber == kIdMailerForm) row.first_label = r;  // its I.D. area's
  // The count never shrinks here, so a row used again has to be reset by the caller.
  row.labels = std::max(row.labels, p);
}

void AppendLine(std::string& out, std::string_view text) {
  out.append(text);
  out.append(kLineEnd);
}

void AppendBlankLines(std::string& out, int n) {
  for (int i = 0; i < n; ++i) out.append(kBlankLine);
}

void AppendRow(std::string& out, const LabelRow& row, const PrintSettings& s,
               const PrintGeometry& g, int side, bool sheet_full) {
  const int form = g.FormNumber;
  const bool two_sided = IsTwoSided(form);
  const bool back = two_sided && side == 2;
  const int labels = std::clamp(row.labels, 1, std::clamp(g.Across, 1, kMaxAcross));

  // With PrintReturnAddress 0 the custom form drops the block, while other forms still print its
  // lines as spaces and so keep their height.
  const bool return_block = TakesReturnAddress(form) &&
                            !(form == kCustomForm && s.PrintReturnAddress == 0) && !back;
  if (return_block) {
    AppendLines(out, ReturnAddressBlock(s, g, labels));
    AppendBlankLines(out, g.ReturnGap);
  }
  if (!(two_sided && side == 1)) {
    if (form == kChangeOfAddressForm && back) {
      AppendLines(out, ChangeOfAddressCard(s, g));
      AppendBlankLines(out, g.MessageGap);
      return;
    }
    if (TakesMessage(form)) {
      AppendLines(out, MessageBlock(s, g, side));
      AppendBlankLines(out, g.MessageGap);
      if (back) return;
    }
  }

  if (form == kIdMailerForm) out.append(IdArea(row.first_label, s));
  // A negative width becomes 0 before the conversion, which would otherwise wrap to a huge size.
  const size_t gap = static_cast<size_t>(std::max(g.GapWidth, 0));
  // Only the first line's margin differs from the others (the I.D. area).
  const std::string first_margin = AddressLineMargin(g, 1);
  const std::string margin = AddressLineMargin(g, 2);
  const bool double_spaced = s.LineSpacing == 2;
  // The block is measured, then written in place: this runs for every row.
  auto blank_after = [&](int i) {
    return double_spaced && (i < g.LabelLines || form == kOneLineListing);
  };
  auto line_of = [&](int p, int i) -> const std::string* {
    const std::vector<std::string>& lines = row.lines[static_cast<size_t>(p)];
    return static_cast<size_t>(i) <= lines.size() ? &lines[static_cast<size_t>(i - 1)] : nullptr;
  };
  // This pass must add up exactly what the second pass puts: too little would write past the end
  // of the string, too much would leave null characters in the output.
  size_t size = 0;
  for (int i = 1; i <= g.LabelLines; ++i) {
    size += (i == 1 ? first_margin : margin).size() + gap * static_cast<size_t>(labels - 1) +
            kLineEnd.size();
    for (int p = 0; p < labels; ++p)
      if (const std::string* line = line_of(p, i)) size += line->size();
    if (blank_after(i)) size += kBlankLine.size();
  }
  const size_t start = out.size();
  out.resize(start + size);
  char* d = out.data() + start;
  auto put = [&d](std::string_view text) { d = PutText(d, text); };
  int counted = 0;
  for (int i = 1; i <= g.LabelLines; ++i) {
    put(i == 1 ? first_margin : margin);
    for (int p = 0; p < labels; ++p) {
      if (p > 0) {
        std::memset(d, ' ', gap);
        d += gap;
      }
      if (const std::string* line = line_of(p, i)) put(*line);
    }
    put(kLineEnd);
    ++counted;
    if (blank_after(i)) {
      put(kBlankLine);
      ++counted;
    }
  }
  // These two lines are not in `counted`, so they make the row taller instead of being taken from
  // the gap below.
  if (form == kFiveLineListing && double_spaced) AppendBlankLines(out, 2);
  // Blank lines from double spacing use up the gap: SingleLines 5, LabelGap 1 and 9 lines counted
  // give -3, and nothing is added.
  if (!(IsSheetForm(form) && sheet_full)) AppendBlankLines(out, g.SingleLines + g.LabelGap - counted);
}

}  // namespace qs
