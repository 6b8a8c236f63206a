// The rules a line of the form table must keep so that the printing program
// can print on that form's stock: the layout of the line itself (a name in
// characters 1-56, then twelve two-character right-aligned decimal numbers)
// and the measurements the print run relies on. Used by make_helpfile to
// refuse a bad table at build time and by the tests on the built help file.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/label_stock.h"

namespace qs::forms {

constexpr int kFormCount = 34;
constexpr int kFormLineWidth = 80;
constexpr int kNameWidth = 56;
constexpr int kSheetLines = 66;       // 11 inches at 6 lines an inch
constexpr int kNarrowCarriage = 80;   // 8-1/2 inch paper
constexpr int kWideCarriage = 132;    // 14-7/8 inch paper
// A laser printer on 8-1/2 inch sheets prints up to 1/4 inch from the
// right edge: 82 columns.
constexpr int kLaserSheetWidth = 82;
constexpr int kListingHeaderLines = 8;  // six header lines and two blank

struct FormFields {
  std::string name;
  int SingleLines = 0, DoubleLines = 0, TopLines = 0, Across = 0, GapWidth = 0,
      ReturnMargin = 0, ReturnGap = 0, MessageMargin = 0, MessageGap = 0,
      AddressMargin = 0, LabelGap = 0, RowsPerSheet = 0;
};

// Properties tied to the form number.
inline bool IsWide(int n) { return n == 3 || n == 4 || n == 13 || n == 14 || n == 30; }
inline bool IsLabelSheet(int n) { return n >= 9 && n <= 11; }
inline bool IsListing(int n) { return n == 33 || n == 34; }
inline bool IsNarrowCut(int n) { return n == 10 || n == 11; }
inline bool TakesReturnAddress(int n) {
  return (n >= 12 && n <= 18) || (n >= 26 && n <= 30) || n == 32;
}
inline bool TakesMessage(int n) { return n >= 26 && n <= 30; }

// Parses a form line strictly: exactly 80 characters, each number field a
// digit or two, right-aligned. Returns an empty string or what is wrong.
inline std::string ParseFormLine(std::string_view line, FormFields* f) {
  if (static_cast<int>(line.size()) != kFormLineWidth)
    return "the line is " + std::to_string(line.size()) + " characters, not 80";
  std::string_view name = line.substr(0, kNameWidth);
  if (name.find_first_not_of(' ') == std::string_view::npos) return "the name is blank";
  f->name = std::string(name.substr(0, name.find_last_not_of(' ') + 1));
  int* fields[] = {&f->SingleLines,   &f->DoubleLines, &f->TopLines,   &f->Across,
                   &f->GapWidth,      &f->ReturnMargin, &f->ReturnGap, &f->MessageMargin,
                   &f->MessageGap,    &f->AddressMargin, &f->LabelGap, &f->RowsPerSheet};
  for (int k = 0; k < 12; ++k) {
    const int col = kNameWidth + 2 * k;  // 0-based
    const char a = line[col], b = line[col + 1];
    const bool ok = (a == ' ' || (a >= '0' && a <= '9')) && (b >= '0' && b <= '9');
    if (!ok)
      return "characters " + std::to_string(col + 1) + "-" + std::to_string(col + 2) +
             " are not a right-aligned number";
    *fields[k] = (a == ' ' ? 0 : a - '0') * 10 + (b - '0');
  }
  return "";
}

// A laser sheet form on its Letter stock: each label's first column and
// first line at least 1/16 inch inside its die-cut, the default item lines
// (address lines 1-3, city ST ZIP: 4 lines) and the label's characters
// inside the label, the rows at the stock's pitch. Empty when it keeps
// all that.
inline std::vector<std::string> DieCutProblems(int n, const FormFields& f) {
  std::vector<std::string> out;
  const LabelStock* s = FindLabelStock(LaserSheetFormStock(n));
  if (s == nullptr) return out;
  constexpr double kClear = 1.0 / 16, kColumn = 1.0 / 10, kLine = 1.0 / 6;
  const double left = s->left / 72, top = s->top / 72, pitch_x = s->pitch_x / 72,
               width = s->width / 72, height = s->height / 72, pitch_y = s->pitch_y / 72;
  const int w = IsNarrowCut(n) ? 24 : 30;
  for (int k = 0; k < f.Across; ++k) {
    const double first = (f.AddressMargin + k * (w + f.GapWidth)) * kColumn;
    const double edge = left + k * pitch_x;
    const std::string which = "label " + std::to_string(k + 1) + " of a row";
    if (first < edge + kClear - 1e-9)
      out.push_back(which + " starts less than 1/16 inch inside its die-cut on " + s->name);
    if (first + w * kColumn > edge + width + 1e-9)
      out.push_back(which + " runs past its label on " + s->name);
  }
  if (f.Across > s->across) out.push_back("more labels across than " + s->name + " has");
  if (f.RowsPerSheet > s->down) out.push_back("more rows than " + s->name + " has");
  const int pitch = f.SingleLines + f.LabelGap;
  if (std::abs(pitch * kLine - pitch_y) > 1e-6)
    out.push_back("the label pitch is not that of " + s->name);
  if (f.TopLines * kLine < top + kClear - 1e-9)
    out.push_back("the first line is less than 1/16 inch below the label's top on " + s->name);
  if ((f.TopLines + 4) * kLine > top + height + 1e-9)
    out.push_back("the address lines run past the label's bottom on " + s->name);
  return out;
}

// What is wrong with the measurements of form n; empty when it prints on
// its stock.
inline std::vector<std::string> FormProblems(int n, const FormFields& f) {
  std::vector<std::string> out;
  auto need = [&](bool ok, const std::string& what) {
    if (!ok) out.push_back(what);
  };
  need(f.Across >= 1 && f.Across <= 4, "Across must be 1 to 4");
  need(f.SingleLines >= 1 && f.DoubleLines >= 1, "a label needs at least one line");
  // The row buffer holds 4 labels of 10 lines, or one label of 40.
  const int max_lines = f.Across > 1 ? 10 : 40;
  need(f.SingleLines <= max_lines && f.DoubleLines <= max_lines,
       "too many label lines for " + std::to_string(f.Across) + " across");
  if (n == 30) need(f.AddressMargin >= 16, "the I.D. area needs an address margin of 16");
  if (n == 33) need(f.SingleLines == 1 && f.DoubleLines == 1, "a one-line listing has 1 line");
  if (n == 34)
    need(f.SingleLines == 5 && f.DoubleLines == 5, "a five-line listing has 5 lines");

  // Double spacing prints a blank line between label lines; it must stay
  // within the label's own lines, or each row pushes the next one down.
  if (n < 32)
    need(2 * f.DoubleLines - 1 <= f.SingleLines + f.LabelGap,
         "double spacing does not fit the label pitch");

  const int carriage = IsWide(n) ? kWideCarriage
                       : IsLabelSheet(n) ? kLaserSheetWidth
                                         : kNarrowCarriage;
  auto fits = [&](int width, const std::string& what) {
    need(width <= carriage, what + " is " + std::to_string(width) + " columns, the printer has " +
                                std::to_string(carriage));
  };
  int address = 0;
  if (n == 33) {
    address = f.AddressMargin + 71;  // sort line, ST, ZIP, telephone, date
  } else if (n == 34) {
    address = f.AddressMargin + 66;  // city, ST, ZIP, two keywords, edit date
  } else if (n == 30) {
    address = f.AddressMargin + 68;  // return address, 8 spaces, address
  } else {
    const int w = IsNarrowCut(n) ? 24 : 30;
    address = f.AddressMargin + (f.Across - 1) * f.GapWidth;
    for (int k = 1; k <= f.Across; ++k) address += k == 4 ? std::min(w, 28) : w;
  }
  fits(address, "an address line");
  if (TakesReturnAddress(n) && n != 32)
    fits(f.ReturnMargin + f.Across * (30 + f.GapWidth), "a return-address line");
  if (TakesMessage(n)) fits(f.MessageMargin + (n == 30 ? 79 : 44), "a message line");
  if (n == 25) fits(f.MessageMargin + 56, "a line of the change-of-address card");

  // Two-sided cards: both sides must advance the same distance per card.
  if (n == 25)
    need(f.TopLines + f.SingleLines + f.LabelGap == 1 + 16 + f.MessageGap,
         "the two sides of the card differ in length");
  if (n == 26 || n == 27)
    need(f.TopLines + 4 + f.ReturnGap + f.SingleLines + f.LabelGap == 1 + 12 + f.MessageGap,
         "the two sides of the card differ in length");

  if (IsLabelSheet(n)) {
    for (const std::string& p : DieCutProblems(n, f)) out.push_back(p);
    need(f.RowsPerSheet >= 1, "a sheet has at least one row");
    need(f.TopLines + f.RowsPerSheet * (f.SingleLines + f.LabelGap) <= kSheetLines,
         "the rows do not fit an 11 inch sheet");
  }
  if (IsListing(n)) {
    need(f.RowsPerSheet >= 1, "a listing page has at least one entry");
    const int top = std::max(kListingHeaderLines, f.TopLines);
    const int single = std::max(f.SingleLines + f.LabelGap, f.SingleLines);
    const int counted = n == 33 ? 2 * f.DoubleLines : 2 * f.DoubleLines - 1;
    const int dbl = std::max(f.SingleLines + f.LabelGap, counted) + (n == 34 ? 2 : 0);
    const int dbl_rows = f.RowsPerSheet / 2 + 2;
    need(top + f.RowsPerSheet * single <= kSheetLines, "single-spaced entries overrun the page");
    need(top + dbl_rows * dbl <= kSheetLines, "double-spaced entries overrun the page");
  }
  return out;
}

}  // namespace qs::forms
