// The printing loops' shared routines: PrintPause (Esc halts printing with a
// resume/return prompt) and PrinterBlankLines, plus guarded printer output.
#pragma once
#include <functional>
#include <string_view>

#include "console/system.h"

namespace qs {

// For a loop that sends its output in larger pieces and shows the screen
// less often: `present` false looks for a waiting key without sending the
// screen to the terminal first, and `before_prompt` runs once an Esc is
// seen, before the prompt is drawn and waits (the loop's output held back
// goes to the printer then).
struct PauseOptions {
  bool present = true;
  std::function<void()> before_prompt;
};
// Returns at once unless an Esc is waiting; keys other than Esc are
// discarded. Sets EscapePressed to 1 when the user chooses to stop.
void PrintPause(System& sys, const PauseOptions& options = {});
// BlankLineCount lines of 10 spaces and CR LF.
void PrinterBlankLines(System& sys);
// Sends bytes to the printer under `trap` at `location`; a failure shows the
// error box and Return sends the same bytes again.
void PrintBytes(System& sys, ErrorTrap& trap, int location, std::string_view bytes);
// A line of text followed by CR LF.
void PrintLine(System& sys, ErrorTrap& trap, int location, std::string_view text);

}  // namespace qs
