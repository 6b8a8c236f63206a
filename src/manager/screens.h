// The label manager's screens as steps of one loop: each screen runs until
// it knows where to go next and returns that. The loop in RunManager
// dispatches; a RecoverToFileMenu thrown by the trap lands at the file menu.
#pragma once
#include <functional>

#include "console/colour_setup.h"
#include "console/search_replay.h"
#include "console/status_column.h"
#include "console/system.h"

namespace qs {

enum class Next {
  kTitlePage,
  kStartMenu,
  kHelpContents,
  kFileMenu,
  kRecordStart,  // start of a chosen file
  kRedisplay,    // the record screen's redisplay step
  kKeyLoop,      // the record screen's key loop
  kEnd,          // leave the program
};

// Start-up and the start menu (startup.cc).
Next StartUp(System& sys);  // arms traps, opens help, reads preference
Next TitlePage(System& sys);
Next StartMenuPage(System& sys);
void LeaveProgram(System& sys);
// Before the program ends on an exit signal: labels saved or deleted since
// the last rebuild are in the label file already, but their index changes
// are only queued in memory; they are sorted in so that no label is left
// out of its indexes. Not when an error box was up at the end, since the
// operation it interrupted (it may be a merge) is unfinished.
void SortInBeforeLeaving(System& sys);

// Help table of contents and help printing (help_contents.cc).
Next HelpContents(System& sys);

// File menu (file_menu.cc).
Next FileMenu(System& sys);

// Record screen (record_screen.cc).
Next RecordStart(System& sys);
Next Redisplay(System& sys);
Next KeyLoop(System& sys);
// Sorts in pending index changes keeping the place (the key loop's way).
void SortInPending(System& sys);
// The same after an edit or delete (leaves JustAccessed as it is).
void SortInAtOnce(System& sys);

// New entry, edit, delete (record_entry.cc).
Next NewEntry(System& sys);
Next EditLabel(System& sys);
Next DeleteLabel(System& sys);

// Search group (search_group.cc).
Next Search(System& sys);
Next ContinueSearch(System& sys);

// Transport to and from other files (transport_menu.cc); back to the
// start of the chosen file when the menu is left.
Next Transport(System& sys);

// Keyword listing (keyword_listing.cc).
Next KeywordListing(System& sys);

// The dispatch of the screens from `first`: each screen's Next runs the
// next one, and a RecoverToFileMenu lands at the file menu. Returns the
// screen it stopped before: kEnd, or the first one for which `stop_before`
// holds (scenario tests stop at the screens they do not look at).
Next RunScreens(System& sys, Next first,
                const std::function<bool(Next)>& stop_before = nullptr);

// Runs the label manager from `first` until the program ends; returns the
// exit status.
int RunManager(System& sys, Next first = Next::kTitlePage);

}  // namespace qs
