// The ready prompt of a run that prints on sheets of labels: Return and Esc
// as on every ready prompt, and beside them N, the position of the first
// label on the first sheet (for a sheet that is partly used), and, for PDF
// output, O, the outlines of the sheet's labels on or off. The choices
// stand on the prompt and last for this run only.
#pragma once
#include "printing/print_program.h"

namespace qs {

struct SheetChoices {
  int start = 1;          // the first label's position on the first sheet
  bool outlines = false;  // PDF: a thin grey outline of every label
};

// True for Return, false for Esc. `labels` is how many a sheet holds;
// `outlines` offers the O key.
bool AskSheetReady(PrintProgram& prog, int labels, bool outlines, SheetChoices& choices);

// The start position typed on rows 23-25: 1 to `labels`; anything else is
// refused (the cell blanked and asked again), a blank cell keeps `current`.
int AskStartPosition(PrintProgram& prog, int labels, int current);

}  // namespace qs
