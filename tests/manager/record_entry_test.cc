// New entry (Save, Common Save, Revise, the sort-line rule, the rebuilds at
// 100 labels and at the end of a run), edit and delete (their choice lines,
// leaving without a change, the rebuild at 50).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labeldata/index_files.h"
#include "manager/manager_fixture.h"
#include "platform/terminal.h"

namespace qs::testing {
namespace {

const std::string kEsc = keys::kEsc;
const std::string kRet = keys::kReturn;

class RecordEntry : public ManagerScenario {
 protected:
  // Gives each test an empty B:TEST.LKF with its six empty index files. The names passed to
  // HostFile in this file rely on the default name TEST.
  void SetUp() override { CreateLabelFile(); }

  // Sort lines of the labels of the file in record order, deleted ones
  // skipped, read straight from the file.
  std::vector<std::string> StoredSortLines() {
    std::vector<std::string> out;
    // HighestRecord is the bound because RecordCount falls with a deletion while the record keeps
    // its place: after deleting the first of two labels the count is 1, yet the other label is
    // still record 11.
    for (int32_t n = kFirstLabelRecord; n <= file().HighestRecord; ++n) {
      const LabelRecord r = sys().labels.ReadRecord(n);
      if (!r.IsDeleted()) out.push_back(Trimmed(r.Field(1)));
    }
    return out;
  }
  // Unlike StoredSortLines this also returns a deleted label, so a test can check the deletion
  // mark itself. The first label saved in a new file is record 10, the second 11.
  LabelRecord Stored(int32_t n) { return sys().labels.ReadRecord(n); }
  // The sort-line index as its entries' key parts, in file order.
  std::vector<std::string> SortLineIndex() {
    // An entry takes 36 bytes and begins with the 30 characters of the sort line, so the second
    // key is read from byte 36 and the third from byte 72. How many are read comes from the file
    // state in memory, not from the length of the index file: a count of 0 gives an empty list.
    const std::string bytes = HostFile("B:TEST.XSX");
    std::vector<std::string> out;
    for (int i = 0; i < file().IndexEntryCounts[0]; ++i)
      out.push_back(Trimmed(bytes.substr(i * 36, 30)));
    return out;
  }
  // Only queues the keys; nothing is saved until the test calls Run. Esc ends the typing and
  // brings up the choice line, which then takes `choice`: S for Save, C for Common Save, R for
  // Revise.
  void TypeEntry(const std::string& sort_line, const std::string& choice = "S") {
    term().Type(sort_line);
    term().Keys({kEsc, choice});
  }
};

// The program ended on an exit signal in the middle of a run of new
// entries: the labels saved so far must reach the indexes, unless an error
// box was up (its failed operation, perhaps a merge, is unfinished).
struct LeavingCase {
  // Becomes the last part of the test's name through the lambda at the instantiation, so it may
  // hold only letters, digits and underscores.
  const char* name;
  bool shared_box_up, program_box_up;  // as the traps note it
  // Expected sort-line index in key order, not in the order of saving. It stays empty when the
  // sorting-in is held back, as the file was new and no entry had been counted yet.
  std::vector<std::string> index_after;
  int pending_after;
};

class LeavingMidRun : public RecordEntry, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingMidRun, SavedLabelsAreSortedInUnlessAnErrorBoxWasUp) {
  const LeavingCase& c = GetParam();
  StartRecordScreen();
  term().Key("N");
  TypeEntry("ZULU");
  TypeEntry("ALPHA");
  // Run also returns kEnd when the program ends, so the next check, two additions still pending,
  // confirms that both labels were saved and not yet sorted in.
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd) << "left while typing the third label";
  ASSERT_EQ(pending().PendingAdds, 2);
  // The flags are set by hand in place of a real error box. Either one alone must hold back the
  // sorting-in.
  sys().shared_trap.ended_in_box = c.shared_box_up;
  sys().program_trap.ended_in_box = c.program_box_up;
  SortInBeforeLeaving(sys());
  EXPECT_EQ(SortLineIndex(), c.index_after);
  EXPECT_EQ(pending().PendingAdds, c.pending_after);
  // Holds in each case: the labels themselves were written when saved, in the order typed, and
  // only their index entries depend on how the program was left.
  EXPECT_EQ(StoredSortLines(), (std::vector<std::string>{"ZULU", "ALPHA"}));
}

