// The print-selection menu and the prompts of the print run: texts and
// positions, the group warning, the refused repetitions, the group replay,
// the bulk-sorted set, printer faults and impossible form measurements.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/printer_destinations.h"
#include "print_run_fixture.h"
#include "printing/label_source.h"

namespace qs::testing {
namespace {

const std::array<int, 12> kThreeAcross = {5, 3, 0, 3, 6, 0, 0, 0, 0, 2, 1, 0};

std::string Row(const std::vector<int>& ks) {
  std::string out;
  for (int i = 0; i < 5; ++i) {
    std::string text = Sp(2);
    for (size_t p = 0; p < ks.size(); ++p) {
      if (p > 0) text += Sp(6);
      text += i < 4 ? LabelLinesOf(ks[p])[static_cast<size_t>(i)] : Pad("");
    }
    out += Line(text);
  }
  return out + Blanks(1);
}

using PrintSelection = PrintRunScenario;

// A printing program on a terminal and printer of the test's own, over the
// scenario's label file: the scenario's program lets the file go first.
struct OwnPrintProgram {
  OwnPrintProgram(Terminal& term, Printer& printer, System& scenario, const PrintSettings& s,
                  const std::string& desc)
      : sys(term, printer, kPrintingWorkBufferBytes, TrapKind::kPrinting), prog(sys) {
    sys.shared = scenario.shared;
    scenario.labels.Close();  // one program at a time has a label file open
    sys.labels.Open(sys.file().LabelFileName);
    prog.settings = s;
    prog.FormDescription = desc;
  }
  System sys;
  PrintProgram prog;
};

TEST_F(PrintSelection, MenuKeysAndTheGroupWarning) {
  EXPECT_FALSE(Select(Form(3), Description(kThreeAcross), {}));
  EXPECT_EQ(Text(24, 3, 1), "S");
  EXPECT_EQ(Text(24, 7, 6), "Screen");
  EXPECT_EQ(Text(24, 20, 1), "G");
  EXPECT_EQ(Text(24, 24, 5), "Group");
  EXPECT_EQ(Text(24, 36, 1), "A");
  EXPECT_EQ(Text(24, 40, 3), "All");
  EXPECT_EQ(Text(24, 50, 1), "H");
  EXPECT_EQ(Text(24, 54, 4), "Help");
  EXPECT_EQ(Text(24, 65, 6), "Return");
  EXPECT_EQ(Text(23, 74, 4), "Quit");
  EXPECT_EQ(Text(24, 74, 4), "this");
  EXPECT_EQ(Text(25, 74, 4), "menu");

  term().Clear();
  EXPECT_FALSE(Select(Form(3), Description(kThreeAcross), {"G"}));
  EXPECT_EQ(Text(21, 1, 60), ">>> return to main menu and use search to select a group <<<");
  EXPECT_TRUE(at(21, 1).attr & kBlinkBit);
  EXPECT_TRUE(at(21, 58).attr & kBlinkBit);
  EXPECT_FALSE(at(21, 5).attr & kBlinkBit);
  EXPECT_EQ(Foreground(at(21, 5)), cs().HighlightFg);
  // Any next key takes the warning away.
  term().Clear();
  EXPECT_FALSE(Select(Form(3), Description(kThreeAcross), {"G", "x"}));
  EXPECT_EQ(Text(21, 1, 60), std::string(60, ' '));
  // Return leaves; S without a label on the screen does nothing.
  term().Clear();
  ts.sys->browse().RecordShown = 0;
  EXPECT_TRUE(Select(Form(3), Description(kThreeAcross), {"s", "\r"}));
  EXPECT_EQ(Printed(), "");
}

TEST_F(PrintSelection, RepetitionsPromptRefusesWhatIsNotASampleOr1To999) {
  AddNumberedLabels(1);
  EXPECT_FALSE(Select(Form(3), Description(kThreeAcross), {"A"}));
  EXPECT_EQ(Text(24, 9, 70),
            "Type no. of print repetitions, or S for sample, or just Return to quit");
  EXPECT_TRUE(Reversed(at(24, 3)) && Reversed(at(24, 5)));
  EXPECT_EQ(Text(16, 1, 80), std::string(80, ' '));
  // Each refused entry blanks the cells and is edited again; none prints.
  for (const char* entry : {"0", "x", "-5"}) {
    SCOPED_TRACE(entry);
    term().Clear();
    term().Key("A");
    term().Type(entry);
    term().Key("\r");
    EXPECT_FALSE(Select(Form(3), Description(kThreeAcross), {}));
    EXPECT_EQ(Text(24, 3, 3), "   ");
    EXPECT_EQ(Text(24, 9, 4), "Type") << "still the repetitions prompt";
  }
  EXPECT_EQ(Printed(), "");
  // 999 is taken: the ready prompt follows.
  term().Clear();
  EXPECT_FALSE(Select(Form(3), Description(kThreeAcross), {"A", "9", "9", "9", "\r"}));
  EXPECT_EQ(Text(24, 3, 6), "Return");
  EXPECT_EQ(Text(24, 13, 21), "When printer is ready");
  EXPECT_EQ(Text(24, 41, 3), "Esc");
  EXPECT_EQ(Text(23, 47, 4), "Quit");
  EXPECT_EQ(screen().cursor.row, 24);
  EXPECT_EQ(screen().cursor.col, 9);
}

TEST_F(PrintSelection, SidePromptAndPrintingKeyLine) {
  AddNumberedLabels(1);
  EXPECT_FALSE(Select(Form(26), Description({5, 5, 1, 1, 0, 2, 6, 5, 9, 20, 6, 0}),
                      {"A", "1", "\r"}));
  EXPECT_EQ(Text(24, 3, 1), "F");
  EXPECT_EQ(Text(24, 7, 20), "FRONT (address side)");
  EXPECT_EQ(Text(24, 34, 1), "B");
  EXPECT_EQ(Text(24, 38, 19), "BACK (message side)");
  EXPECT_EQ(Text(24, 64, 1), "Q");
  EXPECT_EQ(Text(23, 68, 4), "Quit");
  // Esc pressed during printing halts it at the pause prompt.
  term().Clear();
  term().Keys({"A", "1", "\r", "F", "\r"});
  term().TypeAhead("\x1b");
  EXPECT_FALSE(Select(Form(26), Description({5, 5, 1, 1, 0, 2, 6, 5, 9, 20, 6, 0}), {}));
  EXPECT_EQ(Text(24, 5, 6), "Return");
  EXPECT_EQ(Text(24, 14, 18), "To resume printing");
  // Return there goes on and puts the printing key line back.
  term().Clear();
  ts.printer.output.clear();
  term().Keys({"A", "1", "\r", "F", "\r"});
  term().TypeAhead("\x1b");
  term().Key("\r");
  EXPECT_FALSE(Select(Form(26), Description({5, 5, 1, 1, 0, 2, 6, 5, 9, 20, 6, 0}), {}));
  EXPECT_NE(Printed(), "");
  EXPECT_EQ(Text(24, 3, 1), "F") << "the side is asked again after the run";
}

TEST_F(PrintSelection, GroupIsReplayedFromItsFirstHitInItsOrder) {
  std::vector<LabelRecord> labels;
  for (int k = 1; k <= 3; ++k) labels.push_back(Label(k, "OTHER "));
  for (int k = 4; k <= 7; ++k) labels.push_back(Label(k, "PERSON "));
  AddLabels(labels);
  SearchGroup& g = ts.sys->browse().group;
  g.SearchItems[0] = "PERSON";
  g.GroupStart = 4;  // PERSON 04 follows the three OTHER labels
  EXPECT_FALSE(Select(Form(3), Description(kThreeAcross), {"G", "1", "\r", "\r", "\r"}));
  EXPECT_EQ(Printed(), Row({4, 5, 6}) + Row({7}));
  EXPECT_EQ(g.ContinueSearch, 0);
  // The record form shows the last label printed.
  EXPECT_EQ(ts.sys->browse().RecordNumber, 16);
  EXPECT_EQ(Text(14, 10, 2), " 7");
}

// A bulk-sorted set as the print run sees it: built once, handed out in
// its own order.
class FixedOrder : public BulkOrder {
 public:
  explicit FixedOrder(std::vector<int32_t> order) : order_(std::move(order)) {}
  void Build(PrintProgram&, int scope) override {
    ++builds;
    last_scope = scope;
  }
  std::optional<int32_t> First() override {
    at_ = 0;
    return Next();
  }
  std::optional<int32_t> Next() override {
    if (at_ >= order_.size()) return std::nullopt;
    return order_[at_++];
  }
  int builds = 0;
  int last_scope = 0;

