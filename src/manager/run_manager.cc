#include "manager/screens.h"

namespace qs {

int RunManager(System& sys, Next next) {
  for (;;) {
    try {
      switch (next) {
        case Next::kTitlePage: next = TitlePage(sys); break;
        case Next::kStartMenu: next = StartMenuPage(sys); break;
        case Next::kHelpContents: next = HelpContents(sys); break;
        case Next::kFileMenu: next = FileMenu(sys); break;
        case Next::kRecordStart: next = RecordStart(sys); break;
        case Next::kRedisplay: next = Redisplay(sys); break;
        case Next::kKeyLoop: next = KeyLoop(sys); break;
        case Next::kEnd: LeaveProgram(sys); return 0;
      }
    } catch (const RecoverToFileMenu&) {
      // The trap has closed the label file and the index file.
      next = Next::kFileMenu;
    }
  }
}

}  // namespace qs