INSTANTIATE_TEST_SUITE_P(
    RecordEntry, LeavingMidRun,
    ::testing::Values(LeavingCase{"AtAKeyWait", false, false, {"ALPHA", "ZULU"}, 0},
                      LeavingCase{"InSharedErrorBox", true, false, {}, 2},
                      LeavingCase{"InManagerErrorBox", false, true, {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordEntry, EscWithoutTypingEndsRunAndChangesNothing) {
  StartRecordScreen();
  // Taken after the record screen has started, so the comparison covers just the N and Esc that
  // follow and not anything the start itself may write.
  const std::string index_before = HostFile("B:TEST.XSX");
  const std::string labels_before = HostFile("B:TEST.LKF");
  term().Keys({"N", kEsc});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(browse().RecordShown, 0);
  EXPECT_EQ(ShownSortLine(), std::string(30, ' '));
  EXPECT_EQ(HostFile("B:TEST.LKF"), labels_before);
  EXPECT_EQ(HostFile("B:TEST.XSX"), index_before);
  EXPECT_EQ(Text(25, 1, 11), "<P> Print  ") << "back at the record menu\n" << Dump();
}

TEST_F(RecordEntry, SavedLabelsAreSortedInAtEndOfRunAndLastOneShown) {
  StartRecordScreen();
  term().Key("N");
  TypeEntry("WHISKEY");
  TypeEntry("ALPHA");
  term().Key(kEsc);  // an untouched entry ends the run
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(StoredSortLines(), (std::vector<std::string>{"WHISKEY", "ALPHA"}));
  EXPECT_EQ(file().RecordCount, 2);
  EXPECT_EQ(pending().PendingAdds, 0);
  EXPECT_EQ(SortLineIndex(), (std::vector<std::string>{"ALPHA", "WHISKEY"}));
  EXPECT_EQ(Trimmed(ShownSortLine()), "ALPHA") << Dump();
  EXPECT_EQ(browse().RecordShown, 1);
  // The last label is shown because it was just saved, not because it was reached through the
  // index, so there is no place in the index yet. That is why the step right below lands on entry
  // 1 and shows ALPHA a second time.
  EXPECT_EQ(browse().IndexPosition, 0);
  EXPECT_EQ(Stored(11).Field(15), "01-25-1987") << "saved with the date of the save";
  // The next step starts from the first entry of the index.
  term().Key(keys::kRight);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(ShownSortLine()), "ALPHA");
  EXPECT_EQ(browse().IndexPosition, 1);
}

TEST_F(RecordEntry, NewEntryDrawsEditKeysPanelAndTodaysDate) {
  StartRecordScreen();
  term().Key("N");
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);  // waiting in the editor
  EXPECT_EQ(Text(20, 61, 18), "Backspace, Return,") << Dump();
  EXPECT_EQ(Text(21, 61, 19), std::string("Ins, Del, ") + "\x1b \x18 \x1a \x19 ,");
  EXPECT_EQ(Text(22, 61, 13), "are edit keys");
  EXPECT_EQ(Text(24, 9, 20), "When finished typing");
  EXPECT_EQ(Text(14, 33, 10), "01-25-1987");
  // Row 2, column 3 is the first character of the sort line, the same place ShownSortLine reads
  // from.
  EXPECT_EQ(term().last_presented().cursor.row, 2);
  EXPECT_EQ(term().last_presented().cursor.col, 3);
}

TEST_F(RecordEntry, TypingIsFollowedByTheChoiceLine) {
  StartRecordScreen();
  term().Keys({"N", "A", kEsc});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);  // waiting on the choice line
  EXPECT_EQ(Text(24, 7, 4), "Save") << Dump();
  EXPECT_EQ(Text(24, 22, 11), "Common Save");
  EXPECT_EQ(Text(24, 44, 6), "Revise");
  EXPECT_EQ(Text(24, 61, 4), "Help");
  EXPECT_EQ(Text(20, 61, 20), std::string(20, ' ')) << "panel cleared after typing";
}

