#include "console/help_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../tools/form_rules.h"
#include "console/error_box.h"
#include "console/help_locations.h"
#include "support/faulty_file_system.h"
#include "labeldata/work_buffer.h"
#include "platform/error_trap.h"
#include "platform/record_file.h"
#include "platform/scripted_terminal.h"
#include "support/temp_dir.h"
#include "support/test_system.h"

namespace qs {
namespace {

// A trap that notes each failure and answers as the test asks; kEnd stands
// for the user leaving with Esc.
class NotingTrap : public ErrorTrap {
 public:
  enum Answer { kRetry, kGoOn, kEnd };
  explicit NotingTrap(Answer answer = kEnd) : answer_(answer) {}
  TrapAnswer Failed(int code, int location) override {
    failures.emplace_back(code, location);
    if (answer_ == kEnd) throw ProgramEnd{1};
    return answer_ == kRetry ? TrapAnswer::kRetry : TrapAnswer::kGoOn;
  }
  std::vector<std::pair<int, int>> failures;

 private:
  Answer answer_;
};

// Record n of a made-up help file: every byte tells its record, line and
// column, so a misplaced byte shows. Bytes stay printable.
std::string PatternRecord(int n) {
  std::string rec(kHelpRecordLength, ' ');
  for (int line = 0; line < 5; ++line)
    for (int col = 0; col < kHelpLineLength; ++col)
      rec[line * kHelpLineLength + col] = static_cast<char>('!' + (n * 7 + line * 5 + col) % 90);
  return rec;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A help file of `records` pattern records and a tail of `tail` bytes that
// is not a whole record.
class MadeUpHelpFile : public ::testing::Test {
 protected:
  void Make(int records, int tail) {
    std::string bytes;
    for (int n = 1; n <= records; ++n) bytes += PatternRecord(n);
    bytes += std::string(tail, 'T');
    WriteAll(path_, bytes);
    help_.Open(path_);
  }

  testing::TempDir dir_;
  std::string path_ = dir_.path() + "/LKSHELPF.TTT";
  NotingTrap trap_;
  testing::FaultyFileSystem fs_;
  HelpFile help_{trap_, fs_};
};

TEST_F(MadeUpHelpFile, LastRecordIsTheLastWholeRecord) {
  struct Case {
    int records, tail;
  };
  for (Case c : {Case{0, 0}, Case{0, 409}, Case{1, 0}, Case{2, 5}, Case{7, 409}}) {
    Make(c.records, c.tail);
    EXPECT_EQ(help_.LastRecord(), c.records) << c.records << " records + " << c.tail;
  }
}

TEST_F(MadeUpHelpFile, ReadsRecordsAndLinesInPlace) {
  Make(4, 0);
  EXPECT_EQ(help_.ReadRecord(3), PatternRecord(3));
  EXPECT_EQ(help_.ReadLine(2, 4), PatternRecord(2).substr(3 * kHelpLineLength, kHelpLineLength));
  EXPECT_TRUE(trap_.failures.empty());
}

// A record the file does not hold is not blank text but a failure the
// traps cannot recover from, at the read's own location.
TEST_F(MadeUpHelpFile, RecordOutsideTheFileIsUnrecoverable) {
  struct Case {
    int records, tail, record;
  };
  for (Case c : {Case{0, 0, 0}, Case{0, 300, 1}, Case{3, 0, 4}, Case{3, 100, 4}, Case{3, 0, -1}}) {
    Make(c.records, c.tail);
    trap_.failures.clear();
    EXPECT_THROW(help_.ReadRecord(c.record), ProgramEnd) << "record " << c.record;
    ASSERT_EQ(trap_.failures.size(), 1u);
    EXPECT_FALSE(IsRecoverable(trap_.failures[0].first)) << trap_.failures[0].first;
    EXPECT_EQ(trap_.failures[0].second, loc::kHelpRead);
  }
}

TEST_F(MadeUpHelpFile, ColourFlagIsTheFirstWordOfTheLastRecord) {
  for (int16_t flag : {int16_t{1}, int16_t{0}, int16_t{2}, int16_t{-1}, int16_t{0x0102}}) {
    Make(3, 17);
    std::string bytes = ReadAll(path_);
    bytes[2 * kHelpRecordLength] = static_cast<char>(flag & 0xFF);
    bytes[2 * kHelpRecordLength + 1] = static_cast<char>((flag >> 8) & 0xFF);
    WriteAll(path_, bytes);
    EXPECT_EQ(help_.ReadColourFlag(), flag);
  }
}

// The toggle rewrites line 1 of the last whole record only: the flag as a
// little-endian word and 80 spaces. The rest of the file, a partial tail
// included, keeps every byte.
TEST_F(MadeUpHelpFile, WritingTheFlagChangesOnlyLineOneOfThePreferenceRecord) {
  struct Case {
    int records, tail;
    int16_t flag;
  };
  for (Case c : {Case{1, 0, 0}, Case{3, 0, 1}, Case{3, 1, 0}, Case{5, 409, 1}, Case{2, 200, -2}}) {
    Make(c.records, c.tail);
    const std::string before = ReadAll(path_);
    help_.WriteColourFlag(c.flag);
    const std::string after = ReadAll(path_);
    ASSERT_EQ(after.size(), before.size());
    const size_t pref = static_cast<size_t>(c.records - 1) * kHelpRecordLength;
    std::string expected = before;
    expected[pref] = static_cast<char>(c.flag & 0xFF);
    expected[pref + 1] = static_cast<char>((c.flag >> 8) & 0xFF);
    expected.replace(pref + 2, 80, std::string(80, ' '));
    EXPECT_EQ(after, expected) << c.records << " records + " << c.tail;
    EXPECT_EQ(help_.ReadColourFlag(), c.flag);
  }
}

TEST_F(MadeUpHelpFile, EmptyFileHasNoPreferenceRecord) {
  Make(0, 0);
  EXPECT_THROW(help_.ReadColourFlag(), ProgramEnd);
  ASSERT_EQ(trap_.failures.size(), 1u);
  EXPECT_FALSE(IsRecoverable(trap_.failures[0].first));
}

// A failing read or write goes to the trap; Return there repeats just that
// operation, which then does its work once.
TEST_F(MadeUpHelpFile, FailedOperationIsRetriedInPlace) {
  struct Case {
    bool fail_write;
    int location;
  };
  for (Case c : {Case{false, loc::kHelpRead}, Case{true, loc::kHelpWrite}}) {
    NotingTrap retry(NotingTrap::kRetry);
    help_.SetTrap(retry);
    Make(2, 3);
    fs_.Fail(c.fail_write ? FileCall::kWrite : FileCall::kRead, err::kDeviceIo);
    help_.WriteColourFlag(0);
    fs_.ClearFaults();
    EXPECT_EQ(retry.failures, (std::vector<std::pair<int, int>>{{err::kDeviceIo, c.location}}));
    EXPECT_EQ(help_.ReadColourFlag(), 0);
    help_.SetTrap(trap_);
  }
}

// ShowTextPage on a console over the made-up file.
class ShowTextPageTest : public MadeUpHelpFile {
 protected:
  ShowTextPageTest() : work_(GetWorkBuffer(kManagerWorkBufferBytes)), con_(term_, st_, work_) {}
  ScriptedTerminal term_;
  ConsoleState st_;
  WorkBuffer work_;
  Console con_;
};

TEST_F(ShowTextPageTest, ShowsFiveRecordsAndCutsTheLastTwoRows) {
  Make(12, 0);
  con_.Put(10, 1, std::string(80, '#'), 7);  // gone after the page is shown
  st_.HelpPage = 4;
  ShowTextPage(con_, help_);
  EXPECT_EQ(st_.HelpPage, 4);
  EXPECT_EQ(st_.CurrentFg, st_.NormalFg);
  for (int row = 1; row <= 25; ++row) {
    const std::string line =
        PatternRecord(4 + (row - 1) / 5).substr(((row - 1) % 5) * kHelpLineLength, 80);
    const std::string shown = con_.screen().RowText(row);
    if (row < 24) {
      EXPECT_EQ(shown, line) << "row " << row;
    } else {
      EXPECT_EQ(shown.substr(0, 79), line.substr(0, 79)) << "row " << row;
      EXPECT_EQ(shown[79], ' ') << "row " << row << " shows its 80th character";
    }
  }
}

// HelpPage 0 takes the page from the section table; the page shown is the
// section's own, as its heading says.
TEST(ShowTextPageSections, HelpPageZeroTakesTheSectionTableEntry) {
  testing::TestSystem ts;
  System& sys = *ts.sys;
  sys.help.Open("LKSHELPF.TTT");
  for (int section = 1; section <= 7; ++section) {
    sys.cs().HelpPage = 0;
    sys.cs().HelpSection = static_cast<int16_t>(section);
    ShowTextPage(sys.con, sys.help);
    EXPECT_EQ(sys.cs().HelpPage, kSectionTable[section - 1]);
    EXPECT_EQ(ts.Row(1), sys.help.ReadLine(kSectionTable[section - 1], 1).substr(0, 80));
    EXPECT_EQ(ts.Text(1, 3, 10), "Section " + std::to_string(section) + " ") << ts.screen().Dump();
  }
}

// The built help file: its layout fits the programs' expectations.
class BuiltHelpFile : public ::testing::Test {
 protected:
  BuiltHelpFile() { help_.Open(QUILLSTONE_HELPFILE); }
  NotingTrap trap_;
  HelpFile help_{trap_};
};

TEST_F(BuiltHelpFile, LayoutLeavesRoomForTheStartPagesAndThePreference) {
  EXPECT_GE(kHelpFirst, 18);  // title, start menu and form table before it
  EXPECT_EQ((kHelpLast - kHelpFirst + 1) % 5, 0);
  EXPECT_EQ(help_.LastRecord(), kHelpLast + 1);
  int previous = kHelpFirst;
  for (int s = 0; s < 7; ++s) {
    EXPECT_GT(kSectionTable[s], previous) << "section " << s + 1;
    EXPECT_LE(kSectionTable[s] + 4, kHelpLast) << "section " << s + 1;
    EXPECT_EQ((kSectionTable[s] - kHelpFirst) % 5, 0) << "section " << s + 1;
    previous = kSectionTable[s];
  }
  EXPECT_EQ(help_.ReadColourFlag(), 1);  // colour on as shipped
  EXPECT_EQ(help_.ReadLine(help_.LastRecord(), 1).substr(2, 80), std::string(80, ' '));
}

// Every help page leaves the rows the key lines cover blank, and the start
// menu leaves room for "ON "/"OFF".
TEST_F(BuiltHelpFile, PagesLeaveTheOverwrittenCellsBlank) {
  for (int page = kHelpFirst; page <= kHelpLast; page += 5)
    for (int row = 23; row <= 25; ++row)
      EXPECT_EQ(help_.ReadLine(page + (row - 1) / 5, (row - 1) % 5 + 1).substr(0, 80),
                std::string(80, ' '))
          << "page " << page << " row " << row;
  EXPECT_EQ(help_.ReadLine(6, 1).substr(67, 3), "   ");
}

// Form n is line ((n - 1) mod 5) + 1 of record 11 + (n - 1) div 5. Each of
// the 34 forms keeps the rules the print run depends on.
TEST_F(BuiltHelpFile, EveryFormPrintsWithinItsStock) {
  for (int n = 1; n <= forms::kFormCount; ++n) {
    const std::string line = help_.ReadLine(11 + (n - 1) / 5, (n - 1) % 5 + 1).substr(0, 80);
    forms::FormFields f;
    ASSERT_EQ(forms::ParseFormLine(line, &f), "") << "form " << n << ": " << line;
    for (const auto& problem : forms::FormProblems(n, f))
      ADD_FAILURE() << "form " << n << " (" << f.name << "): " << problem;
  }
  EXPECT_EQ(help_.ReadLine(17, 5).substr(0, 80), std::string(80, ' '));  // no form 35
}

// The rules themselves: each bad line is caught.
TEST(FormRules, RefuseFormsThatCannotPrint) {
  auto line = [](const char* name, std::vector<int> v) {
    std::string s = std::string(name) + std::string(56 - std::string(name).size(), ' ');
    for (int x : v) s += (x < 10 ? " " : "") + std::to_string(x);
    return s;
  };
  //                          SL DL TL AC GW RM RG MM MG AM LG RS
  const std::vector<int> good{5, 3, 0, 1, 0, 0, 0, 0, 0, 2, 1, 0};
  struct Case {
    int form;
    std::vector<int> fields;
    const char* why;
  };
  const Case cases[] = {
      {1, {5, 3, 0, 5, 0, 0, 0, 0, 0, 2, 1, 0}, "five across"},
      {2, {11, 3, 0, 2, 6, 0, 0, 0, 0, 2, 1, 0}, "eleven lines two across"},
      {1, {5, 4, 0, 1, 0, 0, 0, 0, 0, 2, 1, 0}, "double spacing overruns"},
      {2, {5, 3, 0, 2, 20, 0, 0, 0, 0, 2, 1, 0}, "two across too wide"},
      {3, {5, 3, 0, 3, 30, 0, 0, 0, 0, 2, 1, 0}, "three across too wide even when wide"},
      {30, {6, 6, 2, 1, 0, 20, 2, 20, 4, 10, 12, 0}, "I.D. area margin"},
      {33, {2, 2, 6, 1, 0, 0, 0, 0, 0, 4, 0, 50}, "one-line listing of two"},
      {34, {5, 5, 6, 1, 0, 0, 0, 0, 0, 4, 2, 9}, "double-spaced listing overruns"},
      {9, {5, 3, 3, 2, 12, 0, 0, 0, 0, 4, 1, 11}, "eleven rows on a sheet"},
      {25, {5, 5, 11, 1, 0, 0, 0, 2, 7, 25, 9, 0}, "card sides differ"},
      {26, {5, 5, 1, 1, 0, 2, 6, 40, 9, 20, 6, 0}, "message too wide"},
      {12, {4, 3, 0, 1, 0, 60, 0, 0, 0, 10, 1, 0}, "return address too wide"},
  };
  forms::FormFields f;
  ASSERT_EQ(forms::ParseFormLine(line("A good form", good), &f), "");
  EXPECT_TRUE(forms::FormProblems(1, f).empty());
  for (const Case& c : cases) {
    ASSERT_EQ(forms::ParseFormLine(line("A form", c.fields), &f), "") << c.why;
    EXPECT_FALSE(forms::FormProblems(c.form, f).empty()) << c.why;
  }
  const std::string good_line = line("A good form", good);
  for (const std::string& bad : {good_line.substr(0, 79), good_line + " ",
                                 good_line.substr(0, 56) + "5 " + good_line.substr(58),
                                 good_line.substr(0, 60) + " x" + good_line.substr(62),
                                 std::string(56, ' ') + good_line.substr(56)})
    EXPECT_NE(forms::ParseFormLine(bad, &f), "") << "'" << bad << "'";
}

// With the real error box: an empty help file shows the unrecoverable box,
// Return does nothing there, and Esc ends the program with the box left
// on the screen.
TEST(HelpFileErrorBox, EmptyHelpFileCannotBeUsed) {
  testing::TestSystem ts(kManagerWorkBufferBytes, TrapKind::kManager, /*copy_help=*/false);
  System& sys = *ts.sys;
  std::ofstream("LKSHELPF.TTT").flush();
  sys.help.Open("LKSHELPF.TTT");
  EXPECT_EQ(sys.help.LastRecord(), 0);
  ts.term.Keys({keys::kReturn, keys::kEsc});
  EXPECT_THROW(sys.help.ReadColourFlag(), ProgramEnd);
  EXPECT_EQ(ts.term.pending(), 0u);
  const std::string box = ts.screen().Dump();
  EXPECT_NE(box.find("Error trapping unable to recover"), std::string::npos) << box;
  EXPECT_EQ(box.find("TO RESUME"), std::string::npos) << box;
}

}  // namespace
}  // namespace qs
