// The record screen: its start and redisplay, stepping with the arrows and
// the first/last markers, the floppy warning, which keys sort in pending
// changes first, the place kept across that sorting-in, the keyword order
// and the quit prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/record_save.h"
#include "manager/manager_fixture.h"
#include "platform/terminal.h"

namespace qs::testing {
namespace {

constexpr uint8_t kBlinkBit = 0x80;

class RecordScreen : public ManagerScenario {};

TEST_F(RecordScreen, NewEmptyFileShowsEmptyFormAndOnlyNewEntryIsOffered) {
  CreateLabelFile();
  StartRecordScreen();
  EXPECT_EQ(Text(8, 61, 20), " 0" + std::string(18, ' ')) << Dump();
  EXPECT_EQ(Text(24, 5, 1), "N");
  EXPECT_TRUE(screen().at(24, 5).attr & kBlinkBit) << "N should blink with no labels";
  EXPECT_EQ(Trimmed(Text(17, 1, 44)), "*** labels now showing by SORT LINE   ***");
  EXPECT_EQ(ShownSortLine(), std::string(30, ' '));
  EXPECT_EQ(browse().RecordShown, 0);

  // Keys that need labels do nothing at all on an empty file.
  term().Key("X");  // the key loop blanks row 16 after every key
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  const Screen before = screen();
  term().Keys({keys::kLeft, keys::kRight, "S", "K", "P", "E", "D"});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(screen(), before) << Dump();
  EXPECT_EQ(browse().IndexPosition, 0);
}

TEST_F(RecordScreen, StartShowsFirstLabelInSortLineOrder) {
  CreateLabelFile();
  AddLabels({MakeLabel("CHARLIE"), MakeLabel("ALPHA", "1 FIRST ST"), MakeLabel("BRAVO")});
  StartRecordScreen();
  EXPECT_EQ(Trimmed(ShownSortLine()), "ALPHA");
  EXPECT_EQ(Trimmed(Text(3, 3, 30)), "1 FIRST ST");
  EXPECT_EQ(Trimmed(Text(16, 1, 60)), ">>> first label <<<");
  EXPECT_EQ(Text(4, 61, 14), "B:TEST.LKF    ");
  EXPECT_EQ(Text(8, 61, 3), " 3 ");
  EXPECT_FALSE(screen().at(24, 5).attr & kBlinkBit) << "no blinking N once labels exist";
  EXPECT_EQ(browse().IndexPosition, 1);
  EXPECT_EQ(browse().RecordShown, 1);
}

struct StepCase {
  const char* name;
  std::vector<std::string> keys;
  const char* shown;   // sort line after the keys
  const char* marker;  // row 16 after the keys
  int position;
};

class Stepping : public ManagerScenario, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Stepping, StopsAtTheEndsWithTheirMarkers) {
  const StepCase& c = GetParam();
  CreateLabelFile();
  AddLabels({MakeLabel("ALPHA"), MakeLabel("BRAVO"), MakeLabel("CHARLIE")});
  StartRecordScreen();
  for (const std::string& k : c.keys) term().Key(k);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(ShownSortLine()), c.shown) << Dump();
  EXPECT_EQ(Trimmed(Text(16, 1, 60)), c.marker) << Dump();
  EXPECT_EQ(browse().IndexPosition, c.position);
}

