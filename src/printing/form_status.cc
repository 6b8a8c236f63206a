/*
 * Draws the state of the current form on rows 16-19: it reads the form's description, then writes
 * the remarks, the name and the switches. The form's fixed properties decide which remarks and
 * switches appear, and the print settings give the values shown.
 */
#include "printing/form_status.h"

#include <string>

#include "console/glyphs.h"
#include "printing/form_properties.h"
#include "printing/screen_helpers.h"

namespace qs {
namespace {

std::string PadTo80(std::string s) {
  // This cuts as well as pads: the two "n.a." remarks and one of 22 characters already make 79
  // characters with the brackets, so a further remark would lose its end.
  s.resize(80, ' ');
  return s;
}

// " YES" / " NO " for 1 / 0; nothing for any other value.
const char* YesNo(int v) { return v == 1 ? " YES" : v == 0 ? " NO " : nullptr; }

void PutSwitch(PrintProgram& prog, int row, int col, const char* caption, int value) {
  const char* word = YesNo(value);
  // A value other than 0 or 1 leaves out the caption too, and no null word reaches the string
  // below.
  if (word == nullptr) return;
  prog.con().Put(row, col, std::string(caption) + glyph::kArrowRight + word, prog.cs().HighlightFg);
}

}  // namespace

// The remarks read as one list: a space after the colon, a comma between
// any two, whichever of them a form has.
std::string FormRemarks(int form) {
  std::string remarks;
  auto add = [&remarks](const char* remark) {
    remarks += remarks.empty() ? " " : ", ";
    remarks += remark;
  };
  if (!TakesReturnAddress(form)) add("return address n.a.");
  if (!TakesMessage(form)) add("message n.a.");
  if (NeedsWidePrinter(form)) add("wide-col. printer req.");
  if (IsNarrowCut(form)) add("24 characters per line");
  if (IsTwoSided(form)) add("2-sided printing");
  if (remarks.empty()) return std::string(80, ' ');
  return PadTo80("     (for this form:" + remarks + ")");
}

void ShowFormStatus(PrintProgram& prog) {
  ConsoleState& cs = prog.cs();
  Console& con = prog.con();
  const PrintSettings& s = prog.settings;
  cs.CurrentFg = cs.HighlightFg;
  // Without blanking, a switch the new form lacks would stay on the screen from the last form.
  BlankRows(con, 16, 19);
  prog.FormDescription = ReadFormDescription(prog.sys.help, s.FormNumber);
  const int fg = cs.HighlightFg;

  con.Put(16, 1, FormRemarks(s.FormNumber), fg);
  con.Put(17, 1, std::string("form ") + glyph::kArrowRight + " " +
                     prog.FormDescription.substr(0, kFormNameLength), fg);
  if (s.LineSpacing == 1 || s.LineSpacing == 2)
    con.Put(kStatusSwitchRow, 1,
            std::string("spacing ") + glyph::kArrowRight + (s.LineSpacing == 1 ? " SINGLE" : " DOUBLE"),
            fg);
  // From column 26, 15 caption characters, the arrow and a space put the word at column 43, so
  // kBulkValueCol must change with the caption or column.
  PutSwitch(prog, kStatusSwitchRow, 26, "bulk mail sort ", s.BulkMode);
  if (HasLaserSwitch(s.FormNumber))
    PutSwitch(prog, kStatusSwitchRow, 61, "laser printer ", s.LaserPrinter);
  if (TakesReturnAddress(s.FormNumber))
    PutSwitch(prog, 19, 1, "print return address ", s.PrintReturnAddress);
  if (TakesMessage(s.FormNumber)) PutSwitch(prog, 19, 31, "print message ", s.PrintMessage);
}

}  // namespace qs