TEST_F(RecordEntry, CommonSaveKeepsTheFormForTheNextEntry) {
  StartRecordScreen();
  term().Key("N");
  // First label typed in full; the next two only retype the sort line's
  // first letter.
  term().Type("JONES");
  term().Keys({kRet});
  term().Type("1 MAIN ST");
  term().Keys({kEsc, "C"});
  term().Type("B");
  term().Keys({kEsc, "C"});
  term().Type("C");
  term().Keys({kEsc, "S"});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(ShownSortLine(), std::string(30, ' ')) << "Save clears the form\n" << Dump();
  EXPECT_EQ(StoredSortLines(), (std::vector<std::string>{"JONES", "BONES", "CONES"}));
  // The address was typed once, so finding it in records 10 to 12 shows that the kept form is
  // saved in full with each label, not just the retyped letter.
  for (int32_t n = 10; n <= 12; ++n) EXPECT_EQ(Trimmed(Stored(n).Field(2)), "1 MAIN ST");
}

TEST_F(RecordEntry, BlankSortLineIsRefusedWithTheFormUnchanged) {
  StartRecordScreen();
  term().Keys({"N", kRet});  // straight to address line 1
  term().Type("NO SORT LINE");
  term().Keys({kEsc, "S"});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);  // back in typing
  // The message fills columns 4 to 50, between the markers at columns 1 and 51. The attribute bit
  // tested below is the blink bit.
  EXPECT_EQ(Text(16, 4, 47), " first position of SORT LINE must not be blank ") << Dump();
  EXPECT_EQ(Text(16, 1, 3), ">>>");
  EXPECT_EQ(Text(16, 51, 3), "<<<");
  EXPECT_TRUE(screen().at(16, 51).attr & 0x80);
  EXPECT_EQ(Trimmed(Text(3, 3, 30)), "NO SORT LINE") << "form unchanged";
  EXPECT_EQ(Text(24, 9, 20), "When finished typing");
  EXPECT_EQ(file().RecordCount, 0);
}

struct UnsavedRunCase {
  const char* name;
  std::vector<std::string> keys;
};

class UnsavedRun : public RecordEntry, public ::testing::WithParamInterface<UnsavedRunCase> {};

// The form still holds text when the last Esc comes, but nothing was typed since the return to the
// editor. What counts as untouched is the typing since then, not whether the form is empty.
TEST_P(UnsavedRun, EscWithoutTypingAfterGoingBackEndsRunUnsaved) {
  StartRecordScreen();
  for (const std::string& k : GetParam().keys) term().Key(k);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Text(25, 1, 11), "<P> Print  ") << "run ended\n" << Dump();
  EXPECT_EQ(file().RecordCount, 0);
  EXPECT_TRUE(StoredSortLines().empty());
  EXPECT_EQ(browse().RecordShown, 0);
}