const std::string L = keys::kLeft, R = keys::kRight;
INSTANTIATE_TEST_SUITE_P(
    RecordScreen, Stepping,
    ::testing::Values(StepCase{"LeftOnFirstKeepsFirst", {L}, "ALPHA", ">>> first label <<<", 1},
                      StepCase{"RightToMiddle", {R}, "BRAVO", "", 2},
                      StepCase{"RightToLast", {R, R}, "CHARLIE", ">>> last label <<<", 3},
                      StepCase{
                          "RightOnLastKeepsLast", {R, R, R, R}, "CHARLIE", ">>> last label <<<", 3},
                      StepCase{"BackFromLast", {R, R, R, L}, "BRAVO", "", 2},
                      StepCase{"BackToFirst", {R, L}, "ALPHA", ">>> first label <<<", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct FloppyCase {
  int record_count;
  bool warned;
};

class FloppyWarning : public ManagerScenario, public ::testing::WithParamInterface<FloppyCase> {};

TEST_P(FloppyWarning, ShowsFrom800To900) {
  CreateLabelFile();
  AddNumberedLabels(2);
  // The header's count is what the status column shows; a file of that
  // many labels is not needed for the warning.
  file().RecordCount = GetParam().record_count;
  StartRecordScreen();
  const bool shown =
      Text(16, 1, 60).find(">>> label set approaching max no. for a floppy drive ! <<<") == 0;
  EXPECT_EQ(shown, GetParam().warned) << Dump();
}

INSTANTIATE_TEST_SUITE_P(RecordScreen, FloppyWarning,
                         ::testing::Values(FloppyCase{799, false}, FloppyCase{800, true},
                                           FloppyCase{900, true}, FloppyCase{901, false}),
                         [](const auto& info) {
                           return "Count" + std::to_string(info.param.record_count);
                         });

TEST_F(RecordScreen, DeletedLabelIsMetThroughOldIndexAndRefused) {
  CreateLabelFile();
  AddLabels({MakeLabel("ALPHA"), MakeLabel("BRAVO"), MakeLabel("CHARLIE")});
  StartRecordScreen();
  term().Keys({R, "D", "D"});  // to BRAVO, delete it
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(ShownSortLine(), std::string(30, ' ')) << "the form is cleared";
  ASSERT_EQ(pending().PendingDeletes, 1);
  const std::string deleted_bytes = HostFile("B:TEST.LKF");

  // The old index still leads to it; arrows do not sort in.
  term().Keys({L, R});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(ShownSortLine()), "BRAVO") << Dump();
  EXPECT_EQ(Text(14, 33, 10), "DELETED///");
  EXPECT_EQ(browse().JustAccessed, 1);

  struct Refusal {
    const char* key;
    const char* message;
    int close_col;
  };
  for (const Refusal& r : {Refusal{"E", "cannot edit just-accessed record", 38},
                           Refusal{"D", "cannot delete just-accessed record", 40}}) {
    term().Key(r.key);
    ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
    EXPECT_EQ(Text(16, 5, static_cast<int>(std::string(r.message).size())), r.message) << Dump();
    EXPECT_EQ(Text(16, 1, 3), ">>>");
    EXPECT_EQ(Text(16, r.close_col, 3), "<<<");
    EXPECT_TRUE(screen().at(16, 1).attr & kBlinkBit);
  }
  EXPECT_EQ(HostFile("B:TEST.LKF"), deleted_bytes) << "refusals change nothing";
  EXPECT_EQ(pending().PendingDeletes, 1);
}

TEST_F(RecordScreen, DeletedLabelAfterSortInIsSkippedAndNotLive) {
  CreateLabelFile();
  AddLabels({MakeLabel("ALPHA"), MakeLabel("BRAVO"), MakeLabel("CHARLIE")});
  StartRecordScreen();
  term().Keys({R, "D", "D", "H"});  // delete BRAVO, then H sorts in
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(pending().PendingDeletes, 0);
  EXPECT_EQ(browse().IndexCount, 2);
  term().Keys({L, R});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(ShownSortLine()), "CHARLIE") << Dump();
}

TEST_F(RecordScreen, DeletedLabelLeftInAStaleIndexIsNotLive) {
  CreateLabelFile();
  AddLabels({MakeLabel("ALPHA"), MakeLabel("BRAVO"), MakeLabel("CHARLIE")});
  // Deleted behind the indexes' back: its entry stays, nothing is pending.
  sys().labels.DeleteLabel(file(), 11);
  StartRecordScreen();
  term().Keys({R, "E", "D"});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Text(14, 33, 10), "DELETED///") << Dump();
  EXPECT_EQ(browse().RecordShown, 0);
  EXPECT_EQ(Text(25, 1, 11), "<P> Print  ") << "neither edit nor delete started";
  EXPECT_EQ(Text(16, 1, 60), std::string(60, ' ')) << "and no refusal either";
  EXPECT_EQ(pending().PendingDeletes, 0);
}

// Pending changes: which keys sort them in first (and are then dropped).
struct SortInCase {
  const char* name;
  std::string key;
  bool sorts_in;
};

class SortInRule : public ManagerScenario, public ::testing::WithParamInterface<SortInCase> {};

TEST_P(SortInRule, OnlySearchArrowsEditAndDeleteKeepPendingChanges) {
  const SortInCase& c = GetParam();
  CreateLabelFile();
  AddLabels({MakeLabel("ALPHA"), MakeLabel("BRAVO"), MakeLabel("CHARLIE")});
  StartRecordScreen();
  term().Keys({R, "D", "D"});  // one pending deletion, form empty
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  ASSERT_EQ(pending().PendingDeletes, 1);

  term().Key(c.key);
  Run(Next::kKeyLoop);
  EXPECT_EQ(pending().PendingDeletes == 0, c.sorts_in) << Dump();
  if (c.sorts_in) {
    // The key was not acted on: the record menu is back on rows 24-25.
    EXPECT_EQ(Text(25, 1, 11), "<P> Print  ") << Dump();
    EXPECT_EQ(Text(24, 1, 18), "   <N> New entry  ");
  }
}

