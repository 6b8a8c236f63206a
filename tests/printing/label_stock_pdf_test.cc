// Labels placed on sheets of label stock, through the real label print run
// to the PDF printer, measured as a viewer sees the file (pdftotext -bbox):
// every word of every label inside its own label's rectangle with 1/16 inch
// to spare, labels in order, a page a sheet of the stock's paper; long
// lines whole; a sheet started part-way; outlines only when asked. Cards
// and mailers, which are not placed on stock, are never split across
// pages. Needs pdftotext and qpdf; skipped with a message without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "platform/label_stock.h"
#include "platform/pdf_printer.h"
#include "print_run_fixture.h"
#include "support/pdf_tools.h"

namespace qs::testing {
namespace {

constexpr double kClear = 72.0 / 16;  // what must stay free inside a label
constexpr char kLongCity[] = "SPRINGFIELD IL 62704-1123";  // 25 characters

// Label k: its number first, and a city line longer than 24 characters.
LabelRecord StockLabel(int k) {
  LabelRecord r = Label(k);
  r.SetField(5, "SPRINGFIELD");
  r.SetField(6, "IL");
  r.SetField(7, "62704-1123");
  return r;
}

// The position on a stock's sheet whose label holds the middle of `w`; 0
// when none does.
int PositionOf(const LabelStock& s, const Word& w) {
  const double x = (w.x_min + w.x_max) / 2, y = (w.y_min + w.y_max) / 2;
  for (int p = 1; p <= s.labels(); ++p) {
    const SheetRect r = LabelRect(s, p);
    if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) return p;
  }
  return 0;
}

// How many rectangles the page descriptions draw ("re" operators).
int RectanglesDrawn(const std::string& pdf, const std::string& plain) {
  if (Shell("qpdf --qdf --object-streams=disable '" + pdf + "' '" + plain + "'").status != 0)
    return -1;
  std::ifstream in(plain, std::ios::binary);
  const std::string content(std::istreambuf_iterator<char>(in), {});
  int n = 0;
  for (size_t at = 0; (at = content.find(" re\n", at)) != std::string::npos; ++at) ++n;
  return n;
}

class LabelStockToPdf : public PrintRunScenario {
 protected:
  void SetUp() override {
    if (!HaveTool("pdftotext") || !HaveTool("qpdf"))
      GTEST_SKIP() << "pdftotext (poppler-utils) or qpdf not installed";
  }

  std::string FormFromHelp(int form) {
    HelpFile& help = ts.sys->help;
    if (!help.IsOpen()) help.Open(ts.tmp.path() + "/LKSHELPF.TTT");
    return ReadFormDescription(help, form);
  }

  // All labels once on `form` through a System of the printing program
  // whose printer is `printer`; `ready` are the keys typed on the ready
  // prompt before its Return. True when the menu was left after the run
  // (`finish`: Return on the ready prompt, then on the repetitions prompt
  // and the menu); false when the script ran out first.
  bool PrintAll(Printer& printer, int form, std::vector<std::string> ready = {},
                bool finish = true) {
    System sys(ts.term, printer, kPrintingWorkBufferBytes, TrapKind::kPrinting, ts.fs);
    sys.shared = ts.sys->shared;
    ts.sys->labels.Close();
    sys.labels.Open(sys.file().LabelFileName);
    PrintProgram run(sys);
    run.settings = Form(form);
    run.FormDescription = FormFromHelp(form);
    std::vector<std::string> keys = {"A", "1", "\r"};
    keys.insert(keys.end(), ready.begin(), ready.end());
    if (finish) keys.insert(keys.end(), {"\r", "\r", "\r"});
    for (const std::string& k : keys) term().Key(k);
    bool left = false;
    try {
      PrintSelectionMenu(run);
      left = true;
    } catch (const ScriptExhausted&) {
    }
    sys.CloseAll();
    ts.sys->labels.Open(sys.file().LabelFileName);
    return left;
  }

  // The run of `count` labels on `form` placed on `stock`; its pages.
  std::vector<PageBox> PrintOnStock(const LabelStock& stock, int form, int count,
                                    std::vector<std::string> ready = {},
                                    std::string* file = nullptr) {
    std::vector<LabelRecord> labels;
    for (int k = 1; k <= count; ++k) labels.push_back(StockLabel(k));
    AddLabels(labels);
    PdfPrinter pdf(ts.tmp.path() + "/stock.pdf", stock.paper());
    pdf.set_sheet_name(stock.name);
    EXPECT_TRUE(PrintAll(pdf, form, ready)) << Dump();
    EXPECT_FALSE(pdf.last_file().empty());
    if (file != nullptr) *file = pdf.last_file();
    return Boxes(pdf.last_file());
  }

