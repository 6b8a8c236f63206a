// The custom form entry (form 32): the form's length and where the address
// and the return address stand on it, entered in five number cells beside a
// picture of the form. Each cell takes blank or 0-99 on its own; the cells
// are not checked against each other, so a form the numbers cannot describe
// (an address further down than the form is long, say) is taken as given
// and the print geometry has to cope with it.
#include <initializer_list>
#include <string>

#include "console/glyphs.h"
#include "printing/number_cell.h"
#include "printing/screen_helpers.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {

constexpr int kTop = 14, kLeft = 51, kBottom = 21, kRight = 76;

struct NumberCell {
  int row, col;
  const char* caption;  // at col + 3
};
// In the order of CustomForm: FormLines, AddressOver, AddressDown,
// ReturnOver, ReturnDown.
constexpr NumberCell kCells[5] = {
    {22, 24, "total no. lines per form"},
    {23, 24, "no. spaces over to address"},
    {24, 24, "no. lines down to address"},
    {24, 66, "spaces over"},
    {25, 66, "lines down"},
};

std::string Codes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s.push_back(static_cast<char>(c));
  return s;
}

void DrawPicture(PrintProgram& prog) {
  Console& con = prog.con();
  const int fg = prog.cs().HighlightFg;
  const std::string bar(1, static_cast<char>(124));
  const std::string arrow_right(1, glyph::kArrowRight);
  const std::string arrow_down(1, glyph::kArrowDown);
  const std::string arrow_up(1, glyph::kArrowUp);
  con.Put(15, 60, arrow_down + "     " + bar + "    " + arrow_up, fg);
  con.Put(16, 53, "-" + arrow_right + " RETURN    " + bar + "    " + bar, fg);
  con.Put(17, 56, "ADDRESS   " + bar + "    " + bar, fg);
  con.Put(18, 66, arrow_down + "    " + bar, fg);
  con.Put(19, 53, "------" + arrow_right + " ADDRESS   " + bar, fg);
  con.Put(20, 71, arrow_down, fg);
}

void Draw(PrintProgram& prog) {
  Console& con = prog.con();
  const ConsoleState& cs = prog.cs();
  BlankRows(con, 20, 22);
  con.Put(20, 1, "Enter the number of lines or spaces as indicated", cs.KeyLineFg);
  con.Put(21, 1, "  to position the address on your form", cs.KeyLineFg);
  DrawEscWhenFinished(con);
  OpenFramedWindow(con, kTop, kLeft, kBottom, kRight);
  BlankRows(con, kTop + 1, kBottom - 1, kLeft + 1, kRight - kLeft - 1);
  DrawPicture(prog);

  for (int row = 22; row <= 24; ++row) con.PutReverse(row, 24, "  ", cs.NormalFg);
  for (int i = 0; i < 3; ++i) {
    con.PutReverse(kCells[i].row, kCells[i].col,
                   CellDigits(prog.settings.CustomForm[i], /*zero_shows=*/true), cs.NormalFg);
    con.Put(kCells[i].row, kCells[i].col + 3, kCells[i].caption, cs.HighlightFg);
  }
  for (int row = 24; row <= 25; ++row) con.PutReverse(row, 66, "  ", cs.NormalFg);
  con.Put(25, 27, "if the form takes a return address", cs.KeyLineFg);
  con.Put(24, 62, Codes({' ', ' ', 218, 16}), cs.HighlightFg);
  con.Put(25, 62, Codes({196, 196, 193, 16}), cs.HighlightFg);
  for (int i = 3; i < 5; ++i) {
    con.PutReverse(kCells[i].row, kCells[i].col,
                   CellDigits(prog.settings.CustomForm[i], /*zero_shows=*/true), cs.NormalFg);
    con.Put(kCells[i].row, kCells[i].col + 3, kCells[i].caption, cs.HighlightFg);
  }
}

}  // namespace

void CustomFormEntry(PrintProgram& prog) {
  Console& con = prog.con();
  Draw(prog);
  // Round the five cells until an accepted edit ends with Esc.
  for (int i = 0; !EditNumberCell(con, kCells[i].row, kCells[i].col); i = (i + 1) % 5) {
  }
  for (int i = 0; i < 5; ++i)
    prog.settings.CustomForm[i] =
        static_cast<int16_t>(ReadCellNumber(con.Read(kCells[i].row, kCells[i].col, 2)));
  RestoreWindow(con, kTop, kLeft, kBottom, kRight);
}

}  // namespace qs