INSTANTIATE_TEST_SUITE_P(
    RecordScreen, SortInRule,
    ::testing::Values(SortInCase{"Help", "H", true}, SortInCase{"NewEntry", "N", true},
                      SortInCase{"Return", keys::kReturn, true}, SortInCase{"Print", "P", true},
                      SortInCase{"Transport", "T", true}, SortInCase{"Keywords", "K", true},
                      SortInCase{"OtherKey", "X", true}, SortInCase{"LowerCaseHelp", "h", true},
                      SortInCase{"Left", keys::kLeft, false},
                      SortInCase{"Right", keys::kRight, false}, SortInCase{"Edit", "E", false},
                      SortInCase{"Delete", "D", false}, SortInCase{"Search", "S", false},
                      SortInCase{"ContinueOff", "C", false}),
    [](const auto& info) { return std::string(info.param.name); });

// After a change, the first H only sorts in; the second opens help, and
// Return in help brings the record screen back.
struct HelpAfterChangeCase {
  const char* name;
  std::vector<std::string> keys;
  bool help_showing;
};

class HelpAfterChange : public ManagerScenario,
                        public ::testing::WithParamInterface<HelpAfterChangeCase> {};

TEST_P(HelpAfterChange, FirstHelpKeyOnlySortsIn) {
  CreateLabelFile();
  AddLabels({MakeLabel("ALPHA"), MakeLabel("BRAVO")});
  StartRecordScreen();
  term().Keys({"D", "D"});
  for (const std::string& k : GetParam().keys) term().Key(k);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(pending().PendingDeletes, 0);
  const bool record_screen = Text(17, 1, 26) == "*** labels now showing by " &&
                             Text(25, 1, 11) == "<P> Print  " && Text(1, 61, 13) == "today's date:";
  EXPECT_EQ(record_screen, !GetParam().help_showing) << Dump();
}

INSTANTIATE_TEST_SUITE_P(
    RecordScreen, HelpAfterChange,
    ::testing::Values(HelpAfterChangeCase{"FirstH", {"H"}, false},
                      HelpAfterChangeCase{"SecondH", {"H", "H"}, true},
                      HelpAfterChangeCase{"SecondHThenReturn", {"H", "H", keys::kReturn}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The place in the list across a sort-in: from the middle it is the entry
// before the one that followed the current label; from the last label it is
// the last label itself, so stepping on neither repeats nor skips a label.
struct PlaceCase {
  const char* name;
  int steps_right;  // from the first label
  int position_after;
  const char* after_left;  // one step back from the place
  const char* then_right;  // and one forward again
};

class PlaceKept : public ManagerScenario, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceKept, AcrossSortInAfterAnEdit) {
  const PlaceCase& c = GetParam();
  CreateLabelFile();
  AddLabels({MakeLabel("ALPHA"), MakeLabel("BRAVO"), MakeLabel("CHARLIE"), MakeLabel("DELTA"),
             MakeLabel("ECHO")});
  StartRecordScreen();
  for (int i = 0; i < c.steps_right; ++i) term().Key(R);
  // Edit the city only (no index key changes), save, then H sorts in.
  term().Keys(
      {"E", keys::kReturn, keys::kReturn, keys::kReturn, keys::kReturn, "X", keys::kEsc, "S", "H"});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  ASSERT_EQ(pending().PendingAdds, 0) << Dump();
  ASSERT_EQ(Text(6, 3, 1), "X") << "the city was edited";
  EXPECT_EQ(browse().IndexPosition, c.position_after);
  EXPECT_EQ(browse().JustAccessed, 0);

  term().Key(L);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(ShownSortLine()), c.after_left) << Dump();
  term().Key(R);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(ShownSortLine()), c.then_right) << Dump();
}

