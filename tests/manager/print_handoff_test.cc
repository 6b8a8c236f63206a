// P on the record screen: the state and the screen go to the printing
// program with every file closed; a printing program that cannot be started
// is reported and the user stays on the record screen with the label.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdlib>
#include <string>

#include "console/handover_state.h"
#include "manager/print_handoff.h"
#include "manager/manager_fixture.h"
#include "platform/handed_file.h"
#include "support/recording_switch.h"

namespace qs::testing {
namespace {

class PrintHandOffTest : public ManagerScenario {
 protected:
  PrintHandOffTest() {
    sys().program_switch = &sw;
    sw.on_start = [this] {
      files_open_at_start = sys().labels.IsOpen() || sys().help.IsOpen() ||
                            sys().indexes.IndexOpen();
      pending_at_start = pending().PendingAdds + pending().PendingDeletes;
    };
  }
  // The record screen of a file of three labels, on the second.
  void OnSecondLabel() {
    CreateLabelFile("MAILING");
    AddNumberedLabels(3);
    term().Keys({keys::kRight});
    StartRecordScreen();
    ASSERT_EQ(Trimmed(ShownSortLine()), NthSortLine(2));
  }

  RecordingSwitch sw;
  bool files_open_at_start = true;
  int pending_at_start = -1;
};

TEST_F(PrintHandOffTest, PHandsTheStateAndTheScreenToThePrintingProgram) {
  OnSecondLabel();
  sw.mode.size = 3;
  sw.mode.bytes[0] = 42;
  const Screen before = screen();
  term().Type("P");
  EXPECT_THROW(Run(Next::kKeyLoop), Switched);
  ASSERT_EQ(sw.starts, 1);
  EXPECT_EQ(sw.program, "lkpt");
  EXPECT_FALSE(files_open_at_start);

  const HandOverState st = DecodeHandOverState(sw.state);
  EXPECT_EQ(st.shared.browse.ReturningFromPrint, 1);
  EXPECT_EQ(st.shared.browse.RecordNumber, browse().RecordNumber);
  EXPECT_EQ(st.shared.browse.IndexPosition, 2);
  EXPECT_EQ(st.shared.file.LabelFileName, "B:MAILING.LKF");
  EXPECT_EQ(st.shared.file.RecordCount, 3);
  EXPECT_EQ(st.terminal, sw.mode);
  // The screen as left: the form with the label, "print loading" blinking.
  SCOPED_TRACE(st.screen.Dump());
  EXPECT_EQ(st.screen.Text(8, 61, 20), "print loading ...   ");
  EXPECT_NE(st.screen.at(8, 61).attr & 0x80, 0);
  for (int row = 1; row <= 15; ++row)
    EXPECT_EQ(st.screen.Text(row, 1, 44), before.Text(row, 1, 44)) << "row " << row;
  EXPECT_EQ(st.screen.RowText(25), before.RowText(25));
}

TEST_F(PrintHandOffTest, PDoesNothingWithoutLabels) {
  CreateLabelFile("EMPTY");
  StartRecordScreen();
  term().Type("P");
  EXPECT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(sw.starts, 0);
}

TEST_F(PrintHandOffTest, PendingChangesAreSortedInBeforeTheSwitch) {
  OnSecondLabel();
  const int32_t n = sys().labels.SaveLabel(file(), MakeLabel("LABEL 00000"));
  QueueAddition(pending(), sys().labels.ReadRecord(n), n);
  EXPECT_THROW(HandOverToPrinting(sys()), Switched);
  EXPECT_EQ(pending_at_start, 0);
  const HandOverState st = DecodeHandOverState(sw.state);
  EXPECT_EQ(st.shared.file.IndexEntryCounts[0], 4);
}

TEST_F(PrintHandOffTest, FailedStartShowsTheErrorBox) {
  OnSecondLabel();
  sw.fail_code = err::kFileNotFound;
  term().Type("P");
  EXPECT_EQ(Run(Next::kKeyLoop), Next::kEnd);  // the box waits for a key
  const Screen& s = term().last_presented();
  SCOPED_TRACE(s.Dump());
  EXPECT_NE(s.RowText(20).find("Error#  53/ 301 File not found"), std::string::npos);
}

// Missing (53) or not executable (75): both filename faults to the trap,
// which would leave for the file menu; the user stays with the label.
class FailedStartTest : public PrintHandOffTest,
                        public ::testing::WithParamInterface<int> {};

TEST_P(FailedStartTest, ReturnGoesBackToTheRecordScreenWithTheLabel) {
  OnSecondLabel();
  sw.fail_code = GetParam();
  term().Keys({"P", keys::kReturn});
  EXPECT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(sw.starts, 1);
  SCOPED_TRACE(Dump());
  EXPECT_EQ(browse().ReturningFromPrint, 0);
  EXPECT_TRUE(sys().labels.IsOpen());
  EXPECT_TRUE(sys().help.IsOpen());
  EXPECT_EQ(Trimmed(ShownSortLine()), NthSortLine(2));
  EXPECT_EQ(Text(8, 61, 20), " 3                  ");
  EXPECT_EQ(Text(25, 1, 11), "<P> Print  ");
  // And the browsing goes on from the same label.
  term().Keys({keys::kRight});
  EXPECT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(ShownSortLine()), NthSortLine(3));
}

// While the partner starts, the label file's locked handle is open to it
// and named in the environment; when the start fails, neither stays so,
// or every program the manager starts later would inherit the lock.
TEST_P(FailedStartTest, TheLabelFileIsNoLongerHandedOnAfterAFailedStart) {
  OnSecondLabel();
  auto inherited = [](int fd) { return (::fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0; };
  int held = -1;
  bool inherited_at_start = false;
  std::string named_at_start;
  sw.on_start = [&] {
    held = sys().labels.held_handle();
    inherited_at_start = held >= 0 && inherited(held);
    const char* v = ::getenv(kHandedFileVariable);
    named_at_start = v ? v : "";
  };
  sw.fail_code = GetParam();
  term().Keys({"P", keys::kReturn});
  EXPECT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  ASSERT_EQ(sw.starts, 1);
  ASSERT_GE(held, 3);
  EXPECT_TRUE(inherited_at_start);
  EXPECT_EQ(named_at_start, std::to_string(held));
  // The manager goes on with the same locked handle, closed to children.
  ASSERT_GE(::fcntl(held, F_GETFD), 0) << "the handle and its lock are kept";
  EXPECT_FALSE(inherited(held));
  EXPECT_EQ(::getenv(kHandedFileVariable), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Codes, FailedStartTest,
                         ::testing::Values(err::kFileNotFound, err::kPathAccess));

}  // namespace
}  // namespace qs::testing
