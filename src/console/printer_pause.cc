// The printing loops' shared routines: the Esc pause between two units of
// output, blank lines, and printer writes under an error trap. Each write
// is guarded on its own, so Return in the error box sends just that write
// again and nothing already printed is repeated.
#include "console/printer_pause.h"

#include <optional>
#include <string>

#include "console/locations.h"
#include "console/printer_prompts.h"
#include "platform/terminal.h"

namespace qs {

namespace {

// A blank line is ten spaces and a line end, never an empty line.
constexpr std::string_view kBlankLine = "          \r\n";
constexpr std::string_view kLineEnd = "\r\n";

// The columns left of the prompt's first key box. A key box clears only to
// its right, and the help viewer's printing key line has its box at column
// 1: without this its left edge would stay beside the prompt's box.
constexpr int kLeftOfPrompt = 2;

void DrawPausePrompt(Console& con, int row) {
  const int fg = con.st().KeyLineFg;
  for (int r = row - 1; r <= row + 1; ++r)
    con.Put(r, 1, std::string(kLeftOfPrompt, ' '), con.st().CurrentFg);
  con.KeyBox(row, 3, 6, "Return");
  con.Put(row, 14, "To resume printing", fg);
  con.KeyBox(row, 37, 3, "Esc");
  con.Put(row, 45, "To return to program", fg);
}

}  // namespace

void PrintPause(System& sys, const PauseOptions& options) {
  Console& con = sys.con;
  ConsoleState& st = con.st();
  for (;;) {
    if (options.present) con.Present();
    const std::optional<std::string> key = con.terminal().PollKey();
    if (!key) return;
    if (*key == keys::kEsc) break;  // any other key typed while printing is dropped
  }
  if (options.before_prompt) options.before_prompt();
  const int row = st.PausePromptRow;
  DrawPausePrompt(con, row);
  for (;;) {
    con.GetKey();
    if (st.KeyText == keys::kEsc) {
      st.EscapePressed = 1;  // the prompt stays; the caller redraws its screen
      return;
    }
    if (st.KeyText == keys::kReturn) {
      DrawInterruptLine(con, row, 3);
      return;
    }
  }
}

void PrinterBlankLines(System& sys) {
  for (int i = 0; i < sys.cs().BlankLineCount; ++i)
    PrintBytes(sys, sys.shared_trap, loc::kPrinterBlankLine, kBlankLine);
}

void PrintBytes(System& sys, ErrorTrap& trap, int location, std::string_view bytes) {
  Guarded(trap, location, [&] { sys.printer.Write(bytes); });
}

void PrintLine(System& sys, ErrorTrap& trap, int location, std::string_view text) {
  // One write for the text and its line end, so a retry cannot print the
  // text twice or leave it without its line end.
  std::string line(text);
  line.append(kLineEnd);
  PrintBytes(sys, trap, location, line);
}

}  // namespace qs