INSTANTIATE_TEST_SUITE_P(RecordScreen, PlaceKept,
                         ::testing::Values(PlaceCase{"FromFirst", 0, 1, "ALPHA", "BRAVO"},
                                           PlaceCase{"FromMiddle", 2, 3, "BRAVO", "CHARLIE"},
                                           PlaceCase{"FromLast", 4, 5, "DELTA", "ECHO"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordScreen, KeywordOrderMeetsLabelOnceForEachKeyword) {
  CreateLabelFile();
  AddLabels({MakeLabel("ALPHA", "", {"DEALER", "EAST", "WEST"}), MakeLabel("BRAVO")});
  StartRecordScreen();
  browse().group.PartialFlags[5] = 1;  // the keyword order, all keywords
  browse().IndexPosition = 0;
  std::vector<std::string> keywords;
  for (int step = 0; step < 3; ++step) {
    term().Key(R);
    ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
    EXPECT_EQ(Trimmed(ShownSortLine()), "ALPHA") << Dump();
    if (step > 0) keywords.push_back(Trimmed(Text(17, 35, 10)));
  }
  EXPECT_EQ(browse().SortOrder, 6);
  EXPECT_EQ(browse().IndexCount, 3);
  EXPECT_EQ(keywords, (std::vector<std::string>{"EAST", "WEST"}));
  EXPECT_EQ(Trimmed(Text(18, 1, 60)),
            ">>> labels will show once for each keyword they contain! <<<");
  EXPECT_EQ(Text(17, 27, 8), "KEYWORD ") << "nothing left of the sort-line order's text";
  EXPECT_EQ(Text(17, 46, 3), "***");
}

TEST_F(RecordScreen, QuitPromptNamesFileWithoutExtension) {
  CreateLabelFile("MYLIST");
  AddNumberedLabels(2);
  StartRecordScreen();
  term().Keys({keys::kReturn});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(Text(24, 13, 28)), "Finished with B:MYLIST") << Dump();
  EXPECT_EQ(Text(24, 3, 6), "Return");
  EXPECT_EQ(Text(24, 44, 3), "Esc");
  EXPECT_EQ(Text(24, 50, 12), "Not finished");
  EXPECT_TRUE(term().last_presented().cursor.visible);
  EXPECT_EQ(term().last_presented().cursor.row, 24);
  EXPECT_EQ(term().last_presented().cursor.col, 9);
}

TEST_F(RecordScreen, QuitPromptEscStaysWithFileOpen) {
  CreateLabelFile();
  AddNumberedLabels(2);
  StartRecordScreen();
  term().Keys({keys::kReturn, "X", keys::kEsc});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Text(25, 1, 11), "<P> Print  ") << Dump();
  EXPECT_TRUE(sys().labels.IsOpen());
}

TEST_F(RecordScreen, QuitPromptReturnClosesFilesForFileMenu) {
  CreateLabelFile();
  AddNumberedLabels(2);
  StartRecordScreen();
  term().Keys({keys::kReturn, keys::kReturn});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_FALSE(sys().labels.IsOpen());
  EXPECT_FALSE(sys().indexes.IndexOpen());
  EXPECT_EQ(Text(2, 8, 14), "Filename entry") << Dump();
}

TEST_F(RecordScreen, KeyLoopWaitsWithCursorHidden) {
  CreateLabelFile();
  AddNumberedLabels(1);
  StartRecordScreen();
  EXPECT_FALSE(term().last_presented().cursor.visible);
}

// A status message names work that may take a while (a rebuild of a large
// file): it must be on the terminal while that work writes its files, not
// only at the next key wait.
struct StatusCase {
  const char* name;
  std::vector<std::string> keys;
  const char* written;  // extension of a file written meanwhile
  const char* message;  // what row 8 shows on the terminal then
};

class StatusWhileWorking : public ManagerScenario,
                           public ::testing::WithParamInterface<StatusCase> {
 protected:
  ~StatusWhileWorking() override { ts.fs.watch = nullptr; }
};

TEST_P(StatusWhileWorking, MessageIsOnTheTerminalDuringTheWrites) {
  const StatusCase& c = GetParam();
  CreateLabelFile();
  AddLabels({MakeLabel("ALPHA"), MakeLabel("BRAVO")});
  StartRecordScreen();
  for (const std::string& k : c.keys) term().Key(k);
  std::vector<std::string> seen;  // "<path>|<row 8 on the terminal>"
  ts.fs.watch = [&](FileCall call, const std::string& path) {
    if (call == FileCall::kWrite)
      seen.push_back(path + "|" + term().last_presented().Text(8, 61, 20));
  };
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  ts.fs.watch = nullptr;
  const std::string ext = c.written;
  const std::string want = std::string(c.message) + std::string(20 - std::strlen(c.message), ' ');
  bool found = false;
  std::string all;
  for (const std::string& w : seen) {
    const size_t bar = w.find('|');
    const std::string path = w.substr(0, bar);
    all += w + "\n";
    if (path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0 &&
        w.substr(bar + 1) == want)
      found = true;
  }
  EXPECT_TRUE(found) << "no write to " << ext << " while \"" << c.message << "\" showed:\n"
                     << all;
}

INSTANTIATE_TEST_SUITE_P(
    RecordScreen, StatusWhileWorking,
    ::testing::Values(
        StatusCase{"SortingIn", {"D", "D", "H"}, ".XSX", "records sorting ...."},
        StatusCase{"Deleting", {"D", "D"}, ".LKF", "record deleting ...."},
        StatusCase{"Changing", {"E", keys::kEsc, "S"}, ".LKF", "record changing ...."},
        StatusCase{"SavingChange", {"E", keys::kEsc, "S"}, ".LKF", "record saving ......"},
        StatusCase{"SavingNew", {"N", "Z", keys::kEsc, "S"}, ".LKF", "record saving ......"},
        StatusCase{"EndOfRun", {"N", "Z", keys::kEsc, "S", keys::kEsc}, ".XSX",
                   "records sorting ...."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qs::testing