// In the first case Return skips the sort line and X goes into the address, so S is refused. In
// the second KILO is a valid entry, but R goes back to typing without saving it.
INSTANTIATE_TEST_SUITE_P(
    RecordEntry, UnsavedRun,
    ::testing::Values(UnsavedRunCase{"AfterSortLineMessage", {"N", kRet, "X", kEsc, "S", kEsc}},
                      UnsavedRunCase{"AfterRevise", {"N", "K", "I", "L", "O", kEsc, "R", kEsc}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RunLengthCase {
  int labels;
  int pending_after;
  int indexed_after;
};

class EntryRebuild : public RecordEntry, public ::testing::WithParamInterface<RunLengthCase> {};

// The cases sit on both sides of the limit: 99 labels all wait with an empty index, the 100th
// sorts in all 100, and the 101st starts a new batch with 1 pending.
TEST_P(EntryRebuild, HundredthSavedLabelSortsInBeforeNextEntry) {
  const RunLengthCase& c = GetParam();
  StartRecordScreen();
  term().Key("N");
  for (int i = 1; i <= c.labels; ++i) TypeEntry(NthSortLine(i));
  // The script ends inside the typing of the next entry.
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(file().RecordCount, c.labels);
  EXPECT_EQ(pending().PendingAdds, c.pending_after);
  EXPECT_EQ(file().IndexEntryCounts[0], c.indexed_after);
  EXPECT_EQ(ShownSortLine(), std::string(30, ' ')) << "next empty form drawn\n" << Dump();
}

INSTANTIATE_TEST_SUITE_P(RecordEntry, EntryRebuild,
                         ::testing::Values(RunLengthCase{99, 99, 0}, RunLengthCase{100, 0, 100},
                                           RunLengthCase{101, 1, 100}),
                         [](const auto& info) {
                           return "Labels" + std::to_string(info.param.labels);
                         });

TEST_F(RecordEntry, EditDrawsItsChoiceLine) {
  AddLabels({MakeLabel("ALPHA", "OLD STREET")});
  StartRecordScreen();
  // Return leaves the sort line alone and N changes the address. The choice line for an edit has
  // no Common Save and offers quitting without saving instead.
  term().Keys({"E", kRet, "N", kEsc});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Text(24, 7, 4), "Save") << Dump();
  EXPECT_EQ(Text(24, 22, 6), "Revise");
  EXPECT_EQ(Text(24, 39, 4), "Help");
  EXPECT_EQ(Text(24, 54, 14), "Quit this menu");
  EXPECT_EQ(Text(25, 54, 21), "without saving change");
  EXPECT_EQ(Text(10, 17, 1), "-");
  EXPECT_TRUE(Reversed(screen().at(10, 17)));
}

TEST_F(RecordEntry, EditKeepsRecordNumberAndRefusesSecondEdit) {
  AddLabels({MakeLabel("ALPHA", "OLD STREET"), MakeLabel("BRAVO")});
  StartRecordScreen();
  term().Keys({"E", kRet});
  // Typed over the first three letters of OLD STREET, which gives NEW STREET.
  term().Type("NEW");
  term().Keys({kEsc, "S"});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(Stored(10).Field(2)), "NEW STREET") << Dump();
  // MakeLabel stores 01-02-1987, so this date can only have come from saving the edit.
  EXPECT_EQ(Stored(10).Field(15), "01-25-1987");
  EXPECT_EQ(file().RecordCount, 2);
  EXPECT_EQ(browse().RecordNumber, 10);
  EXPECT_EQ(browse().JustAccessed, 1);
  EXPECT_EQ(Trimmed(ShownSortLine()), "ALPHA");
  EXPECT_EQ(Trimmed(Text(3, 3, 30)), "NEW STREET");

  // Taken after the first edit, so the comparison below shows that the refused second edit wrote
  // nothing.
  const std::string after_first_edit = HostFile("B:TEST.LKF");
  term().Key("E");
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Text(16, 5, 32), "cannot edit just-accessed record") << Dump();
  EXPECT_EQ(HostFile("B:TEST.LKF"), after_first_edit);
}

TEST_F(RecordEntry, EditWithClearedSortLineIsRefusedUntilRetyped) {
  AddLabels({MakeLabel("ALPHA")});
  StartRecordScreen();
  term().Key("E");
  // One Del for each letter of ALPHA, with the cursor staying at the first position, leaves the
  // sort line blank.
  for (int i = 0; i < 5; ++i) term().Key(keys::kDel);
  term().Keys({kEsc, "S"});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);  // back in typing
  EXPECT_EQ(Text(16, 4, 47), " first position of SORT LINE must not be blank ") << Dump();
  EXPECT_EQ(Trimmed(Stored(10).Field(1)), "ALPHA") << "not saved";

  // The first script ran out inside the editor. Starting over on a fresh console reads the label
  // from the file again, still ALPHA, so the same five Dels apply.
  FreshConsole();
  StartRecordScreen();
  term().Key("E");
  for (int i = 0; i < 5; ++i) term().Key(keys::kDel);
  term().Keys({kEsc, "S"});
  term().Type("ZULU");
  term().Keys({kEsc, "S"});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(Stored(10).Field(1)), "ZULU") << Dump();
  EXPECT_EQ(file().RecordCount, 1);
}

struct LeaveCase {
  const char* name;
  std::vector<std::string> keys;
};

class LeaveWithoutChange : public RecordEntry, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWithoutChange, LeavesLabelFileUntouched) {
  AddLabels({MakeLabel("ALPHA"), MakeLabel("BRAVO")});
  StartRecordScreen();
  const std::string before = HostFile("B:TEST.LKF");
  for (const std::string& k : GetParam().keys) term().Key(k);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(HostFile("B:TEST.LKF"), before);
  EXPECT_EQ(pending().PendingAdds + pending().PendingDeletes, 0);
  EXPECT_EQ(Text(25, 1, 11), "<P> Print  ") << Dump();
}

