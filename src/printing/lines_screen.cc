// The Lines screen: the print line of each of the ten label items, the ad
// line and which keyword the KEYWORD item prints. Everything is edited on
// the screen and read back from it when the screen ends.
#include <string>

#include "platform/terminal.h"
#include "printing/form_properties.h"
#include "printing/number_cell.h"
#include "printing/screen_helpers.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {

struct ItemCell {
  int row, col;  // the two-character number cell
  const char* caption;  // at col + 3
};
// Items 1-10 in the order of ItemLine.
constexpr ItemCell kItems[10] = {
    {21, 41, "address line 1"}, {22, 41, "address line 2"}, {23, 41, "address line 3"},
    {24, 41, "city ST ZIP"},    {25, 41, "ad line"},        {20, 66, "SORT LINE"},
    {21, 66, "TELEPHONE"},      {22, 66, "comment line"},   {23, 66, "ACTION DATE"},
    {24, 66, "KEYWORD #"},
};
// These must follow the order of kItems: index 4 is item 5, the ad line, and index 9 is item 10,
// the keyword.
constexpr int kAdItem = 4, kKeywordItem = 9;  // indexes into kItems
// The 28 characters are columns 51 to 78, the same stretch that is edited and read back.
constexpr int kAdRow = 25, kAdFirstCol = 51, kAdLastCol = 78, kAdWidth = 28;
constexpr int kChoiceRow = 24, kChoiceCol = 78;

void Draw(PrintProgram& prog) {
  Console& con = prog.con();
  const ConsoleState& cs = prog.cs();
  const PrintSettings& s = prog.settings;
  BlankRows(con, 20, 22);
  con.Put(20, 1, "For each item desired enter the print line it is to appear on", cs.KeyLineFg);
  // The line counts are characters 56-57 and 58-59 of the description, counted from 0. It must
  // hold at least 58 characters, as substr throws when its start lies beyond the end.
  con.Put(21, 1, prog.FormDescription.substr(56, 2) + " lines available if single-space",
          cs.KeyLineFg);
  con.Put(22, 1, prog.FormDescription.substr(58, 2) + " lines available if double-space",
          cs.KeyLineFg);
  DrawEscWhenFinished(con);
  for (int row = 21; row <= 25; ++row) con.PutReverse(row, 41, "  ", cs.NormalFg);
  for (int row = 20; row <= 24; ++row) con.PutReverse(row, 66, "  ", cs.NormalFg);
  for (int i = 0; i < 10; ++i) {
    const ItemCell& c = kItems[i];
    con.PutReverse(c.row, c.col, CellDigits(s.ItemLine[i], /*zero_shows=*/false), cs.NormalFg);
    con.Put(c.row, c.col + 3, c.caption, cs.HighlightFg);
  }
  con.PutReverse(kAdRow, kAdFirstCol, s.AdLine.substr(0, kAdWidth), cs.NormalFg);
  // A choice of 0 or less shows as a blank rather than a digit.
  const int k = s.KeywordChoice;
  con.PutReverse(kChoiceRow, kChoiceCol, k > 0 ? std::string(1, char('0' + k % 10)) : " ",
                 cs.NormalFg);
}

// The editing cycle; returns when an accepted edit was ended with Esc.
void EditCycle(PrintProgram& prog) {
  Console& con = prog.con();
  ConsoleState& cs = prog.cs();
  for (;;) {
    // Items 1-5 form the left column and 6-10 the right one; after the last the cycle starts again
    // at item 1.
    for (int i = 0; i < 5; ++i) {
      if (EditNumberCell(con, kItems[i].row, kItems[i].col)) return;
      if (i == kAdItem) {
        // The number is read from the screen because ItemLine still holds the old value until
        // ReadBack.
        const int v = ReadCellNumber(con.Read(kItems[i].row, kItems[i].col, 2));
        // The ad text is asked for only when the ad line has a print line: 12 opens the field, 0
        // passes on to the sort line.
        if (v >= 1 && v <= 99) {
          EditSingleField(con, kAdRow, kAdFirstCol, kAdLastCol);
          if (cs.EscapePressed == 1) return;
        }
      }
    }
    for (int i = 5; i < 10; ++i)
      if (EditNumberCell(con, kItems[i].row, kItems[i].col)) return;
    const int v = ReadCellNumber(con.Read(kItems[kKeywordItem].row, kItems[kKeywordItem].col, 2));
    if (v >= 1 && v <= 99) {
      // Each accepted key replaces the one shown, so the choice can be changed until Return starts
      // the cycle again or Esc ends the screen.
      for (;;) {
        GetKeyAt(con, kChoiceRow, kChoiceCol);
        const std::string& key = cs.KeyText;
        if (key == " " || (key.size() == 1 && key[0] >= '1' && key[0] <= '4')) {
          con.PutReverse(kChoiceRow, kChoiceCol, key, cs.NormalFg);
        } else if (cs.KeyText == keys::kReturn) {
          break;
        } else if (cs.KeyText == keys::kEsc) {
          return;
        }
      }
    }
  }
}

// The screen holds the sole copy of the edits, so the rows may be blanked only after the last
// read. Numbers left by an Esc in mid-cycle are taken as well.
void ReadBack(PrintProgram& prog) {
  Console& con = prog.con();
  PrintSettings& s = prog.settings;
  for (int i = 0; i < 10; ++i)
    s.ItemLine[i] = static_cast<int16_t>(ReadCellNumber(con.Read(kItems[i].row, kItems[i].col, 2)));
  s.AdLine = con.Read(kAdRow, kAdFirstCol, kAdWidth);
  s.KeywordChoice = static_cast<int16_t>(ReadCellNumber(con.Read(kChoiceRow, kChoiceCol, 1)));
  BlankRows(con, 20, 24);
}

}  // namespace

void LinesScreen(PrintProgram& prog) {
  Draw(prog);
  EditCycle(prog);
  // This must come before the form's own screen: the I.D. mailer entry, for one, writes over rows
  // 20-23, where most of the cells stand.
  ReadBack(prog);
  switch (prog.settings.FormNumber) {
    case kChangeOfAddressForm:
      ChangeOfAddressEntry(prog);
      break;
    case kIdMailerForm:
      IdMailerEntry(prog);
      break;
    case kCustomForm:
      CustomFormEntry(prog);
      break;
    // The other forms have no further screen here.
    default:
      break;
  }
}

}  // namespace qs
