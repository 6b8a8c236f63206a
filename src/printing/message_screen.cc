// The message screen: whether the message is printed and, after Y, its
// twelve lines edited in a framed window and written to records 4-6.
#include "printing/form_status.h"
#include "printing/screen_helpers.h"
#include "printing/settings_records.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {
constexpr int kTop = 8, kLeft = 1, kBottom = 21, kRight = 48;
// Rows 9-20 give one row to each of the twelve message lines, and columns 3-46 stay inside the
// frame.
constexpr int kFirstRow = 9, kLastRow = 20, kTextCol = 3, kTextWidth = 44;
constexpr int kAnswerRow = 22, kAnswerCol = 1;
}  // namespace

void MessageScreen(PrintProgram& prog) {
  Console& con = prog.con();
  ConsoleState& cs = prog.cs();
  PrintSettings& s = prog.settings;
  BlankRows(con, 20, 22);
  DrawEscWhenFinished(con);
  OpenFramedWindow(con, kTop, kLeft, kBottom, kRight);
  BlankRows(con, kFirstRow, kLastRow, kLeft + 1, kRight - kLeft - 1);
  // The text is taken from the file again, replacing what the settings held in memory, whatever
  // the answer turns out to be.
  s.MessageText = ReadSettingsRecords(prog).MessageText;
  for (int i = 0; i < 12; ++i) con.Put(kFirstRow + i, kTextCol, s.MessageText[i], cs.NormalFg);
  con.PutReverse(kAnswerRow, kAnswerCol, s.PrintMessage == 1 ? "Y" : "N", cs.NormalFg);
  con.Put(kAnswerRow, 3, "Y (yes) or N (no) -- message", cs.KeyLineFg);
  switch (AskYesNo(con, kAnswerRow, kAnswerCol)) {
    case Answer::kNo:
      // N clears only the flag; the message text stays, ready for a later Y.
      s.PrintMessage = 0;
      break;
    case Answer::kYes:
      s.PrintMessage = 1;
      // The screen cells are the edit buffer: the lines must already be drawn, and they are read
      // back before RestoreWindow covers them.
      EditFreeArea(con, kFirstRow, kLastRow, kTextCol, kTextCol + kTextWidth - 1);
      for (int i = 0; i < 12; ++i) s.MessageText[i] = con.Read(kFirstRow + i, kTextCol, kTextWidth);
      WriteSettingsRecords(prog, 4, 6);
      break;
    // Esc leaves PrintMessage as it was and writes no record.
    case Answer::kEsc:
      break;
  }
  RestoreWindow(con, kTop, kLeft, kBottom, kRight);
  ShowFormStatus(prog);
}

}  // namespace qs