// In EditQuit the X is typed over the sort line and Q then drops the change. In DeleteEsc the X is
// not one of the choices and has no effect, so Esc still leaves.
INSTANTIATE_TEST_SUITE_P(RecordEntry, LeaveWithoutChange,
                         ::testing::Values(LeaveCase{"EditQuit", {"E", "X", kEsc, "Q"}},
                                           LeaveCase{"DeleteEsc", {"D", "X", kEsc}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordEntry, DeleteDrawsItsChoiceLine) {
  AddLabels({MakeLabel("ALPHA")});
  StartRecordScreen();
  term().Key("D");
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Text(24, 7, 6), "Delete") << Dump();
  EXPECT_EQ(Text(24, 24, 4), "Help");
  EXPECT_EQ(Text(24, 35, 3), "Esc");
  EXPECT_EQ(Text(24, 41, 14), "Quit this menu");
  EXPECT_EQ(Text(25, 41, 16), "without deleting");
}

TEST_F(RecordEntry, DeleteMarksLabelAndClearsForm) {
  AddLabels({MakeLabel("ALPHA"), MakeLabel("BRAVO")});
  StartRecordScreen();
  // The second key is lower case on purpose: the choice line must take d as well as D.
  term().Keys({"D", "d"});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_TRUE(Stored(10).IsDeleted());
  EXPECT_FALSE(Stored(11).IsDeleted());
  EXPECT_EQ(file().RecordCount, 1);
  EXPECT_EQ(Text(8, 61, 3), " 1 ") << Dump();
  EXPECT_EQ(ShownSortLine(), std::string(30, ' '));
  EXPECT_EQ(browse().RecordShown, 0);
  // The deletion is marked in the label file at once, but the index entry stays until the next
  // sorting-in, so one deletion is left pending.
  EXPECT_EQ(pending().PendingDeletes, 1);
}

struct EditRunCase {
  int edits;
  int pending_after;
};

class EditRebuild : public RecordEntry, public ::testing::WithParamInterface<EditRunCase> {};

TEST_P(EditRebuild, FiftiethEditSortsInAtOnceKeepingTheEditedLabel) {
  const EditRunCase& c = GetParam();
  // Must be more than the 50 edits of the longest case, as the test ends with a step to the label
  // after the last edited one.
  AddNumberedLabels(60);
  StartRecordScreen();
  // Edit labels 1 to `edits`, each after one step right from the one before.
  for (int i = 1; i <= c.edits; ++i) {
    // The step is needed because a label just edited cannot be edited again until another has been
    // shown.
    if (i > 1) term().Key(keys::kRight);
    term().Keys({"E", kRet, "X", kEsc, "S"});
  }
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(pending().PendingAdds, c.pending_after) << Dump();
  // An edit queues both a deletion of the old index entries and an addition of the new ones, so
  // the two counts rise together: 49 each after 49 edits, and both 0 once the 50th has sorted them
  // in.
  EXPECT_EQ(pending().PendingDeletes, c.pending_after);
  EXPECT_EQ(Trimmed(ShownSortLine()), NthSortLine(c.edits));
  EXPECT_EQ(Trimmed(Text(3, 3, 30)), "XDDRESS");
  // The sort lines do not change, so label n stays at entry n even after the indexes are rebuilt.
  // The step right below must therefore show the next label, neither repeating nor skipping one.
  EXPECT_EQ(browse().IndexPosition, c.edits);
  EXPECT_EQ(browse().JustAccessed, 1) << "the edited label still counts as just accessed";
  term().Key(keys::kRight);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(ShownSortLine()), NthSortLine(c.edits + 1));
}

INSTANTIATE_TEST_SUITE_P(RecordEntry, EditRebuild,
                         ::testing::Values(EditRunCase{49, 49}, EditRunCase{50, 0}),
                         [](const auto& info) {
                           return "Edits" + std::to_string(info.param.edits);
                         });

}  // namespace
}  // namespace qs::testing
