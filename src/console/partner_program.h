// The switch between the two programs as both of them make it: the whole
// shared state, the screen as it stands and the user's terminal mode go to
// the partner, which takes them in before its first screen.
#pragma once
#include "console/handover_state.h"
#include "console/system.h"

namespace qs {

inline constexpr const char* kManagerProgram = "lkmn";
inline constexpr const char* kPrintingProgram = "lkpt";

// Starts `program` in place of this one through sys.program_switch, with
// the shared state and the screen, and the label file's locked handle when
// one is held (System::CloseAllForHandOver). REQUIRES: every file closed
// (or held) and the screen as the partner is to find it. Returns only by throwing IoError
// (also when the program has no switch), with this program unchanged.
void StartPartner(System& sys, const char* program);

// Takes a handed state into `sys`: the shared state, the screen that the
// partner left on the display, and the label file's handle when one came
// with it (the next open of the label file uses it).
void TakeInHandOver(System& sys, const HandOverState& state);

}  // namespace qs
