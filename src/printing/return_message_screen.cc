// The return-message screen (form 30): whether the return message is
// printed beside the message and its twelve lines, edited in a framed
// window and written to records 7 and 8 however the screen ends.
#include "platform/terminal.h"
#include "printing/screen_helpers.h"
#include "printing/settings_records.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {
// The frame leaves columns 42 to 73 inside it, and the text takes 43 to 72, one blank column on
// each side.
constexpr int kTop = 11, kLeft = 41, kBottom = 24, kRight = 74;
constexpr int kFirstRow = 12, kLastRow = 23, kTextCol = 43, kTextWidth = 30;
constexpr int kAnswerRow = 20, kAnswerCol = 1;
}  // namespace

void ReturnMessageScreen(PrintProgram& prog) {
  Console& con = prog.con();
  ConsoleState& cs = prog.cs();
  PrintSettings& s = prog.settings;
  BlankRows(con, 20, 24);
  DrawEscWhenFinished(con);
  con.PutReverse(kAnswerRow, kAnswerCol, s.PrintReturnMessage == 1 ? "Y" : "N", cs.NormalFg);
  con.Put(20, 3, "Y (yes) or N (no)", cs.KeyLineFg);
  con.Put(21, 3, "-- print a return message", cs.KeyLineFg);
  OpenFramedWindow(con, kTop, kLeft, kBottom, kRight);
  BlankRows(con, kFirstRow, kLastRow, kLeft + 1, kRight - kLeft - 1);
  // Only the message is taken from the records, so other settings changed in memory but not yet
  // written are kept.
  s.ReturnMessage = ReadSettingsRecords(prog).ReturnMessage;
  for (int i = 0; i < 12; ++i) con.Put(kFirstRow + i, kTextCol, s.ReturnMessage[i], cs.NormalFg);

  bool edit = false;
  // N and a space set the switch to 0 and keep waiting. Only Y, Return with the switch at 1, or
  // Esc leaves the loop; Return with the switch at 0 matches no branch.
  for (;;) {
    GetKeyAt(con, kAnswerRow, kAnswerCol);
    if (cs.KeyText == " " || cs.KeyCode == 'N') {
      con.PutReverse(kAnswerRow, kAnswerCol, cs.KeyText, cs.NormalFg);
      s.PrintReturnMessage = 0;
    } else if (cs.KeyCode == 'Y') {
      con.PutReverse(kAnswerRow, kAnswerCol, cs.KeyText, cs.NormalFg);
      s.PrintReturnMessage = 1;
      edit = true;
      break;
    } else if (cs.KeyText == keys::kReturn && s.PrintReturnMessage == 1) {
      edit = true;
      break;
    } else if (cs.KeyText == keys::kEsc) {
      break;
    }
  }
  if (edit) EditFreeArea(con, kFirstRow, kLastRow, kTextCol, kTextCol + kTextWidth - 1);
  // Runs on every way out. Without an edit the cells still hold the lines drawn above. It must
  // come before RestoreWindow, which puts the saved screen back over them.
  for (int i = 0; i < 12; ++i) s.ReturnMessage[i] = con.Read(kFirstRow + i, kTextCol, kTextWidth);
  WriteSettingsRecords(prog, 7, 8);
  RestoreWindow(con, kTop, kLeft, kBottom, kRight);
}

}  // namespace qs
