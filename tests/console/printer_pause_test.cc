// PrintPause, PrinterBlankLines and the guarded printer writes.
#include "console/printer_pause.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/locations.h"
#include "support/test_system.h"

namespace qs::testing {
namespace {

// Each test starts in colour with the printing screen's key line already on row 24, because the
// pause prompt is drawn over that line and resuming has to put it back.
class PrinterPauseTest : public ::testing::Test {
 protected:
  PrinterPauseTest() {
    cs().ColourOn = 1;
    cs().CurrentFg = 14;
    cs().CurrentBg = 1;
    cs().PausePromptRow = 24;
    cs().EscapePressed = 0;
    // The printing screen's key line, as a caller draws it.
    con().KeyBox(24, 3, 3, "Esc");
    con().Put(24, 11, "To interrupt printing", cs().KeyLineFg);
  }
  ConsoleState& cs() { return t.sys->cs(); }
  Console& con() { return t.sys->con; }
  std::string Text(int row, int col, int width) { return t.Text(row, col, width); }

  // The box starts at column 3 and draws a frame character and a space before its text, so Esc
  // stands at column 5. The blank check covers columns 32 to 79: the prompt runs on to column 64,
  // and anything it left behind would show there.
  void ExpectPrintingKeyLine() {
    EXPECT_EQ(Text(24, 5, 3), "Esc");
    EXPECT_EQ(Text(24, 11, 21), "To interrupt printing");
    EXPECT_EQ(Text(24, 32, 48), std::string(48, ' '));
  }

