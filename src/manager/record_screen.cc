// The record screen: the current label on the form, the status column, the
// record menu on rows 24-25, stepping through the current order, and the
// moments at which pending index changes are sorted in with the place kept.
#include <string>

#include "console/glyphs.h"
#include "console/help_viewer.h"
#include "console/record_form.h"
#include "console/status_column.h"
#include "labeldata/index_files.h"
#include "manager/screens.h"
#include "platform/clock.h"
#include "platform/terminal.h"

namespace qs {
namespace {

constexpr int kHelpSectionRecordScreen = 5;
constexpr int kKeywordOrder = 6;
constexpr int kFloppyWarningFirst = 800;
constexpr int kFloppyWarningLast = 900;

const std::string kBlank20(20, ' ');
const std::string kBlank60(60, ' ');
const std::string kBlank79(79, ' ');

// "*** labels now showing by " is followed by the order's own text. In the
// keyword order the keyword met stands at column 35 and "***" at column 46;
// the space after "KEYWORD" clears what a longer order's text left at 34.
const char* OrderText(int sort_order) {
  switch (sort_order) {
    case 2:
      return "ST          ***";
    case 3:
      return "ZIP         ***";
    case 4:
      return "TELEPHONE   ***";
    case 5:
      return "ACTION DATE ***";
    case 6:
      return "KEYWORD ";
    default:
      return "SORT LINE   ***";
  }
}

void OpenCurrentIndex(System& sys) {
  sys.browse().SeekMode = 1;
  sys.indexes.SeekIndex();
}

bool HasPendingChanges(const System& sys) {
  return sys.pending.PendingAdds > 0 || sys.pending.PendingDeletes > 0;
}

// Reads the entry at IndexPosition, shows its label and marks it live;
// returns the entry.
std::string ShowEntryAt(System& sys) {
  BrowseState& b = sys.browse();
  std::string entry = sys.indexes.ReadEntry(b.IndexPosition);
  b.RecordNumber = EntryRecordNumber(entry);
  ShowRecord(sys);
  b.RecordShown = 1;
  return entry;
}

// After a step that moved: the label, and in the keyword order the keyword
// through which it was met.
Next ShowSteppedEntry(System& sys) {
  ConsoleState& cs = sys.cs();
  const std::string entry = ShowEntryAt(sys);
  if (sys.browse().SortOrder == kKeywordOrder) {
    sys.con.PutReverse(17, 35, entry.substr(0, 10), cs.HighlightFg);
    sys.con.Put(18, 1, kBlank60, cs.NormalFg);
    sys.con.Put(19, 1, kBlank60, cs.NormalFg);
    sys.con.Put(18, 1, ">>> labels will show once for each keyword they contain! <<<",
                cs.HighlightFg);
  }
  return Next::kKeyLoop;
}

Next StepBack(System& sys) {
  BrowseState& b = sys.browse();
  OpenCurrentIndex(sys);
  if (b.IndexCount <= 0) return Next::kRedisplay;
  if (b.IndexPosition <= 1) {
    b.IndexPosition = 1;
    ShowEntryAt(sys);
    return Next::kRedisplay;
  }
  // A position left beyond the end (its label gone in a rebuild) steps
  // back from the end.
  if (b.IndexPosition > b.IndexCount) b.IndexPosition = b.IndexCount + 1;
  --b.IndexPosition;
  return ShowSteppedEntry(sys);
}

Next StepForward(System& sys) {
  BrowseState& b = sys.browse();
  OpenCurrentIndex(sys);
  if (b.IndexCount <= 0) return Next::kRedisplay;
  if (b.IndexPosition >= b.IndexCount) {
    b.IndexPosition = b.IndexCount;
    ShowEntryAt(sys);
    return Next::kRedisplay;
  }
  if (b.IndexPosition <= 0) {
    b.IndexPosition = 1;
    ShowEntryAt(sys);
    return Next::kRedisplay;
  }
  ++b.IndexPosition;
  return ShowSteppedEntry(sys);
}

// The sorting-in of both ways: remembers an entry to come back to, rebuilds
// all six indexes and re-finds the entry in the rebuilt index of the current
// order. The remembered entry is the one after the current label (the
// current label itself may be gone), so the place becomes the entry before
// it. On the last label there is no entry after it: the current entry is
// remembered and the place becomes that entry itself, so that stepping on
// from there neither repeats nor skips a label.
// REQUIRES: the index of the current order is open.
void SortInKeepingPlace(System& sys) {
  BrowseState& b = sys.browse();
  bool saved = false;
  bool saved_is_current = false;
  if (b.IndexPosition > 0 && b.IndexCount > 0) {
    if (b.IndexPosition < b.IndexCount) {
      b.SavedEntry = sys.indexes.ReadEntry(b.IndexPosition + 1);
    } else {
      // On (or, with its label gone, beyond) the last entry.
      b.SavedEntry = sys.indexes.ReadEntry(b.IndexCount);
      saved_is_current = true;
    }
    saved = true;
  }
  ShowStatusMessage(sys, "records sorting ....");
  sys.indexes.RebuildIndexes();

  const int32_t old_position = b.IndexPosition;
  if (!saved) {
    OpenCurrentIndex(sys);
    return;
  }
  b.ResultFlag = 0;
  b.SeekMode = 2;
  sys.indexes.SeekIndex();
  if (b.ResultFlag != 0) {
    b.IndexPosition = old_position;
  } else if (!saved_is_current) {
    b.IndexPosition -= 1;
  }
}

Next QuitPrompt(System& sys) {
  ConsoleState& cs = sys.cs();
  const std::string& name = sys.file().LabelFileName;
  const std::string bare = name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
  sys.con.KeyBox(24, 1, 7, "Return");
  sys.con.Put(24, 13, "Finished with " + bare, cs.KeyLineFg);
  sys.con.KeyBox(24, 42, 3, "Esc");
  sys.con.Put(24, 50, "Not finished", cs.KeyLineFg);
  for (;;) {
    sys.con.ShowCursorAt(24, 9);
    sys.con.GetKey();
    sys.con.HideCursor();
    if (cs.KeyCode == 13) {
      sys.indexes.CloseIndex();
      sys.labels.Close();
      return Next::kFileMenu;
    }
    if (cs.KeyCode == 27) return Next::kRedisplay;
  }
}

}  // namespace

Next RecordStart(System& sys) {
  BrowseState& b = sys.browse();
  ClearSearchGroup(sys);
  b.SortOrder = 0;
  b.RecordShown = 0;
  b.IndexPosition = 0;
  sys.con.Put(4, 61, kBlank20, sys.cs().NormalFg);
  DrawRecordForm(sys);
  OpenCurrentIndex(sys);
  if (b.IndexCount > 0) {
    b.IndexPosition = 1;
    ShowEntryAt(sys);
  }
  return Next::kRedisplay;
}

Next Redisplay(System& sys) {
  ConsoleState& cs = sys.cs();
  const BrowseState& b = sys.browse();
  const int32_t count = sys.file().RecordCount;
  WriteStatusColumn(sys);
  if (count >= kFloppyWarningFirst && count <= kFloppyWarningLast)
    sys.con.Put(16, 1, ">>> label set approaching max no. for a floppy drive ! <<<",
                cs.HighlightFg);
  sys.con.Put(17, 1, std::string("*** labels now showing by ") + OrderText(b.SortOrder),
              cs.HighlightFg);
  if (b.SortOrder == kKeywordOrder) sys.con.Put(17, 46, "***", cs.HighlightFg);
  if (b.group.ContinueSearch) {
    sys.con.KeyBox(16, 61, 1, "C");
    sys.con.Put(15, 67, "Continue", cs.KeyLineFg);
    sys.con.Put(17, 67, "search", cs.KeyLineFg);
  }
  for (int row = 18; row <= 22; ++row) sys.con.Put(row, 61, kBlank20, cs.NormalFg);
  for (int row = 23; row <= 25; ++row) sys.con.Put(row, 1, kBlank79, cs.NormalFg);
  sys.con.Put(24, 1,
              std::string("   <N> New entry   <S> Search   <") + glyph::kLeftRightKeys +
                  "> Next record   <E> Edit   <D> Delete",
              cs.KeyLineFg);
  sys.con.Put(25, 1,
              "<P> Print   <T> Transport   <K> Keywords   <H> Help   <Return> Quit this menu",
              cs.KeyLineFg);
  if (count == 0) sys.con.PutBlink(24, 5, "N", cs.KeyLineFg);
  return Next::kKeyLoop;
}

void SortInPending(System& sys) {
  OpenCurrentIndex(sys);
  SortInKeepingPlace(sys);
  sys.browse().JustAccessed = 0;
}

void SortInAtOnce(System& sys) {
  BrowseState& b = sys.browse();
  // The rebuild forgets which labels were just accessed; the label on the
  // form keeps its mark until another label is shown.
  const int16_t just_accessed = b.JustAccessed;
  if (!sys.indexes.IndexOpen()) OpenCurrentIndex(sys);
  SortInKeepingPlace(sys);
  b.JustAccessed = just_accessed;
}

Next KeyLoop(System& sys) {
  ConsoleState& cs = sys.cs();
  BrowseState& b = sys.browse();
  if (sys.con.Read(kEditDatePlace.row, kEditDatePlace.col, kEditDatePlace.width) == kDeletedMark && b.JustAccessed == 0) b.RecordShown = 0;

  sys.con.HideCursor();
  sys.con.GetKey();
  sys.con.Put(16, 1, kBlank60, cs.NormalFg);
  const std::string key = cs.KeyText;
  const int code = cs.KeyCode;
  const bool left = key == keys::kLeft;
  const bool right = key == keys::kRight;

  // Every key but these needs current indexes: pending changes are sorted
  // in first and the key itself is dropped.
  const bool keeps_pending =
      left || right || code == 'S' || code == 'C' || code == 'E' || code == 'D';
  if (HasPendingChanges(sys) && !keeps_pending) {
    SortInPending(sys);
    return Next::kRedisplay;
  }

  const bool has_labels = sys.file().RecordCount > 0;
  if (left) return has_labels ? StepBack(sys) : Next::kKeyLoop;
  if (right) return has_labels ? StepForward(sys) : Next::kKeyLoop;
  if (key.size() != 1) return Next::kKeyLoop;
  switch (code) {
    case 'C':
      if (b.group.ContinueSearch) return ContinueSearch(sys);
      break;
    case 'N':
      return NewEntry(sys);
    case 'S':
      if (has_labels) return Search(sys);
      break;
    case 'E':
      if (b.RecordShown == 1) return EditLabel(sys);
      break;
    case 'D':
      if (b.RecordShown == 1) return DeleteLabel(sys);
      break;
    case 'P':
      // Hand-over to the printing program: not yet part of this program.
      break;
    case 'T':
      // Transport: not yet part of this program.
      break;
    case 'K':
      if (has_labels) return KeywordListing(sys);
      break;
    case 'H':
      cs.ContextSection = kHelpSectionRecordScreen;
      ViewHelp(sys);
      break;
    case 13:
      return QuitPrompt(sys);
    default:
      break;
  }
  return Next::kKeyLoop;
}

}  // namespace qs
