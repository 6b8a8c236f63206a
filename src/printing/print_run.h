// The label print run: the repetitions prompt (or a sample), the side of
// the two-sided forms, the ready prompt, then the chosen labels printed a
// row at a time with a pause offered after every row. Entered from the
// print-selection menu; returns to it when the repetitions prompt is left
// with nothing typed.
#pragma once
#include "printing/label_source.h"
#include "printing/print_program.h"

namespace qs {

// `scope` is kScreenScope, kGroupScope or kAllScope. For a group the caller
// has set ContinueSearch to 1 and LastHit to GroupStart. Each printing
// (from the ready prompt to the end of the labels, a sample or Esc at the
// pause) is one printer job.
void PrintLabels(PrintProgram& prog, int scope);

}  // namespace qs