  // Per page, per position: the words found there in reading order.
  using Placed = std::vector<std::map<int, std::vector<Word>>>;
  Placed WordsByLabel(const LabelStock& s, const std::vector<PageBox>& pages) {
    Placed placed(pages.size());
    for (size_t p = 0; p < pages.size(); ++p)
      for (const Word& w : pages[p].words) {
        const int at = PositionOf(s, w);
        EXPECT_NE(at, 0) << s.name << " page " << p + 1 << ": \"" << w.text << "\" on no label";
        if (at == 0) continue;
        const SheetRect r = LabelRect(s, at);
        EXPECT_GE(w.x_min - r.x, kClear - 0.05) << s.name << " " << w.text;
        EXPECT_GE(w.y_min - r.y, kClear - 0.05) << s.name << " " << w.text;
        EXPECT_GE(r.x + r.width - w.x_max, kClear - 0.05) << s.name << " " << w.text;
        EXPECT_GE(r.y + r.height - w.y_max, kClear - 0.05) << s.name << " " << w.text;
        for (double edge : {w.x_min, w.y_min, pages[p].width - w.x_max, pages[p].height - w.y_max})
          EXPECT_GE(edge, 18 - 0.05) << s.name << " " << w.text << " near the paper's edge";
        placed[p][at].push_back(w);
      }
    return placed;
  }
};

class EveryStock : public LabelStockToPdf,
                   public ::testing::WithParamInterface<LabelStock> {};

TEST_P(EveryStock, EachLabelLandsInsideItsOwnLabelInOrder) {
  const LabelStock& s = GetParam();
  // A sheet and a row over.
  const int count = s.labels() + s.across;
  const auto pages = PrintOnStock(s, 1, count);
  ASSERT_EQ(pages.size(), 2u);
  for (const PageBox& p : pages) {
    EXPECT_NEAR(p.width, s.paper().width_in * 72, 0.5);
    EXPECT_NEAR(p.height, s.paper().height_in * 72, 0.5);
  }
  const Placed placed = WordsByLabel(s, pages);
  EXPECT_EQ(placed[0].size(), static_cast<size_t>(s.labels()));
  EXPECT_EQ(placed[1].size(), static_cast<size_t>(s.across));
  // Each label's first word is its number: label k on position k.
  for (size_t p = 0; p < placed.size(); ++p)
    for (const auto& [position, words] : placed[p]) {
      const int k = static_cast<int>(p) * s.labels() + position;
      ASSERT_FALSE(words.empty());
      EXPECT_EQ(words[0].text, (k < 10 ? "0" : "") + std::to_string(k)) << s.name;
      // Four lines: number street, suite, box, city; the city whole.
      std::string text;
      for (const Word& w : words) text += (text.empty() ? "" : " ") + w.text;
      const std::string num = words[0].text;
      const std::string expected =
          num + " MAIN ST SUITE " + num + " BOX " + num + " " + kLongCity;
      if (s.name == "L7651") {
        // At the smallest type a line is cut to the label's width.
        EXPECT_EQ(text.substr(0, expected.size() - 2), expected.substr(0, expected.size() - 2));
      } else {
        EXPECT_EQ(text, expected) << s.name;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, EveryStock, ::testing::ValuesIn(LabelStocks()),
                         [](const auto& info) { return info.param.name; });

TEST_F(LabelStockToPdf, TheLaserSheetFormsPrintOnTheirOwnStockUnnamed) {
  struct Case {
    int form;
    const char* letter;
  } cases[] = {{9, "5161"}, {10, "5160"}, {11, "5196"}};
  int first = 1;
  for (const Case& c : cases) {
    const LabelStock& s = *FindLabelStock(c.letter);
    std::vector<LabelRecord> labels;
    for (int k = first; k < first + s.labels(); ++k) labels.push_back(StockLabel(k));
    AddLabels(labels);
    PdfPrinter pdf(ts.tmp.path() + "/own.pdf", kLetterPaper);
    ASSERT_TRUE(PrintAll(pdf, c.form)) << Dump();
    const auto pages = Boxes(pdf.last_file());
    // Every label printed so far, each on its label of this stock.
    const Placed placed = WordsByLabel(s, pages);
    ASSERT_FALSE(placed.empty()) << c.form;
    EXPECT_EQ(placed[0].size(), static_cast<size_t>(s.labels())) << c.form;
    EXPECT_EQ(placed[0].at(1)[0].text, "01") << c.form;
    first += s.labels();
  }
}

TEST_F(LabelStockToPdf, StartingAtSevenLeavesTheFirstSixEmpty) {
  const LabelStock& s = *FindLabelStock("5160");
  const auto pages = PrintOnStock(s, 10, 30, {"N", "7", "\r"});
  ASSERT_EQ(pages.size(), 2u);
  const Placed placed = WordsByLabel(s, pages);
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(placed[0].count(p), 0u) << p;
  ASSERT_EQ(placed[0].count(7), 1u);
  EXPECT_EQ(placed[0].at(7)[0].text, "01");
  EXPECT_EQ(placed[0].size(), 24u);
  // The next sheet starts at its first label.
  EXPECT_EQ(placed[1].size(), 6u);
  EXPECT_EQ(placed[1].at(1)[0].text, "25");
}

TEST_F(LabelStockToPdf, OutlinesAreDrawnOnlyWhenAsked) {
  const LabelStock& s = *FindLabelStock("5160");
  std::string plain_file, outlined_file;
  PrintOnStock(s, 10, 3, {}, &plain_file);
  const auto pages = PrintOnStock(s, 10, 0, {"O"}, &outlined_file);
  EXPECT_EQ(RectanglesDrawn(plain_file, ts.tmp.path() + "/plain.qdf"), 0);
  EXPECT_EQ(RectanglesDrawn(outlined_file, ts.tmp.path() + "/outlined.qdf"), s.labels());
  EXPECT_EQ(pages.size(), 1u);
}

TEST_F(LabelStockToPdf, AnUnknownStockIsRefusedBeforeAnythingIsPrinted) {
  AddLabels({StockLabel(1)});
  PdfPrinter pdf(ts.tmp.path() + "/none.pdf", kLetterPaper);
  pdf.set_sheet_name("5999");
  EXPECT_FALSE(PrintAll(pdf, 10, {}, false));
  // The message stands on the screen while a key is awaited.
  const std::string screen = term().last_presented().Dump();
  EXPECT_NE(screen.find("QUILLSTONE_SHEET=5999"), std::string::npos) << screen;
  EXPECT_NE(screen.find("L7651"), std::string::npos) << screen;
  pdf.EndJob();
  EXPECT_TRUE(pdf.last_file().empty());
}

// A run of units that are not placed on stock: each unit's address lines
// on one page, nothing within 1/4 inch of the paper's edges.
struct UnitCase {
  int form, units, pages;
};

TEST_F(LabelStockToPdf, CardsAndMailersAreNeverSplitAcrossPages) {
  // The labels of the first case stay in the file for the second.
  int stored = 0;
  for (const UnitCase& c : {UnitCase{25, 7, 4}, UnitCase{30, 17, 17}}) {
    SCOPED_TRACE("form " + std::to_string(c.form));
    std::vector<LabelRecord> labels;
    for (; stored < c.units; ++stored) labels.push_back(Label(stored + 1));
    AddLabels(labels);
    PdfPrinter pdf(ts.tmp.path() + "/units.pdf", kLetterPaper);
    // The card's front, then Q on the side prompt the run comes back to.
    ASSERT_TRUE(c.form == 25 ? PrintAll(pdf, c.form, {"F", "\r", "Q", "\r", "\r"}, false)
                             : PrintAll(pdf, c.form))
        << Dump();
    const auto pages = Boxes(pdf.last_file());
    ASSERT_EQ(pages.size(), static_cast<size_t>(c.pages));
    // Where each unit's "NN MAIN ST", "SUITE NN" and "BOX NN" stand.
    std::map<std::string, std::set<size_t>> pages_of;
    for (size_t p = 0; p < pages.size(); ++p)
      for (const Word& w : pages[p].words) {
        if (w.text.size() == 2 && std::isdigit(static_cast<unsigned char>(w.text[0])))
          pages_of[w.text].insert(p);
        EXPECT_GE(std::min({w.x_min, w.y_min, pages[p].width - w.x_max,
                            pages[p].height - w.y_max}),
                  18 - 0.05)
            << w.text;
      }
    for (int k = 1; k <= c.units; ++k) {
      const std::string num = (k < 10 ? "0" : "") + std::to_string(k);
      EXPECT_EQ(pages_of[num].size(), 1u) << "unit " << k;
    }
  }
}

}  // namespace
}  // namespace qs::testing
