// The help table of contents of the start menu: a section number opens the
// section page by page, P prints the whole help text. Every way out leads
// back to the start menu page.
#include <string>

#include "console/glyphs.h"
#include "console/printer_pause.h"
#include "console/printer_prompts.h"
#include "manager/manager_locations.h"
#include "manager/screens.h"
#include "platform/error_trap.h"
#include "platform/terminal.h"

namespace qs {

namespace {

constexpr int kPromptRow = 24;
// The section-number field: two cells on the prompt row.
constexpr int kFieldCol = 3;
constexpr int kFieldWidth = 2;
constexpr int kSections = 7;
// Printed help: each sheet holds two halves of five records (25 lines),
// each half followed by this many blank lines.
constexpr int kRecordsPerHalf = 5;
constexpr int kBlankLinesAfterHalf = 4;
constexpr int kPrintedLineWidth = 79;

enum class Step { kSection, kPrintPrompt, kLeave };

// The section number typed into the field: blanks before it are skipped, a
// non-digit ends it, no digits give 0.
int FieldNumber(const std::string& field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  int number = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    number = number * 10 + (field[i] - '0');
  return number;
}

void ClearField(System& sys) {
  sys.con.PutReverse(kPromptRow, kFieldCol, std::string(kFieldWidth, ' '),
                     sys.cs().KeyLineFg);
}

// The prompt line under a page of the table of contents.
void DrawContentsPrompt(System& sys) {
  sys.con.KeyBox(kPromptRow, 1, kFieldWidth, "");
  ClearField(sys);
  sys.con.Put(kPromptRow, 8,
              "Type section no. then Return, or P to print, or Return to quit",
              sys.cs().KeyLineFg);
}

// Runs the line editor on the field and tells where the input leads.
Step ReadContentsField(System& sys) {
  ConsoleState& st = sys.cs();
  for (;;) {
    st.EditRow = kPromptRow;
    st.EditCol = kFieldCol;
    st.EditFirstRow = st.EditLastRow = kPromptRow;
    st.EditFirstCol = kFieldCol;
    st.EditLastCol = kFieldCol + kFieldWidth - 1;
    st.EditSingle = 1;
    st.EscapePressed = 0;
    sys.con.EditLine();
    const std::string field = sys.con.Read(kPromptRow, kFieldCol, kFieldWidth);
    if (field == std::string(kFieldWidth, ' ')) return Step::kLeave;
    if (field[0] == 'P' || field[0] == 'p') return Step::kPrintPrompt;
    const int number = FieldNumber(field);
    if (number >= 1 && number <= kSections) {
      st.HelpPage = 0;
      st.HelpSection = static_cast<int16_t>(number);
      return Step::kSection;
    }
    ClearField(sys);
  }
}

void DrawSectionKeys(System& sys) {
  sys.con.KeyBox(kPromptRow, 1, 3, glyph::kLeftRightKeys);
  sys.con.Put(kPromptRow, 9, "Next section", sys.cs().KeyLineFg);
  sys.con.KeyBox(kPromptRow, 26, 6, "Return");
  sys.con.Put(kPromptRow, 37, "To return to table of contents", sys.cs().KeyLineFg);
}

// Pages through the section until Return; the arrows never leave the help
// text nor page back onto the table of contents page.
void SectionView(System& sys) {
  ConsoleState& st = sys.cs();
  for (;;) {
    ShowTextPage(sys.con, sys.help);
    DrawSectionKeys(sys);
    for (;;) {
      sys.con.GetKey();
      if (st.KeyText == keys::kReturn) return;
      if (st.KeyText == keys::kLeft && st.HelpPage > kHelpFirst + 5) {
        st.HelpPage = static_cast<int16_t>(st.HelpPage - 5);
        break;
      }
      if (st.KeyText == keys::kRight && st.HelpPage < kHelpLast - 4) {
        st.HelpPage = static_cast<int16_t>(st.HelpPage + 5);
        break;
      }
    }
  }
}

// Prints HelpFirst..HelpLast in sheets. Returns early, without the form
// feed of the current sheet, when the user stops at the printer pause.
void PrintHelpText(System& sys) {
  ConsoleState& st = sys.cs();
  ShowPrintingStarted(sys.con, st.KeyLineFg);

  const int sheets = (kHelpLast - kHelpFirst) / 10 + 1;
  int record = kHelpFirst - 1;
  for (int sheet = 0; sheet < sheets; ++sheet) {
    for (int half = 0; half < 2; ++half) {
      for (int r = 0; r < kRecordsPerHalf; ++r) {
        ++record;
        if (record > kHelpLast) continue;
        const std::string rec = sys.help.ReadRecord(record);
        for (int line = 0; line < 5; ++line)
          PrintLine(sys, sys.program_trap, loc::kHelpTextLine,
                    rec.substr(static_cast<size_t>(line) * kHelpLineLength,
                               kPrintedLineWidth));
        st.EscapePressed = 0;
        PrintPause(sys);
        if (st.EscapePressed == 1) return;
      }
      st.BlankLineCount = kBlankLinesAfterHalf;
      PrinterBlankLines(sys);
    }
    PrintBytes(sys, sys.program_trap, loc::kHelpTextFormFeed, "\f");
  }
}

}  // namespace

Next HelpContents(System& sys) {
  ConsoleState& st = sys.cs();
  bool show_page = true;
  for (;;) {
    if (show_page) {
      st.HelpPage = kHelpFirst;
      ShowTextPage(sys.con, sys.help);
      show_page = false;
    }
    DrawContentsPrompt(sys);
    switch (ReadContentsField(sys)) {
      case Step::kLeave:
        return Next::kStartMenu;
      case Step::kSection:
        SectionView(sys);
        show_page = true;
        break;
      case Step::kPrintPrompt:
        if (AskPrinterReady(sys.con)) {
          PrintHelpText(sys);
          Guarded(sys.program_trap, loc::kHelpTextEndJob,
                  [&] { sys.printer.EndJob(); });
        }
        break;
    }
  }
}

}  // namespace qs
