// The prompts of the print run on rows 23-25.
#pragma once
#include <optional>

#include "printing/print_program.h"

namespace qs {

struct Repetitions {
  int count = 1;        // 1-999
  bool sample = false;  // one row, then back to this prompt
};

// The repetitions prompt: none when the cells were left blank. An entry
// that is not a sample and not 1-999 is blanked and asked again.
std::optional<Repetitions> AskRepetitions(PrintProgram& prog);
// Forms 25-27: 1 front, 2 back, 0 for Q.
int AskSide(PrintProgram& prog);
// The ready prompt and the printing key line are the console's
// (console/printer_prompts.h).

}  // namespace qs
