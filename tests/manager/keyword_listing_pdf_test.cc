// The printed keyword list to the PDF destination: the same printer text as
// to memory, as one valid PDF. Needs pdftotext and qpdf (poppler-utils,
// qpdf); skipped with a message when they are missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/manager_fixture.h"
#include "platform/pdf_printer.h"
#include "platform/terminal.h"
#include "support/pdf_tools.h"

namespace qs::testing {
namespace {

class KeywordListToPdf : public ManagerScenario {
 protected:
  void SetUp() override {
    if (!HaveTool("pdftotext") || !HaveTool("qpdf"))
      GTEST_SKIP() << "pdftotext (poppler-utils) or qpdf not installed";
  }
  // The listing printed once (P, Return) by a System of the label manager
  // whose printer is `printer`, on this scenario's label file.
  void PrintListTo(Printer& printer) {
    System list(ts.term, printer, kManagerWorkBufferBytes, TrapKind::kManager, ts.fs);
    list.shared = sys().shared;
    // One program at a time has a label file open.
    sys().labels.Close();
    list.labels.Open(file().LabelFileName);
    list.help.Open("LKSHELPF.TTT");
    term().Keys({"P", keys::kReturn});
    try {
      KeywordListing(list);
    } catch (const ScriptExhausted&) {
    }
    list.CloseAll();
    sys().labels.Open(file().LabelFileName);
  }
};

TEST_F(KeywordListToPdf, TwoPagesOfKeywordsAreAValidPdfOfTheSameText) {
  // 101 keywords: a full page of 25 lines and one on the next.
  CreateLabelFile();
  std::vector<LabelRecord> labels;
  for (int i = 0; i < 101; i += 4) {
    std::vector<std::string> four;
    for (int k = i; k < std::min(i + 4, 101); ++k) four.push_back("KW" + std::to_string(100 + k));
    labels.push_back(MakeLabel(NthSortLine(i / 4 + 1), "", four));
  }
  AddLabels(labels);

  PrintListTo(ts.printer);
  const std::string printed = ts.printer.output;
  ASSERT_NE(printed.find("KW200"), std::string::npos) << Dump();
  PdfPrinter pdf(ts.tmp.path() + "/keywords.pdf", kLetterPaper);
  PrintListTo(pdf);
  ASSERT_FALSE(pdf.last_file().empty()) << "the listing left no PDF file";
  EXPECT_TRUE(PdfValid(pdf.last_file()));
  EXPECT_EQ(PdfText(pdf.last_file()), AsExtracted(printed));
  EXPECT_EQ(Boxes(pdf.last_file()).size(), 2u);
}

}  // namespace
}  // namespace qs::testing
