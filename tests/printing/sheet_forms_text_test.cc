// The laser sheet forms in plain text: measured from the printed columns
// and lines, each label's text clears its Letter stock's die-cut (first
// column and first line 1/16 inch inside, the address lines within the
// label); a run started at label N leaves the positions before it blank;
// the ready prompt of a sheet run asks for N and refuses what no sheet has.
#include <gtest/gtest.h>

#include "platform/label_stock.h"
#include "print_run_fixture.h"

namespace qs::testing {
namespace {

constexpr double kClear = 1.0 / 16;

class SheetFormsText : public PrintRunScenario {
 protected:
  std::string FormFromHelp(int form) {
    HelpFile& help = ts.sys->help;
    if (!help.IsOpen()) help.Open(ts.tmp.path() + "/LKSHELPF.TTT");
    return ReadFormDescription(help, form);
  }
  // All labels once on `form`; `ready` typed on the ready prompt before
  // Return. True when the menu was left after the run.
  bool PrintAll(int form, std::vector<std::string> ready = {}) {
    std::vector<std::string> keys = {"A", "1", "\r"};
    keys.insert(keys.end(), ready.begin(), ready.end());
    keys.insert(keys.end(), {"\r", "\r", "\r"});
    prog.settings = Form(form);
    prog.FormDescription = FormFromHelp(form);
    for (const std::string& k : keys) term().Key(k);
    try {
      PrintSelectionMenu(prog);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
};

TEST_F(SheetFormsText, EveryLabelsTextClearsItsDieCutOnItsLetterStock) {
  int first = 1;
  for (int form : {9, 10, 11}) {
    SCOPED_TRACE("form " + std::to_string(form));
    const LabelStock& s = *FindLabelStock(LaserSheetFormStock(form));
    std::vector<LabelRecord> labels;
    for (int k = first; k < first + s.labels(); ++k) labels.push_back(Label(k));
    AddLabels(labels);
    first += s.labels();
    ts.printer.output.clear();
    ASSERT_TRUE(PrintAll(form)) << Dump();
    const std::vector<PlacedWord> words = WordsOf(Printed());
    ASSERT_FALSE(words.empty());
    std::set<int> positions;
    for (const PlacedWord& w : words) {
      if (w.page != 0) continue;
      const double left = (w.column - 1) / 10.0, right = left + w.text.size() / 10.0;
      const double top = (w.line - 1) / 6.0, bottom = top + 1 / 6.0;
      // The label the word's first character stands on.
      const int across = static_cast<int>((left * 72 - s.left) / s.pitch_x);
      const int down = static_cast<int>((top * 72 - s.top) / s.pitch_y);
      ASSERT_GE(across, 0) << w.text;
      ASSERT_LT(across, s.across) << w.text;
      ASSERT_GE(down, 0) << w.text;
      ASSERT_LT(down, s.down) << w.text;
      const SheetRect r = LabelRect(s, down * s.across + across + 1);
      EXPECT_GE(left, r.x / 72 + kClear - 1e-9) << w.text << " line " << w.line;
      EXPECT_LE(right, (r.x + r.width) / 72 + 1e-9) << w.text << " line " << w.line;
      EXPECT_GE(top, r.y / 72 + kClear - 1e-9) << w.text << " line " << w.line;
      EXPECT_LE(bottom, (r.y + r.height) / 72 + 1e-9) << w.text << " line " << w.line;
      positions.insert(down * s.across + across + 1);
    }
    // A full sheet: every label of it printed on.
    EXPECT_EQ(positions.size(), static_cast<size_t>(s.labels()));
  }
}

TEST_F(SheetFormsText, StartingAtFiveLeavesTheFirstFourLabelsBlank) {
  AddNumberedLabels(3);
  ASSERT_TRUE(PrintAll(10, {"N", "5", "\r"})) << Dump();
  const std::vector<PlacedWord> words = WordsOf(Printed());
  ASSERT_FALSE(words.empty());
  const FormMeasurements m = ParseFormDescription(FormFromHelp(10));
  // Label 1 at position 5: the second row, the second label across.
  EXPECT_EQ(words[0].text, "01");
  EXPECT_EQ(words[0].line, m.TopLines + m.SingleLines + m.LabelGap + 1);
  EXPECT_EQ(words[0].column, m.AddressMargin + 24 + m.GapWidth + 1);
  // Labels 2 and 3 follow at positions 6 and 7.
  int second = 0;
  for (const PlacedWord& w : words)
    if (w.text == "02" && second++ == 0) {
      EXPECT_EQ(w.line, words[0].line);
      EXPECT_EQ(w.column, m.AddressMargin + 2 * (24 + m.GapWidth) + 1);
    }
  EXPECT_EQ(second, 3);  // "02 MAIN ST", "SUITE 02", "BOX 02"
}

TEST_F(SheetFormsText, TheStartPositionIsAskedAndAnythingNoSheetHasIsRefused) {
  AddNumberedLabels(2);
  prog.settings = Form(10);
  prog.FormDescription = FormFromHelp(10);
  // 0 and 31 are refused (the sheet holds 30); 7 is taken.
  term().Keys({"A", "1", "\r", "N", "0", "\r", "3", "1", "\r", "7", "\r", "O"});
  EXPECT_THROW(PrintSelectionMenu(prog), ScriptExhausted);
  EXPECT_TRUE(Printed().empty());
  const Screen& shown = term().last_presented();
  EXPECT_EQ(shown.Text(24, 13, 21), "When printer is ready");
  EXPECT_EQ(shown.Text(24, 55, 1), "N");
  EXPECT_EQ(shown.Text(23, 59, 8), "Start at");
  EXPECT_EQ(shown.Text(25, 59, 2), "7 ");
  // Outlines are for PDF output only: no O on plain text.
  EXPECT_EQ(shown.Text(24, 70, 1), " ");
}

TEST_F(SheetFormsText, TheStartPositionPromptNamesTheSheetsSize) {
  AddNumberedLabels(2);
  prog.settings = Form(11);
  prog.FormDescription = FormFromHelp(11);
  term().Keys({"A", "1", "\r", "N"});
  EXPECT_THROW(PrintSelectionMenu(prog), ScriptExhausted);
  EXPECT_NE(term().last_presented().RowText(24).find("(1 to 9)"), std::string::npos)
      << term().last_presented().Dump();
}

}  // namespace
}  // namespace qs::testing
