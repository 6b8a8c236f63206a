// The drawing underneath the PDF printer, checked as a viewer sees it: text
// at any point and size lands where it was put and as wide as its size
// makes it, and an outline is drawn along its rectangle only. Needs
// pdftotext and pdftoppm (poppler-utils); skipped when they are missing.
#include "platform/pdf_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/pdf_document.h"
#include "platform/pdf_page_layout.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

using testing::Boxes;
using testing::HaveTool;
using testing::Shell;

// Grey levels of a page rendered at 72 dots an inch, row by row from the
// top (binary PGM from pdftoppm).
struct Raster {
  int width = 0, height = 0;
  std::string grey;
  int At(double x_pt, double y_from_top_pt) const {
    const int x = static_cast<int>(x_pt), y = static_cast<int>(y_from_top_pt);
    return static_cast<unsigned char>(grey[static_cast<size_t>(y * width + x)]);
  }
};

Raster Render(const std::string& pdf) {
  const std::string pgm = Shell("pdftoppm -r 72 -gray '" + pdf + "'").out;
  std::istringstream in(pgm);
  std::string magic;
  int maxval = 0;
  Raster r;
  in >> magic >> r.width >> r.height >> maxval;
  in.get();
  r.grey.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

TEST(PdfWriterTest, TextStandsAtItsPointAtItsSizeAndOutlinesFollowTheirRectangle) {
  if (!HaveTool("pdftotext") || !HaveTool("pdftoppm"))
    GTEST_SKIP() << "pdftotext or pdftoppm (poppler-utils) not installed";
  testing::TempDir tmp;
  const std::string path = tmp.path() + "/drawn.pdf";
  {
    std::ofstream out(path, std::ios::binary);
    PdfDocument doc(FindPdfFont(DefaultPdfFontPaths()),
                    [&](std::string_view b) { out.write(b.data(), static_cast<long>(b.size())); });
    PdfWriter& w = doc.writer();
    w.BeginPage(595.28, 841.89);
    w.DrawText(72, 700, 24, "Large");
    w.StrokeRect(100, 200, 144, 72, 0.5);
    w.DrawText(300.5, 100.25, 6, "small  words     apart");
    w.EndPage();
    doc.Finish();
    doc.Flush();
  }
  const auto pages = Boxes(path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].width, 595.28, 0.01);
  // Each character advances 0.602 of the size in this font.
  struct Expected {
    const char* text;
    double x, baseline, size;
    int characters;
  } words[] = {{"Large", 72, 700, 24, 5},
               {"small", 300.5, 100.25, 6, 5},
               {"words", 300.5 + 7 * 0.602 * 6, 100.25, 6, 5},
               {"apart", 300.5 + 17 * 0.602 * 6, 100.25, 6, 5}};
  ASSERT_EQ(pages[0].words.size(), std::size(words));
  for (size_t i = 0; i < std::size(words); ++i) {
    const auto& got = pages[0].words[i];
    const auto& want = words[i];
    EXPECT_EQ(got.text, want.text);
    EXPECT_NEAR(got.x_min, want.x, 0.01) << want.text;
    EXPECT_NEAR(got.x_max - got.x_min, want.characters * 0.602 * want.size, 0.05) << want.text;
    // The box runs from the font's ascent above the baseline to its
    // descent below, so its height grows with the size.
    EXPECT_NEAR(got.y_max - got.y_min, (0.928 + 0.235) * want.size, 0.05 * want.size) << want.text;
    EXPECT_GT(got.y_max, 841.89 - want.baseline) << want.text;
    EXPECT_LT(got.y_min, 841.89 - want.baseline) << want.text;
  }

  const Raster r = Render(path);
  ASSERT_GE(r.width, 595);
  ASSERT_GE(r.height, 841);
  ASSERT_EQ(r.grey.size(), static_cast<size_t>(r.width * r.height));
  // The outline's edges are mid grey (thin lines are drawn a pixel wide);
  // inside and outside it the page is white. Rows count from the top of
  // the page rendered whole pixels high.
  const double top = r.height - 272, bottom = r.height - 200;
  for (const auto& [x, y] :
       {std::pair{100.0, top + 36}, {244.0, top + 36}, {172.0, top}, {172.0, bottom}})
    EXPECT_NEAR(r.At(x, y), 128, 32) << x << "," << y;
  EXPECT_EQ(r.At(172, top + 36), 255);
  EXPECT_EQ(r.At(90, top + 36), 255);
}

// The pages of a print run, drawn on the compressor's threads (a machine
// of four cores or more) or by the caller (fewer), make the same file.
TEST(PdfWriterTest, PagesDrawnAsideOrByTheCallerMakeTheSameBytes) {
  auto document = [](unsigned cores) {
    PdfPageCompressor compressor(cores);
    EXPECT_EQ(compressor.draws(), cores >= 4);
    std::string bytes;
    PdfDocument doc(
        FindPdfFont(DefaultPdfFontPaths()), [&](std::string_view b) { bytes.append(b); },
        &compressor);
    PageComposer pages(kLetterPaper, 0.25);
    std::string run;
    for (int n = 0; n < 3000; ++n) {
      run += "LABEL " + std::to_string(n) + " (a\\b)   \x80\x9A\xE1 end";
      if (n % 41 == 0) run += std::string(120, ' ') + "wide";
      run += n % 250 == 0 ? "\r\n\f" : "\r\n";
    }
    pages.Feed(run);
    pages.Finish();
    for (auto& page : pages.TakePages()) doc.AddPage(page);
    doc.Finish();
    doc.Flush();
    return bytes;
  };
  const std::string by_the_caller = document(2);
  ASSERT_GT(by_the_caller.size(), 10000u);
  EXPECT_TRUE(document(8) == by_the_caller);
}

}  // namespace
}  // namespace qs
