// The printing program's side of the hand-over: its start-up over the
// screen the label manager left, and leaving, which writes the settings
// back to records 1-3 and hands the state back with BulkMode 0.
#include <gtest/gtest.h>

#include <array>

#include "console/handover_state.h"
#include "labeldata/print_settings.h"
#include "platform/record_file.h"
#include "platform/terminal.h"
#include "printing/print_menu.h"
#include "printing/print_screens.h"
#include "support/recording_switch.h"
#include "support/index_check.h"
#include "support/test_system.h"

namespace qs::testing {
namespace {

class PrintProgramTest : public ::testing::Test {
 protected:
  PrintProgramTest() {
    System& s = *ts.sys;
    s.program_switch = &sw;
    // A file of two labels with settings of its own, as the manager hands
    // it over: closed, its name and counts in the shared state.
    LabelFileState& st = s.file();
    st.LabelFileName = "B:MAILING.LKF";
    s.labels.Open(st.LabelFileName);
    s.labels.Create(st);
    LabelRecord label;
    label.SetField(1, "ADAMS, ANN");
    s.labels.SaveLabel(st, label);
    s.labels.SaveLabel(st, label);
    saved.FormNumber = 7;
    saved.LineSpacing = 2;
    saved.BulkMode = 1;
    saved.ReturnAddress[0] = PadTo30("QUILLSTONE MAILING");
    saved.MessageText[3] = std::string(44, 'M');
    for (int n = 1; n <= 8; ++n) {
      LabelRecord r = s.labels.ReadRecord(n);
      ApplyPrintSettings(saved, n, r);
      s.labels.WriteRecord(n, r);
    }
    s.labels.Close();
    s.browse().ReturningFromPrint = 1;
    s.browse().BulkMode = 1;
    s.con.PutBlink(8, 61, "print loading ...   ", 13);
    for (int row = 15; row <= 17; ++row) s.con.Put(row, 61, "status column text  ", 14);
    s.con.Put(2, 3, "ADAMS, ANN", 14);
  }
  static std::string PadTo30(std::string s) {
    s.resize(30, ' ');
    return s;
  }
  std::array<LabelRecord, 8> FileRecords() {
    RecordFile f;
    f.Open(ts.DrivePath('B', "MAILING.LKF"), kLabelRecordLength);
    std::array<LabelRecord, 8> r;
    for (int n = 1; n <= 8; ++n) f.Read(n, r[n - 1].bytes.data());
    return r;
  }

  TestSystem ts{kPrintingWorkBufferBytes, TrapKind::kPrinting};
  RecordingSwitch sw;
  PrintSettings saved;
};

// A file handed over with its unsorted mark (a merge the manager went on
// after a failure in) has its indexes made again before anything is
// printed from them.
TEST_F(PrintProgramTest, StartUpSortsInAFileLeftUnsorted) {
  System& s = *ts.sys;
  ASSERT_EQ(FileRecords()[0].bytes[kHeaderUnsortedOffset], 'U');
  PrintProgram prog(s);
  PrintProgramStartUp(prog);
  EXPECT_EQ(FileRecords()[0].bytes[kHeaderUnsortedOffset], ' ');
  EXPECT_EQ(s.file().IndexEntryCounts[0], 2);
  EXPECT_EQ(IndexesVersusLabels(s.labels, s.file()), "");
}

TEST_F(PrintProgramTest, StartUpDrawsOverTheScreenItWasHanded) {
  System& s = *ts.sys;
  const Screen before = ts.screen();
  PrintProgram prog(s);
  PrintProgramStartUp(prog);
  SCOPED_TRACE(ts.screen().Dump());
  EXPECT_TRUE(s.labels.IsOpen());
  EXPECT_TRUE(s.help.IsOpen());
  EXPECT_EQ(prog.settings, saved);
  EXPECT_EQ(ts.Text(8, 61, 20), " 2                  ");
  EXPECT_EQ(ts.screen().at(8, 61).attr & 0x0f, s.cs().HighlightFg & 0x0f);
  for (int row = 15; row <= 17; ++row) EXPECT_EQ(ts.Text(row, 61, 20), std::string(20, ' '));
  EXPECT_EQ(ts.Text(2, 3, 10), "ADAMS, ANN");
  for (int row = 1; row <= 7; ++row) EXPECT_EQ(ts.Row(row), before.RowText(row));
}

TEST_F(PrintProgramTest, ReturnOnThePrintMenuLeavesForTheLabelManager) {
  System& s = *ts.sys;
  PrintProgram prog(s);
  PrintProgramStartUp(prog);
  std::array<LabelRecord, 8> before = FileRecords();
  prog.settings.FormNumber = 12;
  prog.settings.LineSpacing = 1;
  prog.settings.ReturnAddress[0] = PadTo30("NEW RETURN ADDRESS");
  prog.settings.MessageText[3] = std::string(44, 'X');  // record 4 and on: not here
  bool files_open = true;
  sw.on_start = [&] { files_open = s.labels.IsOpen() || s.help.IsOpen(); };
  ts.term.Keys({"x", keys::kReturn});
  EXPECT_THROW(RunPrinting(prog), Switched);

  EXPECT_EQ(sw.program, "lkmn");
  EXPECT_FALSE(files_open);
  const HandOverState st = DecodeHandOverState(sw.state);
  EXPECT_EQ(st.shared.browse.BulkMode, 0);
  EXPECT_EQ(st.shared.browse.ReturningFromPrint, 1);
  EXPECT_EQ(st.shared.file.LabelFileName, "B:MAILING.LKF");
  SCOPED_TRACE(st.screen.Dump());
  EXPECT_EQ(st.screen.Text(8, 61, 20), "print unloading ... ");
  EXPECT_NE(st.screen.at(8, 61).attr & 0x80, 0);
  for (int row = 16; row <= 19; ++row) EXPECT_EQ(st.screen.RowText(row), std::string(80, ' '));

  // Records 1-3 carry the changed settings; the bytes they do not own (the
  // header in record 1) and records 4-8 are as they were.
  const std::array<LabelRecord, 8> after = FileRecords();
  const PrintSettings read = ReadPrintSettings(after);
  EXPECT_EQ(read.FormNumber, 12);
  EXPECT_EQ(read.LineSpacing, 1);
  EXPECT_EQ(read.BulkMode, 1);  // the saved setting, not the shared value
  EXPECT_EQ(read.MessageText[3], std::string(44, 'M'));
  for (int i = 0; i < 60; ++i) EXPECT_EQ(after[0].bytes[i], before[0].bytes[i]) << i;
  for (int n = 4; n <= 8; ++n) EXPECT_EQ(after[n - 1], before[n - 1]) << "record " << n;
}

TEST_F(PrintProgramTest, OtherKeysOnThePrintMenuDoNotLeave) {
  System& s = *ts.sys;
  PrintProgram prog(s);
  PrintProgramStartUp(prog);
  ts.term.Keys({"x", keys::kEsc, keys::kLeft});
  EXPECT_THROW(RunPrinting(prog), ScriptExhausted);
  EXPECT_EQ(sw.starts, 0);
}

}  // namespace
}  // namespace qs::testing
