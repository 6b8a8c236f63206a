// The label print run to the PDF destination, checked against the same run
// to memory: the text a viewer extracts is the printed text, and on the
// sheet forms every word stands where a 10-characters, 6-lines-an-inch
// printer puts it, 1/4 inch in from the paper's edges. Needs pdftotext and
// qpdf (poppler-utils, qpdf); skipped with a message when they are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <tuple>

#include "platform/pdf_printer.h"
#include "print_run_fixture.h"
#include "support/pdf_tools.h"

namespace qs::testing {
namespace {

class PrintRunToPdf : public PrintRunScenario {
 protected:
  void SetUp() override {
    if (!HaveTool("pdftotext") || !HaveTool("qpdf"))
      GTEST_SKIP() << "pdftotext (poppler-utils) or qpdf not installed";
  }

  // The form's description as the built help file holds it.
  std::string FormFromHelp(int form) {
    HelpFile& help = ts.sys->help;
    if (!help.IsOpen()) help.Open(ts.tmp.path() + "/LKSHELPF.TTT");
    return ReadFormDescription(help, form);
  }

  // All labels once on `form`, printed through a System of the printing
  // program whose printer is `printer`, sharing this scenario's label file
  // and terminal. True when the run ended back on the menu.
  bool PrintAllOnce(Printer& printer, int form) {
    System sys(ts.term, printer, kPrintingWorkBufferBytes, TrapKind::kPrinting, ts.fs);
    sys.shared = ts.sys->shared;
    // One program at a time has a label file open.
    ts.sys->labels.Close();
    sys.labels.Open(sys.file().LabelFileName);
    PrintProgram run(sys);
    run.settings = Form(form);
    run.FormDescription = FormFromHelp(form);
    term().Keys({"A", "1", "\r", "\r", "\r"});
    bool left = false;
    try {
      PrintSelectionMenu(run);
      left = true;
    } catch (const ScriptExhausted&) {
    }
    sys.CloseAll();
    ts.sys->labels.Open(sys.file().LabelFileName);
    return !left && term().pending() == 0u;
  }

  // The run to memory, and the same run to a PDF file; the file's name.
  std::string PrintBoth(int form, std::string* printed) {
    EXPECT_TRUE(PrintAllOnce(ts.printer, form)) << Dump();
    *printed = ts.printer.output;
    PdfPrinter pdf(ts.tmp.path() + "/run.pdf", kLetterPaper);
    EXPECT_TRUE(PrintAllOnce(pdf, form)) << Dump();
    EXPECT_EQ(ts.printer.jobs, 1);
    return pdf.last_file();
  }
};

TEST_F(PrintRunToPdf, ThreeAcrossRunExtractsAsThePlainTextOfTheSameRun) {
  AddNumberedLabels(7);
  std::string printed;
  const std::string pdf = PrintBoth(3, &printed);
  ASSERT_FALSE(printed.empty());
  ASSERT_NE(printed.find("07 MAIN ST"), std::string::npos);
  ASSERT_FALSE(pdf.empty()) << "the run left no PDF file";
  EXPECT_TRUE(PdfValid(pdf));
  EXPECT_EQ(PdfText(pdf), AsExtracted(printed));
  // The wide-carriage form is wider than an upright page: it is drawn
  // across a turned one at the same scale.
  const auto pages = Boxes(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].width, 792, 0.5);
  EXPECT_NEAR(pages[0].height, 612, 0.5);
}

// A laser sheet form and a run of a little over one sheet of its labels.
struct SheetCase {
  int form, labels, sheets;
};
void PrintTo(const SheetCase& c, std::ostream* os) { *os << "form " << c.form; }

class SheetFormToPdf : public PrintRunToPdf, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SheetFormToPdf, WordsStandAtTheirInchPositions) {
  const SheetCase c = GetParam();
  AddNumberedLabels(c.labels);
  std::string printed;
  const std::string pdf = PrintBoth(c.form, &printed);
  ASSERT_FALSE(pdf.empty());
  EXPECT_TRUE(PdfValid(pdf));
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), c.sheets);

  const auto pages = Boxes(pdf);
  ASSERT_EQ(pages.size(), static_cast<size_t>(c.sheets));
  std::vector<PlacedWord> expected = WordsOf(printed);
  ASSERT_FALSE(expected.empty());
  for (const PageBox& p : pages) {
    EXPECT_NEAR(p.width, 612, 0.5);  // upright US Letter: the sheet itself
    EXPECT_NEAR(p.height, 792, 0.5);
  }
  // Both lists in page, line, column order, matched one for one.
  std::sort(expected.begin(), expected.end(), [](const PlacedWord& a, const PlacedWord& b) {
    return std::tie(a.page, a.line, a.column) < std::tie(b.page, b.line, b.column);
  });
  // Each word's box against its inch position, within half a character
  // across and half a line down.
  std::vector<std::tuple<int, double, double, std::string>> boxes;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const Word& w : pages[p].words)
      boxes.emplace_back(static_cast<int>(p), w.y_min, w.x_min, w.text);
  std::sort(boxes.begin(), boxes.end());
  ASSERT_EQ(boxes.size(), expected.size());
  size_t at = 0;
  for (const PlacedWord& e : expected) {
    const auto& [page, y, x, text] = boxes[at++];
    EXPECT_EQ(page, e.page);
    EXPECT_EQ(text, e.text);
    // The printer's grid starts 1/4 inch in from the paper's edges.
    EXPECT_NEAR(x, 18 + (e.column - 1) * 72.0 / 10, 72.0 / 20) << e.text;
    EXPECT_NEAR(y, 18 + (e.line - 1) * 72.0 / 6, 72.0 / 12) << e.text;
  }
}

// Listings are sheet forms printed as text (labels of the laser sheet
// forms are placed on their stock: label_stock_pdf_test.cc).
INSTANTIATE_TEST_SUITE_P(Listings, SheetFormToPdf,
                         ::testing::Values(SheetCase{33, 60, 2}, SheetCase{34, 9, 2}),
                         [](const auto& info) { return "Form" + std::to_string(info.param.form); });

}  // namespace
}  // namespace qs::testing
