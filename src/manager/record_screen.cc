// The record screen: the current label on the form, the status column, the
// record menu on rows 24-25, stepping through the current order, and the
// moments at which pending index changes are sorted in with the place kept.
#include <string>

#include "console/glyphs.h"
#include "console/help_viewer.h"
#include "console/key_menu.h"
#include "console/merge_rule.h"
#include "console/record_form.h"
#include "console/status_column.h"
#include "labeldata/group_cursor.h"
#include "labeldata/index_files.h"
#include "manager/print_handoff.h"
#include "manager/screens.h"
#include "platform/terminal.h"

namespace qs {
namespace {

constexpr int kHelpSectionRecordScreen = 5;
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

void OpenCurrentIndex(System& sys) { OpenGroupIndex(sys.indexes, sys.browse()); }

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
  if (!RefindSavedEntry(sys.indexes, b)) {
    b.IndexPosition = old_position;
  } else if (!saved_is_current) {
    b.IndexPosition -= 1;
  }
}

Next QuitPrompt(System& sys) {
  const std::string& name = sys.file().LabelFileName;
  const std::string bare = name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
  const Menu<Next> prompt = {
      {.key = keys::kReturn,
       .box = {24, 1, 7, "Return"},
       .caption = {{{24, 13, "Finished with " + bare}}},
       .action = [&]() -> std::optional<Next> {
         sys.indexes.CloseIndex();
         sys.labels.Close();
         return Next::kFileMenu;
       }},
      {.key = keys::kEsc,
       .box = {24, 42, 3, "Esc"},
       .caption = {{{24, 50, "Not finished"}}},
       .action = [] { return std::optional(Next::kRedisplay); }},
  };
  return RunMenu(sys.con, prompt, {24, 9});
}

// The record menu on rows 24-25: no key boxes, each key's caption a piece
// of the two menu lines (with the spaces before it), and C's box beside the
// status column while a search group can be continued.
Menu<Next> RecordMenu(System& sys) {
  const auto has_labels = [&sys] { return sys.file().RecordCount > 0; };
  const auto shown = [&sys] { return sys.browse().RecordShown == 1; };
  const auto go = [](Next n) { return std::optional(n); };
  return {
      {.key = "C",
       .box = {16, 61, 1, "C"},
       .caption = {{{15, 67, "Continue"}, {17, 67, "search"}}},
       .guard = [&sys] { return sys.browse().group.ContinueSearch != 0; },
       .shown_when_offered = true,
       .action = [&, go] { return go(ContinueSearch(sys)); }},
      {.key = "N",
       .caption = {{{24, 1, "   <N> New entry"}}},
       .action = [&, go] { return go(NewEntry(sys)); }},
      {.key = "S",
       .caption = {{{24, 17, "   <S> Search"}}},
       .guard = has_labels,
       .action = [&, go] { return go(Search(sys)); }},
      {.key = keys::kLeft,
       .caption = {{{24, 30, "   <" + glyph::kLeftRightKeys + "> Next record"}}},
       .guard = has_labels,
       .action = [&, go] { return go(StepBack(sys)); }},
      {.key = keys::kRight, .guard = has_labels, .action = [&, go] { return go(StepForward(sys)); }},
      {.key = "E",
       .caption = {{{24, 50, "   <E> Edit"}}},
       .guard = shown,
       .action = [&, go] { return go(EditLabel(sys)); }},
      {.key = "D",
       .caption = {{{24, 61, "   <D> Delete"}}},
       .guard = shown,
       .action = [&, go] { return go(DeleteLabel(sys)); }},
      {.key = "P",
       .caption = {{{25, 1, "<P> Print"}}},
       .guard = has_labels,
       .action = [&, go] { return go(HandOverToPrinting(sys)); }},
      {.key = "T",
       .caption = {{{25, 10, "   <T> Transport"}}},
       .action = [&, go] { return go(Transport(sys)); }},
      {.key = "K",
       .caption = {{{25, 26, "   <K> Keywords"}}},
       .guard = has_labels,
       .action = [&, go] { return go(KeywordListing(sys)); }},
      {.key = "H",
       .caption = {{{25, 41, "   <H> Help"}}},
       .action = [&sys]() -> std::optional<Next> {
         sys.cs().ContextSection = kHelpSectionRecordScreen;
         ViewHelp(sys);
         return std::nullopt;
       }},
      {.key = keys::kReturn,
       .caption = {{{25, 52, "   <Return> Quit this menu"}}},
       .action = [&, go] { return go(QuitPrompt(sys)); }},
  };
}

// The keys that work on the pending changes as they are; every other key
// needs current indexes.
bool KeepsPending(const ConsoleState& cs) {
  for (const char* key : {"S", "C", "E", "D"})
    if (KeySelects(cs, key)) return true;
  return cs.KeyText == keys::kLeft || cs.KeyText == keys::kRight;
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
  for (int row = 18; row <= 22; ++row) sys.con.Put(row, 61, kBlank20, cs.NormalFg);
  for (int row = 23; row <= 25; ++row) sys.con.Put(row, 1, kBlank79, cs.NormalFg);
  DrawMenu(sys.con, RecordMenu(sys));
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
  if (sys.con.Read(kEditDatePlace.row, kEditDatePlace.col, kEditDatePlace.width) ==
          kDeletedMark &&
      b.JustAccessed == 0)
    b.RecordShown = 0;

  sys.con.HideCursor();
  sys.con.GetKey();
  sys.con.Put(16, 1, kBlank60, cs.NormalFg);
  // Pending changes are sorted in first and the key itself is dropped.
  if (!KeepsPending(cs) && MergeDue(sys.pending, MergePoint::kScreenKey)) {
    SortInPending(sys);
    return Next::kRedisplay;
  }
  return DispatchKey(cs, RecordMenu(sys)).value_or(Next::kKeyLoop);
}

}  // namespace qs
