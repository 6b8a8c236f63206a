/*
 * Wires the parts of System to one another and closes the open files, the index before the label
 * file and the help file last.
 */
#include "console/system.h"

namespace qs {

// Members are initialised in the order the class declares them, not in the order of this list; con
// needs shared and work first, and current needs shared_trap.
System::System(Terminal& term, Printer& p, int work_bytes, TrapKind program_trap_kind,
               FileSystem& file_system)
    : fs(file_system),
      work(GetWorkBuffer(work_bytes)),
      con(term, shared.con, work),
      shared_trap(con, TrapKind::kShared),
      program_trap(con, program_trap_kind),
      help(program_trap, fs),
      current(shared_trap, work, fs, shared.file, shared.browse),
      labels(current.labels),
      indexes(current.indexes),
      pending(current.pending),
      printer(p) {
  shared_trap.result_flag = &shared.browse.ResultFlag;
  auto close_all = [this] { CloseAll(); };
  shared_trap.close_all_files = close_all;
  program_trap.close_all_files = close_all;
  // Leaves the help file open, unlike close_all.
  program_trap.close_label_files = [this] {
    indexes.CloseIndex();
    labels.Close();
  };
}

void System::CloseAll() {
  indexes.CloseIndex();
  labels.Close();
  help.Close();
}

void System::CloseAllForHandOver() {
  indexes.CloseIndex();
  labels.HoldForHandOver();
  help.Close();
}

}  // namespace qs
