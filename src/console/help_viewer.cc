#include "console/help_viewer.h"

#include <string>

#include "console/help_file.h"
#include "console/help_locations.h"
#include "console/glyphs.h"
#include "console/printer_pause.h"
#include "console/printer_prompts.h"
#include "platform/terminal.h"

namespace qs {
namespace {

// The whole screen in slot 1: 25 x 80 cells of two bytes, plus the header
// and one slot entry.
constexpr int kSaveBufferBytes = 4008;
// Printed page lines stop short of the 80th column, as on rows 24-25.
constexpr int kPrintedWidth = 79;

void SaveWholeScreen(Console& con) {
  ConsoleState& st = con.st();
  st.WindowMode = 0;
  st.WindowArg = kSaveBufferBytes;
  con.SaveScreenArea();
  st.WindowMode = 1;
  st.WindowTop = 1;
  st.WindowLeft = 1;
  st.WindowBottom = 25;
  st.WindowRight = 80;
  st.WindowArg = 0;  // no frame
  con.SaveScreenArea();
}

// Puts the saved screen back. An error box that came up while the help was
// shown (a printer not ready) sets the save buffer up for itself, and the
// whole screen is then no longer in it: `kept` is put back instead, so the
// caller's screen survives either way.
void RestoreWholeScreen(Console& con, const Screen& kept) {
  ConsoleState& st = con.st();
  st.WindowMode = 2;
  st.WindowTop = 1;
  st.WindowLeft = 1;
  st.WindowBottom = 25;
  st.WindowRight = 80;
  con.SaveScreenArea();
  if (st.WindowStatus != 0) con.screen().cells = kept.cells;
}

void DrawViewerKeyLine(Console& con) {
  ConsoleState& st = con.st();
  con.KeyBox(24, 1, 3, glyph::kLeftRightKeys);
  con.Put(24, 9, "Next Section", st.KeyLineFg);
  con.KeyBox(24, 26, 1, "P");
  con.Put(24, 32, "Print", st.KeyLineFg);
  con.KeyBox(24, 42, 6, "Return");
  con.Put(24, 53, "Return to program", st.KeyLineFg);
}

// Prints the page that starts at HelpPage: five records of five lines, the
// printer pause after each record, a form feed after the last. An Esc at a
// pause ends the page there without the form feed. HelpPage is back on the
// page's first record either way.
void PrintHelpPage(System& sys) {
  Console& con = sys.con;
  ConsoleState& st = con.st();
  ErrorTrap& trap = sys.program_trap;
  const int16_t first = st.HelpPage;
  DrawInterruptLine(con, 24, 1);
  bool interrupted = false;
  for (int k = 0; k < 5 && !interrupted; ++k) {
    const std::string rec = sys.help.ReadRecord(st.HelpPage);
    for (int line = 0; line < 5; ++line)
      PrintLine(sys, trap, loc::kHelpPrintLine,
                std::string_view(rec).substr(static_cast<size_t>(line) * kHelpLineLength,
                                             kPrintedWidth));
    ++st.HelpPage;
    st.PausePromptRow = 24;
    st.EscapePressed = 0;
    PrintPause(sys);
    interrupted = st.EscapePressed == 1;
  }
  if (!interrupted) PrintBytes(sys, trap, loc::kHelpPrintFormFeed, "\f");
  Guarded(trap, loc::kHelpPrintEnd, [&] { sys.printer.EndJob(); });
  st.HelpPage = first;
}

}  // namespace

void ViewHelpSection(System& sys, int16_t section) {
  ConsoleState& cs = sys.cs();
  const int16_t before = cs.ContextSection;
  cs.ContextSection = section;
  ViewHelp(sys);
  cs.ContextSection = before;
}

void ViewHelp(System& sys) {
  Console& con = sys.con;
  ConsoleState& st = con.st();
  // The save buffer holds the cells only. The cursor and the caller's
  // text-output variables are put back as well, so the caller goes on
  // exactly where it was; `kept` also stands in for the cells when the save
  // buffer was taken over meanwhile.
  const Screen kept = con.screen();
  const ConsoleState before = st;

  SaveWholeScreen(con);
  const int section = st.ContextSection;
  st.HelpPage = static_cast<int16_t>(kSectionTable[(section >= 1 && section <= 7) ? section - 1 : 0]);
  bool show = true;
  for (;;) {
    if (show) {
      ShowTextPage(con, sys.help);
      DrawViewerKeyLine(con);
      show = false;
    }
    con.HideCursor();
    con.GetKey();
    const std::string& key = st.KeyText;
    if (key == keys::kLeft) {
      if (st.HelpPage > kHelpFirst + 4) {
        st.HelpPage = static_cast<int16_t>(st.HelpPage - 5);
        show = true;
      }
    } else if (key == keys::kRight) {
      if (st.HelpPage < kHelpLast - 4) {
        st.HelpPage = static_cast<int16_t>(st.HelpPage + 5);
        show = true;
      }
    } else if (key == "P" || key == "p") {
      PrintHelpPage(sys);
      DrawViewerKeyLine(con);
    } else if (key == keys::kReturn) {
      break;
    }
  }
  RestoreWholeScreen(con, kept);

  st.CurrentFg = before.CurrentFg;
  st.CurrentBg = before.CurrentBg;
  st.TextRow = before.TextRow;
  st.TextCol = before.TextCol;
  st.TextWidth = before.TextWidth;
  st.ScreenText = before.ScreenText;
  st.KeyBoxRow = before.KeyBoxRow;
  st.KeyBoxCol = before.KeyBoxCol;
  st.KeyBoxWidth = before.KeyBoxWidth;
  con.screen().cursor = kept.cursor;
}

}  // namespace qs
