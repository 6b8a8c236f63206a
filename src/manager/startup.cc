// The label manager's entry: start-up, the title page, the start menu page,
// the colour toggle and leaving the program.
#include <string>

#include "console/colour_setup.h"
#include "console/help_file_setup.h"
#include "manager/manager_locations.h"
#include "manager/screens.h"
#include "platform/error_trap.h"
#include "platform/terminal.h"

namespace qs {

namespace {

// The help file always lives in the current directory.

// Where each page keeps the cursor while it waits for a key.
constexpr int kTitleCursorRow = 19, kTitleCursorCol = 51;
constexpr int kMenuCursorRow = 14, kMenuCursorCol = 42;
// The colour state on the start menu page.
constexpr int kColourStateRow = 1, kColourStateCol = 68;
// The help file copied in at start is told on the title page's last row,
// which the shipped title text leaves blank.
constexpr int kNoticeRow = 25, kNoticeCol = 1;

// GetKey with the cursor shown at (row, col), hidden again afterwards.
void WaitKeyAt(Console& con, int row, int col) {
  con.ShowCursorAt(row, col);
  con.GetKey();
  con.HideCursor();
}

}  // namespace

Next StartUp(System& sys) {
  // The traps and the work buffer are set up with the System itself.
  try {
    if (sys.help.IsOpen()) sys.help.Close();
    sys.help.Open(kHelpFileBaseName);

    BrowseState& browse = sys.browse();
    if (browse.ReturningFromPrint != 0) {
      if (sys.labels.IsOpen()) sys.labels.Close();
      Guarded(sys.program_trap, loc::kReopenLabelFile,
              [&] { sys.labels.Open(sys.file().LabelFileName); });
      browse.ReturningFromPrint = 0;
      // Everything else comes as the printing program left it; only the
      // display mode has to follow the colour flag in this new process.
      sys.con.SetMonochrome(sys.cs().ColourOn != 1);
      return Next::kRedisplay;
    }

    // An empty or missing help file has no preference record: the read
    // fails with a code the trap cannot recover from, so only Esc is left.
    sys.cs().ColourOn = sys.help.ReadColourFlag() == 1 ? 1 : 0;
    ApplyColourSetUp(sys);
    return Next::kTitlePage;
  } catch (const RecoverToFileMenu&) {
    // A filename error under the manager's trap: the label file and the
    // index file are closed and the program goes on at the file menu.
    return Next::kFileMenu;
  }
}

Next TitlePage(System& sys) {
  ConsoleState& st = sys.cs();
  st.HelpPage = 1;
  ShowTextPage(sys.con, sys.help);
  if (const std::string notice = TakeHelpFileNotice(); !notice.empty())
    sys.con.Put(kNoticeRow, kNoticeCol, notice, st.HighlightFg);
  for (;;) {
    WaitKeyAt(sys.con, kTitleCursorRow, kTitleCursorCol);
    if (st.KeyText == keys::kReturn) return Next::kStartMenu;
    if (st.KeyText == "*") {
      ToggleColour(sys);
      return Next::kStartMenu;
    }
  }
}

Next StartMenuPage(System& sys) {
  ConsoleState& st = sys.cs();
  st.HelpPage = 6;
  ShowTextPage(sys.con, sys.help);
  sys.con.Put(kColourStateRow, kColourStateCol, st.ColourOn == 1 ? "ON " : "OFF",
              st.NormalFg);
  for (;;) {
    WaitKeyAt(sys.con, kMenuCursorRow, kMenuCursorCol);
    if (st.KeyText == "*") {
      ToggleColour(sys);
      return Next::kStartMenu;
    }
    if (st.KeyCode == 'I') return Next::kHelpContents;
    if (st.KeyText == keys::kReturn) return Next::kFileMenu;
    if (st.KeyCode == 'E') return Next::kEnd;
  }
}

void LeaveProgram(System& sys) {
  sys.con.SetMonochrome(true);
  sys.con.ClearScreen();
  sys.con.ShowCursorAt(1, 1);
  sys.con.Present();
  sys.CloseAll();
}

}  // namespace qs
