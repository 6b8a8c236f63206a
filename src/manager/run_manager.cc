#include "manager/screens.h"

namespace qs {

Next RunScreens(System& sys, Next next, const std::function<bool(Next)>& stop_before) {
  for (;;) {
    if (next == Next::kEnd || (stop_before && stop_before(next))) return next;
    try {
      switch (next) {
        case Next::kTitlePage: next = TitlePage(sys); break;
        case Next::kStartMenu: next = StartMenuPage(sys); break;
        case Next::kHelpContents: next = HelpContents(sys); break;
        case Next::kFileMenu: next = FileMenu(sys); break;
        case Next::kRecordStart: next = RecordStart(sys); break;
        case Next::kRedisplay: next = Redisplay(sys); break;
        case Next::kKeyLoop: next = KeyLoop(sys); break;
        case Next::kEnd: return next;
      }
    } catch (const RecoverToFileMenu&) {
      // The trap has closed the label file and the index file.
      next = Next::kFileMenu;
    }
  }
}

int RunManager(System& sys, Next first) {
  RunScreens(sys, first);
  LeaveProgram(sys);
  return 0;
}

void SortInBeforeLeaving(System& sys) {
  if (sys.shared_trap.ended_in_box || sys.program_trap.ended_in_box) return;
  const BrowseState& b = sys.browse();
  // Only the manager's own label file: not while labels go to another file.
  if (!sys.labels.IsOpen() || b.FileKind != 0 || b.BulkMode != 0) return;
  if (sys.pending.PendingAdds <= 0 && sys.pending.PendingDeletes <= 0) return;
  try {
    sys.indexes.RebuildIndexes();
  } catch (const ProgramEnd&) {
    // A failure of its own, and the user left from its error box.
  } catch (const RecoverToFileMenu&) {
  }
}

}  // namespace qs
