/*
 * Works out a run's measurements in order: values copied from the form's description, then changes
 * for laser printing, listings and sheets, then the custom form's own values over them. Across is
 * settled first because the limit on label lines depends on it.
 */
#include "printing/print_geometry.h"

#include <algorithm>

#include "printing/form_description.h"
#include "printing/form_properties.h"

namespace qs {

PrintGeometry ComputePrintGeometry(std::string_view form_description, const PrintSettings& s) {
  const FormMeasurements m = ParseFormDescription(form_description);
  const int form = s.FormNumber;
  const bool double_spaced = s.LineSpacing == 2;
  PrintGeometry g;
  g.FormNumber = form;
  g.SingleLines = m.SingleLines;
  g.DoubleLines = m.DoubleLines;
  g.TopLines = m.TopLines;
  // A description without Across (a blank table line) still prints one
  // label a row; more than 4 would not fit the row buffer.
  g.Across = std::clamp(m.Across, 1, kMaxAcross);
  g.GapWidth = m.GapWidth;
  g.ReturnMargin = m.ReturnMargin;
  g.ReturnGap = m.ReturnGap;
  g.MessageMargin = m.MessageMargin;
  g.MessageGap = m.MessageGap;
  g.AddressMargin = m.AddressMargin;
  g.LabelGap = m.LabelGap;
  g.RowsPerSheet = m.RowsPerSheet;
  const int max_lines = MaxLabelLines(g.Across);
  // Only LabelLines is limited here; SingleLines and DoubleLines keep the description's values.
  g.LabelLines = std::clamp(double_spaced ? m.DoubleLines : m.SingleLines, 0, max_lines);

  if (s.LaserPrinter == 1 && (form == 9 || form == 11)) g.RowsPerSheet -= 1;
  if (s.LaserPrinter == 1 && form == 10) g.RowsPerSheet -= 2;
  // A double-spaced listing page of 50 entries becomes 50 / 2 + 2 = 27.
  if (IsListing(form) && double_spaced) g.RowsPerSheet = g.RowsPerSheet / 2 + 2;
  // A sheet of no rows would never be ended by its form feed.
  if (IsSheetForm(form)) g.RowsPerSheet = std::max(g.RowsPerSheet, 1);

  if (form == kCustomForm) {
    const int form_lines = s.CustomForm[0];
    const int address_over = s.CustomForm[1];
    const int address_down = s.CustomForm[2];
    const int return_over = s.CustomForm[3];
    const int return_down = s.CustomForm[4];
    g.GapWidth = 0;
    g.MessageMargin = 0;
    g.AddressMargin = std::max(address_over, 0);
    g.ReturnMargin = std::max(return_over, 0);
    // TopLines leads to whichever block prints first, the return address or the address.
    g.TopLines = s.PrintReturnAddress == 1 ? return_down : address_down;
    g.ReturnGap = address_down - return_down - 4;
    // The label is as tall as its highest item line number; with none above 0 it has no lines.
    const int highest = *std::max_element(s.ItemLine.begin(), s.ItemLine.end());
    const int lines = std::clamp(highest, 0, max_lines);
    g.SingleLines = g.DoubleLines = g.LabelLines = lines;
    // With form_lines 33, address_down 15 and 5 lines, 13 blank lines complete the form.
    g.LabelGap = form_lines - address_down - lines;
  }
  return g;
}

}  // namespace qs
