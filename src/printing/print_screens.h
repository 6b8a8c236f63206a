// The printing program from its print menu to the hand-back.
#pragma once
#include "printing/print_program.h"

namespace qs {

// The print menu until Return, the steps of leaving, then all files closed
// and the label manager started in its place with the shared state.
// REQUIRES: PrintProgramStartUp done. Ends only by the hand-over or by the
// trap ending the program (ProgramEnd); when the label manager cannot be
// started and the trap goes on, the files are opened again and the print
// menu comes back.
[[noreturn]] void RunPrinting(PrintProgram& prog);

}  // namespace qs