 private:
  std::vector<int32_t> order_;
  size_t at_ = 0;
};

TEST_F(PrintSelection, BulkModePrintsTheSortedSetAndIsOneAgainAfterTheRun) {
  AddNumberedLabels(4);
  FixedOrder bulk({13, 10, 12, 11});
  prog.bulk_order = &bulk;
  PrintSettings bulk_on = Form(3);
  bulk_on.BulkMode = 1;  // the setup menu's Bulk switch
  EXPECT_FALSE(Select(bulk_on, Description(kThreeAcross), {"A", "1", "\r", "\r"}));
  EXPECT_EQ(bulk.builds, 1);
  EXPECT_EQ(bulk.last_scope, kAllScope);
  EXPECT_EQ(ts.sys->browse().BulkMode, 2) << "a set is ready while the run lasts";
  EXPECT_EQ(Printed(), Row({4, 1, 3}) + Row({2}));
  // The ready set is not sorted again; a blank repetitions entry leaves
  // the run and turns the mode back to 1.
  term().Clear();
  EXPECT_FALSE(Select(bulk_on, Description(kThreeAcross), {"A", "\r"}));
  EXPECT_EQ(bulk.builds, 1);
  EXPECT_EQ(ts.sys->browse().BulkMode, 1);
  // The screen label is never bulk-sorted.
  ts.sys->browse().RecordShown = 1;
  ts.sys->browse().RecordNumber = 10;
  ts.printer.output.clear();
  term().Clear();
  EXPECT_FALSE(Select(bulk_on, Description(kThreeAcross), {"S", "1", "\r", "\r", "\r"}));
  EXPECT_EQ(bulk.builds, 1);
  EXPECT_EQ(Printed(), Row({1}));
}

// What a listing's header says the labels are printed by.
std::string HeaderOrder(const std::string& printed) {
  const std::string caption = "->labels printing by ";
  const size_t at = printed.find(caption);
  return at == std::string::npos ? "(no header)" : printed.substr(at + caption.size(), 15);
}

TEST_F(PrintSelection, ListingHeaderNamesTheOrderTheLabelsComeIn) {
  const std::array<int, 12> kOneLine = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 50};
  AddNumberedLabels(3);
  BrowseState& b = ts.sys->browse();
  // A search by ST: the group comes in ST order, all labels still by the
  // sort line.
  b.SortOrder = 2;
  b.group.SearchItems[1] = "OH";
  b.group.GroupStart = 1;
  EXPECT_FALSE(Select(Form(33), Description(kOneLine), {"A", "1", "\r", "\r"}));
  EXPECT_EQ(HeaderOrder(Printed()), "SORT LINE   ***");
  ts.printer.output.clear();
  term().Clear();
  EXPECT_FALSE(Select(Form(33), Description(kOneLine), {"G", "1", "\r", "\r"}));
  EXPECT_EQ(HeaderOrder(Printed()), "ST          ***");
  EXPECT_NE(Printed().find("PERSON 03"), std::string::npos) << "the group was printed";
  // Bulk-sorted, all labels or the group: the bulk-mail order.
  FixedOrder bulk({12, 10, 11});
  prog.bulk_order = &bulk;
  PrintSettings bulk_on = Form(33);
  bulk_on.BulkMode = 1;
  for (const char* scope : {"A", "G"}) {
    SCOPED_TRACE(scope);
    ts.printer.output.clear();
    term().Clear();
    b.BulkMode = 0;
    EXPECT_FALSE(Select(bulk_on, Description(kOneLine), {scope, "1", "\r", "\r"}));
    EXPECT_EQ(HeaderOrder(Printed()), "BULK MAIL   ***");
  }
}

TEST_F(PrintSelection, PrinterFailureIsRetriedWithoutALostOrDoubledLine) {
  AddNumberedLabels(7);
  ts.printer.fail_code = err::kOutOfPaper;
  ts.printer.fail_times = 1;
  EXPECT_FALSE(Select(Form(3), Description(kThreeAcross), {"A", "1", "\r", "\r", "\r", "\r"}));
  EXPECT_EQ(Printed(), Row({1, 2, 3}) + Row({4, 5, 6}) + Row({7}));
  EXPECT_EQ(ts.printer.jobs, 1);
}

// A printer whose third write fails once, out of paper: a long run meets
// it with pieces already printed and rows still held.
class FailingThirdWriteOnce : public MemoryPrinter {
 public:
  void Write(std::string_view bytes) override {
    if (++writes == 3) throw IoError(err::kOutOfPaper, "printer: failure made by the test");
    MemoryPrinter::Write(bytes);
  }
  int writes = 0;
};

TEST_F(PrintSelection, ALongRunFailingInTheMiddlePrintsEveryRowOnceAfterReturn) {
  constexpr int kLabels = 600;  // rows enough for several writes
  std::vector<LabelRecord> labels;
  for (int k = 1; k <= kLabels; ++k) {
    LabelRecord r = Label(k);
    char sort[16];
    std::snprintf(sort, sizeof sort, "PERSON %03d", k);
    r.SetField(1, sort);
    labels.push_back(r);
  }
  AddLabels(labels);
  FailingThirdWriteOnce printer;
  ScriptedTerminal own_term;
  OwnPrintProgram own(own_term, printer, *ts.sys, Form(3), Description(kThreeAcross));
  own_term.Keys({"A", "1", "\r", "\r", "\r", "\r"});
  EXPECT_THROW(PrintSelectionMenu(own.prog), ScriptExhausted);
  std::string expected;
  for (int k = 1; k <= kLabels; k += 3) expected += Row({k, k + 1, k + 2});
  EXPECT_GT(printer.writes, 3);
  EXPECT_EQ(printer.output.size(), expected.size());
  const auto differ = std::mismatch(expected.begin(), expected.end(), printer.output.begin(),
                                    printer.output.end());
  EXPECT_TRUE(printer.output == expected)
      << "the first difference at byte " << differ.first - expected.begin();
}

// A terminal that mends the printer the first time the error box waits.
class MendingTerminal : public ScriptedTerminal {
 public:
  std::function<void()> mend;
  std::string WaitKey(const Screen& screen) override {
    if (mend && screen.Text(20, 3, 6) == "Error#") {
      mend();
      mend = nullptr;
      saw_box = true;
    }
    return ScriptedTerminal::WaitKey(screen);
  }
  bool saw_box = false;
};

TEST_F(PrintSelection, FullDeviceShowsTheErrorBoxAndReturnAfterTheMendCompletesTheOutput) {
  AddNumberedLabels(7);
  const std::string path = ts.tmp.path() + "/printer.prn";
  std::filesystem::create_symlink("/dev/full", path);
  MendingTerminal mterm;
  mterm.mend = [&] { std::filesystem::remove(path); };
  FilePrinter printer(path);
  OwnPrintProgram own(mterm, printer, *ts.sys, Form(3), Description(kThreeAcross));
  mterm.Keys({"A", "1", "\r", "\r", "\r", "\r"});
  EXPECT_THROW(PrintSelectionMenu(own.prog), ScriptExhausted);
  EXPECT_TRUE(mterm.saw_box);
  EXPECT_EQ(ts.ReadHostFile(path), Row({1, 2, 3}) + Row({4, 5, 6}) + Row({7}));
}

// A terminal that notes what the printer holds when the pause prompt waits.
class PauseWatchingTerminal : public ScriptedTerminal {
 public:
  explicit PauseWatchingTerminal(const MemoryPrinter& p) : printer(p) {}
  std::string WaitKey(const Screen& screen) override {
    if (screen.Text(24, 14, 18) == "To resume printing") at_pause.push_back(printer.output);
    return ScriptedTerminal::WaitKey(screen);
  }
  const MemoryPrinter& printer;
  std::vector<std::string> at_pause;
};

TEST_F(PrintSelection, EscAtThePauseFindsEveryRowBeforeItPrintedAndReturnGoesOn) {
  AddNumberedLabels(7);
  MemoryPrinter printer;
  PauseWatchingTerminal pterm(printer);
  OwnPrintProgram own(pterm, printer, *ts.sys, Form(3), Description(kThreeAcross));
  pterm.Keys({"A", "1", "\r", "\r"});
  pterm.TypeAhead("\x1b");  // seen after the first row
  pterm.Key("\r");          // resume at the pause
  EXPECT_THROW(PrintSelectionMenu(own.prog), ScriptExhausted);
  ASSERT_EQ(pterm.at_pause.size(), 1u);
  EXPECT_EQ(pterm.at_pause[0], Row({1, 2, 3})) << "the row before the pause is on the printer";
  EXPECT_EQ(printer.output, Row({1, 2, 3}) + Row({4, 5, 6}) + Row({7}));
  EXPECT_EQ(printer.jobs, 1);
}

// Labels stored out of their sort order: the run reads runs of records
// that follow one another in blocks and the rest alone, and each position
// gets its own label either way.
TEST_F(PrintSelection, LabelsStoredOutOfSortOrderPrintInSortOrder) {
  AddLabels({Label(5), Label(1), Label(2), Label(3), Label(7), Label(4), Label(6)});
  EXPECT_FALSE(Select(Form(3), Description(kThreeAcross), {"A", "1", "\r", "\r"}));
  EXPECT_EQ(Printed(), Row({1, 2, 3}) + Row({4, 5, 6}) + Row({7}));
}

TEST_F(PrintSelection, ImpossibleMeasurementsPrintNothingOutsideTheRowBuffer) {
  AddNumberedLabels(9);
  struct Bad {
    const char* name;
    int form;
    std::array<int, 12> m;
  };
  const Bad cases[] = {
      {"9 across", 3, {5, 3, 0, 9, 2, 0, 0, 0, 0, 2, 1, 0}},
      {"50 lines, 3 across", 3, {50, 50, 0, 3, 2, 0, 0, 0, 0, 2, 1, 0}},
      {"sheet of no rows", 9, {5, 3, 0, 3, 2, 0, 0, 0, 0, 2, 1, 0}},
      {"all zero", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    ts.printer.output.clear();
    term().Clear();
    EXPECT_FALSE(Select(Form(c.form), Description(c.m), {"A", "1", "\r", "\r", "\r"}));
    EXPECT_EQ(term().pending(), 0u);
    // At most 4 labels a line and 10 lines a label with several across.
    size_t longest = 0;
    int text_lines = 0;
    for (size_t at = 0, end; (end = Printed().find("\r\n", at)) != std::string::npos; at = end + 2) {
      const std::string line = Printed().substr(at, end - at);
      longest = std::max(longest, line.size());
      if (line.find("MAIN ST") != std::string::npos) ++text_lines;
    }
    EXPECT_LE(longest, 2u + 4 * 30 + 3 * 2 + 1);
    EXPECT_LE(text_lines, 9);
  }
  // The custom form with an item line far below the row buffer.
  PrintSettings custom = Form(32);
  custom.ItemLine[0] = 99;
  custom.CustomForm = {12, 2, 1, 0, 0};
  ts.printer.output.clear();
  term().Clear();
  EXPECT_FALSE(Select(custom, Description({5, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}),
                      {"A", "1", "\r", "\r", "\r"}));
  EXPECT_EQ(term().pending(), 0u);
}

}  // namespace
}  // namespace qs::testing