  TestSystem t;
};

TEST_F(PrinterPauseTest, ReturnsAtOnceWhenNoKeyIsWaiting) {
  const Screen before = t.screen();
  t.term.Type("x");  // typed later, not waiting yet
  PrintPause(*t.sys);
  EXPECT_EQ(cs().EscapePressed, 0);
  // The key is still queued, so PrintPause neither waited for input nor consumed any.
  EXPECT_EQ(t.term.pending(), 1u);
  EXPECT_EQ(t.screen(), before);
}

TEST_F(PrinterPauseTest, KeysOtherThanEscAreDiscarded) {
  const Screen before = t.screen();
  // Return has a meaning only once the prompt is up. Before that it is dropped like a letter or a
  // cursor key.
  t.term.TypeAhead("a");
  t.term.TypeAhead(keys::kReturn);
  t.term.TypeAhead(keys::kLeft);
  PrintPause(*t.sys);
  EXPECT_EQ(cs().EscapePressed, 0);
  EXPECT_EQ(t.term.pending(), 0u) << "nothing stays in the keyboard buffer";
  EXPECT_EQ(t.screen(), before);
}

TEST_F(PrinterPauseTest, EscShowsPromptAndReturnResumes) {
  // The letter ahead of Esc shows that waiting keys are read on until Esc turns up, not just the
  // first one.
  t.term.TypeAhead("a");
  t.term.TypeAhead(keys::kEsc);
  t.term.Type("q");  // ignored at the prompt
  t.term.Key(keys::kReturn);
  PrintPause(*t.sys);
  // The last presented screen is still the prompt, while the live screen already holds the
  // restored key line.
  const Screen& at_prompt = t.term.last_presented();
  EXPECT_EQ(at_prompt.Text(24, 5, 6), "Return");
  EXPECT_EQ(at_prompt.Text(24, 14, 18), "To resume printing");
  EXPECT_EQ(at_prompt.Text(24, 39, 3), "Esc");
  EXPECT_EQ(at_prompt.Text(24, 45, 20), "To return to program");
  EXPECT_EQ(cs().EscapePressed, 0);
  ExpectPrintingKeyLine();
  EXPECT_EQ(t.term.pending(), 0u);
}

TEST_F(PrinterPauseTest, EscAtPromptStopsAndLeavesPromptOnScreen) {
  t.term.TypeAhead(keys::kEsc);
  // The first Esc only opens the prompt; this one answers it and leaves EscapePressed at 1 for the
  // caller to see.
  t.term.Key(keys::kEsc);
  PrintPause(*t.sys);
  EXPECT_EQ(cs().EscapePressed, 1);
  EXPECT_EQ(Text(24, 5, 6), "Return");
  EXPECT_EQ(Text(24, 14, 18), "To resume printing");
  EXPECT_EQ(Text(24, 39, 3), "Esc");
  EXPECT_EQ(Text(24, 45, 20), "To return to program");
}

// A box at column 1 covers columns 1 to 7, but the prompt's box begins at column 3, so columns 1
// and 2 keep a strip of the old frame unless they are cleared.
TEST_F(PrinterPauseTest, PromptAndResumedLineLeaveNothingOfAKeyLineAtColumnOne) {
  // The help viewer prints under a key line whose box starts at column 1.
  con().KeyBox(24, 1, 3, "Esc");
  con().Put(24, 9, "To interrupt printing", cs().KeyLineFg);
  t.term.TypeAhead(keys::kEsc);
  t.term.Key(keys::kReturn);
  PrintPause(*t.sys);
  const Screen& at_prompt = t.term.last_presented();
  // The box is three rows high with its text in the middle, so remains could stand on rows 23 and
  // 25 too.
  for (int row = 23; row <= 25; ++row) {
    EXPECT_EQ(at_prompt.Text(row, 1, 2), "  ") << "prompt, row " << row;
    EXPECT_EQ(Text(row, 1, 2), "  ") << "resumed, row " << row;
  }
  // 0xBA is the double vertical line of code page 437, the side of the box.
  EXPECT_EQ(at_prompt.Text(24, 3, 10), "\xba Return \xba");
}

TEST_F(PrinterPauseTest, PromptStandsOnPausePromptRow) {
  // A row other than the fixture's 24 catches a prompt with a fixed row.
  cs().PausePromptRow = 20;
  t.term.TypeAhead(keys::kEsc);
  t.term.Key(keys::kEsc);
  PrintPause(*t.sys);
  EXPECT_EQ(Text(20, 5, 6), "Return");
  EXPECT_EQ(Text(20, 45, 20), "To return to program");
}

class BlankLineCounts : public PrinterPauseTest, public ::testing::WithParamInterface<int> {};

TEST_P(BlankLineCounts, EachLineIsTenSpacesAndALineEnd) {
  cs().BlankLineCount = static_cast<int16_t>(GetParam());
  PrinterBlankLines(*t.sys);
  std::string want;
  // With -1 the loop does not run, so a negative count must print nothing, just as 0 does.
  for (int i = 0; i < GetParam(); ++i) want += "          \r\n";
  EXPECT_EQ(t.printer.output, want);
}

INSTANTIATE_TEST_SUITE_P(Counts, BlankLineCounts, ::testing::Values(-1, 0, 1, 4));

TEST_F(PrinterPauseTest, BlankLineFailureShowsErrorBoxAndReturnRetriesThatLine) {
  const Screen before = t.screen();
  // Text printed earlier must stay as it is: a retry repeats the failed blank line, not the output
  // before it.
  t.printer.output = "label\r\n";
  t.printer.fail_code = 24;
  // Only the first write fails, so one Return in the box is enough for all three lines to come
  // out.
  t.printer.fail_times = 1;
  cs().BlankLineCount = 3;
  t.term.Key(keys::kReturn);  // in the error box
  PrinterBlankLines(*t.sys);
  EXPECT_EQ(t.printer.output, "label\r\n"
                                  "          \r\n          \r\n          \r\n");
  const std::string box_row = t.term.last_presented().Text(20, 1, 80);
  EXPECT_NE(box_row.find("Printer not ready"), std::string::npos) << box_row;
  // The box also carries the location number of the write that failed.
  EXPECT_NE(box_row.find(std::to_string(loc::kPrinterBlankLine)), std::string::npos)
      << box_row;
  EXPECT_EQ(t.screen(), before) << "the box is gone again";
}

// A trap that records each failure and answers as the test says.
class RecordingTrap : public ErrorTrap {
 public:
  explicit RecordingTrap(TrapAnswer answer) : answer_(answer) {}
  // The answer is the same at each call, so with kRetry the retries end only when the printer's
  // fail_times runs out.
  TrapAnswer Failed(int code, int location) override {
    calls.emplace_back(code, location);
    return answer_;
  }
  std::vector<std::pair<int, int>> calls;

 private:
  TrapAnswer answer_;
};

TEST_F(PrinterPauseTest, PrintLineRetriesOnlyTheFailingLine) {
  RecordingTrap trap(TrapAnswer::kRetry);
  PrintLine(*t.sys, trap, 411, "first");
  t.printer.fail_code = 25;
  // Two failures call the trap twice with location 412, and the third attempt prints the line
  // once.
  t.printer.fail_times = 2;
  PrintLine(*t.sys, trap, 412, "second");
  PrintLine(*t.sys, trap, 413, "third");
  EXPECT_EQ(t.printer.output, "first\r\nsecond\r\nthird\r\n");
  EXPECT_EQ(trap.calls, (std::vector<std::pair<int, int>>{{25, 412}, {25, 412}}));
}

TEST_F(PrinterPauseTest, GoingOnAfterAFailureSkipsJustThatWrite) {
  RecordingTrap trap(TrapAnswer::kGoOn);
  t.printer.fail_code = 27;
  t.printer.fail_times = 1;
  // The form feed is lost and the next write goes out as usual. PrintBytes adds no line end,
  // unlike PrintLine.
  PrintBytes(*t.sys, trap, 414, "\f");
  PrintBytes(*t.sys, trap, 415, "after");
  EXPECT_EQ(t.printer.output, "after");
  EXPECT_EQ(trap.calls, (std::vector<std::pair<int, int>>{{27, 414}}));
}

}  // namespace
}  // namespace qs::testing
