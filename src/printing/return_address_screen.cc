// The return-address screen: whether the return address is printed and,
// after Y, its four lines edited in place.
#include "printing/form_status.h"
#include "printing/screen_helpers.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {
constexpr int kFirstRow = 21, kLastRow = 24, kTextCol = 46, kTextWidth = 30;
constexpr int kAnswerRow = 20, kAnswerCol = 1;
}  // namespace

void ReturnAddressScreen(PrintProgram& prog) {
  Console& con = prog.con();
  ConsoleState& cs = prog.cs();
  PrintSettings& s = prog.settings;
  BlankRows(con, 20, 22);
  DrawEscWhenFinished(con);
  for (int i = 0; i < 4; ++i)
    con.PutReverse(kFirstRow + i, kTextCol, s.ReturnAddress[i], cs.NormalFg);
  con.PutReverse(kAnswerRow, kAnswerCol, s.PrintReturnAddress == 1 ? "Y" : "N", cs.NormalFg);
  con.Put(kAnswerRow, 3, "Y (yes) or N (no) -- return address", cs.KeyLineFg);
  switch (AskYesNo(con, kAnswerRow, kAnswerCol)) {
    // N leaves the four address lines in the settings, so a later Y offers them again.
    case Answer::kNo:
      s.PrintReturnAddress = 0;
      break;
    case Answer::kYes:
      s.PrintReturnAddress = 1;
      // The last column is inclusive: 46 + 30 - 1 = 75.
      EditFreeArea(con, kFirstRow, kLastRow, kTextCol, kTextCol + kTextWidth - 1);
      // The screen cells are the edit buffer, so these rows, column and width must match the ones
      // drawn and edited above. How the edit ended is not looked at: Esc keeps what was typed.
      for (int i = 0; i < 4; ++i) s.ReturnAddress[i] = con.Read(kFirstRow + i, kTextCol, kTextWidth);
      break;
    // Esc at the question changes neither the switch nor the lines.
    case Answer::kEsc:
      break;
  }
  ShowFormStatus(prog);
}

}  // namespace qs
