// The PDF destination checked from the outside, as a viewer sees its files:
// the text poppler extracts, where each word stands, the pages, the file
// names, and what faults leave behind. Needs pdftotext and qpdf
// (poppler-utils, qpdf); skipped with a message when they are missing.
#include "platform/pdf_printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/cp437.h"
#include "platform/io_error.h"
#include "platform/printer_destinations.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

using testing::AsExtracted;
using testing::Boxes;
using testing::HaveTool;
using testing::Shell;

// Three labels across, `count` labels of five lines on a pitch of six, the
// way a label run prints them: label k starts in column 1 + 30 * (k % 3).
std::string ThreeAcross(int count, int top_lines = 0) {
  std::string out;
  for (int i = 0; i < top_lines; ++i) out += std::string(10, ' ') + "\r\n";
  for (int row = 0; row * 3 < count; ++row) {
    for (int l = 0; l < 6; ++l) {
      std::string line;
      for (int k = row * 3; k < std::min(count, row * 3 + 3); ++k) {
        std::string text;
        if (l == 0) text = "Label" + std::to_string(k + 1) + " Name";
        if (l == 1) text = std::to_string(100 + k) + " Elm Street";
        if (l == 2) text = "Town" + std::to_string(k + 1) + " ST 0" + std::to_string(1000 + k);
        line.resize(30 * (k % 3), ' ');
        line += text;
      }
      out += (line.find_first_not_of(' ') == std::string::npos ? std::string(10, ' ') : line) +
             "\r\n";
    }
  }
  return out;
}

class PdfPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("pdftotext") || !HaveTool("qpdf"))
      GTEST_SKIP() << "pdftotext (poppler-utils) or qpdf not installed";
  }
  void TearDown() override {
    ::unsetenv("QUILLSTONE_PRINTER");
    ::unsetenv("QUILLSTONE_PAPER");
  }
  std::string Path(const std::string& name) const { return tmp_.path() + "/" + name; }
  // One print run to `name`; the name the file was given.
  std::string Print(const std::string& name, const std::string& bytes,
                    PaperSize paper = kLetterPaper) {
    PdfPrinter p(Path(name), paper);
    p.Write(bytes);
    p.EndJob();
    return p.last_file();
  }
  static bool Valid(const std::string& path) {
    return Shell("qpdf --check '" + path + "'").status == 0;
  }
  static std::string Text(const std::string& path) {
    return testing::PdfText(path);
  }
  static int Pages(const std::string& path) {
    return std::atoi(Shell("qpdf --show-npages '" + path + "'").out.c_str());
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(tmp_.path()))
      names.insert(e.path().filename().string());
    return names;
  }
  testing::TempDir tmp_;
};

TEST_F(PdfPrinterTest, ALabelRunExtractsAsTheSameTextAsThePlainTextFile) {
  const std::string run = ThreeAcross(7) + "\f";
  FilePrinter plain(Path("run.txt"));
  plain.Write(run);
  plain.EndJob();
  std::ifstream in(Path("run.txt"), std::ios::binary);
  const std::string printed(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(printed, run);

  const std::string pdf = Print("run.pdf", run);
  EXPECT_EQ(pdf, Path("run.pdf"));
  EXPECT_TRUE(Valid(pdf));
  EXPECT_EQ(Text(pdf), AsExtracted(printed));
}

TEST_F(PdfPrinterTest, LabelsStandAtTheirInchPositionsOnLetterAndA4) {
  struct Case {
    PaperSize paper;
    double width, height;
  } cases[] = {{kLetterPaper, 612, 792}, {kA4Paper, 595.28, 841.89}};
  // A sheet of thirty: half an inch of top margin, then ten rows.
  const std::string sheet = ThreeAcross(30, 3) + "\f";
  for (const auto& c : cases) {
    auto pages = Boxes(Print("sheet.pdf", sheet, c.paper));
    std::filesystem::remove(Path("sheet.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, c.width, 0.5);
    EXPECT_NEAR(pages[0].height, c.height, 0.5);
    int found = 0;
    for (const auto& w : pages[0].words) {
      int k = 0;
      if (std::sscanf(w.text.c_str(), "Label%d", &k) != 1) continue;
      ++found;
      const int column = 1 + 30 * ((k - 1) % 3), line = 4 + 6 * ((k - 1) / 3);
      // The printer's grid starts 1/4 inch in from the paper's edges.
      EXPECT_NEAR(w.x_min, 18 + (column - 1) * 72.0 / 10, 72.0 / 20) << w.text;
      EXPECT_NEAR(w.y_min, 18 + (line - 1) * 72.0 / 6, 72.0 / 12) << w.text;
    }
    EXPECT_EQ(found, 30);
  }
}

TEST_F(PdfPrinterTest, EveryCodePage437ByteIsDrawnAsItsGlyph) {
  // Each byte between bars, so the extracted text shows it on its own;
  // line end, form feed and carriage return are the printer's controls.
  std::string run;
  for (int b = 1; b <= 0xFF; ++b) {
    if (b == '\n' || b == '\f' || b == '\r') continue;
    run += '|';
    run += static_cast<char>(b);
    if (b % 16 == 15) run += "|\r\n";
  }
  run += "|\r\n";
  const std::string pdf = Print("glyphs.pdf", run);
  EXPECT_TRUE(Valid(pdf));
  const std::string text = Text(pdf);
  for (int b = 1; b < 0xFF; ++b) {
    if (b == '\n' || b == '\f' || b == '\r' || b == ' ') continue;
    std::string glyph = "|";
    AppendUtf8(glyph, Cp437ToUnicode(static_cast<uint8_t>(b)));
    EXPECT_NE(text.find(glyph + "|"), std::string::npos) << "byte " << b;
  }
  // 0xFF is the no-break space: poppler gives it back as a plain space, so
  // the page's text is looked at for its code (U+00A0) instead.
  EXPECT_NE(text.find("| |"), std::string::npos);
  const std::string plain = Path("glyphs-qdf.pdf");
  ASSERT_EQ(Shell("qpdf --qdf --object-streams=disable '" + pdf + "' '" + plain + "'").status, 0);
  std::ifstream in(plain, std::ios::binary);
  const std::string content(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(content.find("007c00a0007c"), std::string::npos);
  // The map from codes back to characters is one viewers accept as it is.
  EXPECT_EQ(Shell("pdftotext '" + pdf + "' /dev/null 2>&1 | cat").out, "");
  // Embedded, so every viewer draws the same thing.
  const std::string fonts = Shell("pdffonts '" + pdf + "'").out;
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;
}

TEST_F(PdfPrinterTest, FormFeedsStartPagesAndTheLastPageIsEndedWithoutOne) {
  struct Case {
    const char* run;
    int pages;
  } cases[] = {{"one\r\n", 1}, {"one\r\n\f", 1}, {"one\ftwo\f\ffour\r\n", 4}};
  for (const auto& c : cases) {
    const std::string pdf = Print("pages.pdf", c.run);
    EXPECT_TRUE(Valid(pdf)) << c.run;
    EXPECT_EQ(Pages(pdf), c.pages) << c.run;
    std::filesystem::remove(pdf);
  }
}

TEST_F(PdfPrinterTest, WideFormsAreDrawnOnTurnedOrWiderPagesAtTheSameScale) {
  const std::string run = std::string(99, ' ') + "col100\r\n" + "\f" +
                          std::string(126, ' ') + "col127\r\n";
  auto pages = Boxes(Print("wide.pdf", run));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NEAR(pages[0].width, 792, 0.5);  // letter, landscape
  EXPECT_NEAR(pages[0].height, 612, 0.5);
  EXPECT_NEAR(pages[1].width, 14.875 * 72, 0.5);  // wide-carriage paper
  for (const auto& p : pages) {
    ASSERT_EQ(p.words.size(), 1u);
    const int column = std::atoi(p.words[0].text.c_str() + 3);
    EXPECT_NEAR(p.words[0].x_min, 18 + (column - 1) * 7.2, 3.6);
  }
}

TEST_F(PdfPrinterTest, PagesAreWrittenOutAsTheyAreDoneAndARunMayHaveAnyNumber) {
  // More pages than a signed 16-bit count holds, in pieces of the size
  // the print run writes.
  constexpr int kPages = 33000;
  PdfPrinter p(Path("long.pdf"), kLetterPaper);
  std::string piece;
  uintmax_t written_halfway = 0;
  for (int i = 1; i <= kPages; ++i) {
    piece += "page " + std::to_string(i) + "\f";
    if (piece.size() < 32 * 1024 && i < kPages) continue;
    p.Write(piece);
    piece.clear();
    if (i < kPages / 2 || written_halfway > 0) continue;
    for (const auto& name : Files()) written_halfway = std::filesystem::file_size(Path(name));
    EXPECT_EQ(Files().size(), 1u);  // the temporary file only
  }
  p.EndJob();
  const std::string pdf = Path("long.pdf");
  // Half the pages were on disk before the run ended.
  EXPECT_GT(written_halfway, std::filesystem::file_size(pdf) / 3);
  EXPECT_EQ(Shell("qpdf --show-npages '" + pdf + "'").status, 0);  // no warnings either
  EXPECT_EQ(Pages(pdf), kPages);
  EXPECT_EQ(Shell("pdftotext -f 33000 -l 33000 '" + pdf + "' -").out.find("page 33000"), 0u);
}

TEST_F(PdfPrinterTest, AWriteThatCannotGoOutKeepsItsPagesAndItsRetryWritesThemOnce) {
  const std::string run = ThreeAcross(3600) + "\f";
  // A child with a file size limit below the first piece the PDF writes
  // out: a write meets a full disk, as it would on a real one.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{16 * 1024, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    int failures = 0;
    // The pages go out while later bytes are laid out, so the full disk
    // is met by whichever call writes them out next: a Write, or the end.
    auto with_retry = [&](auto call) {
      try {
        call();
      } catch (const IoError&) {
        ++failures;
        ::setrlimit(RLIMIT_FSIZE, &limit);  // room again: the error box's Return
        call();
      }
    };
    PdfPrinter p(Path("full.pdf"), kLetterPaper);
    for (size_t at = 0; at < run.size(); at += 32 * 1024) {
      const std::string piece = run.substr(at, 32 * 1024);
      with_retry([&] { p.Write(piece); });
    }
    with_retry([&] { p.EndJob(); });
    ::_exit(failures == 1 ? 0 : 10 + failures);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "writes that failed: " << WEXITSTATUS(status) - 10;
  EXPECT_TRUE(Valid(Path("full.pdf")));
  // Every page once, as a run that met no full disk prints it.
  EXPECT_EQ(Text(Path("full.pdf")), Text(Print("unhindered.pdf", run)));
}

TEST_F(PdfPrinterTest, ARunNeverOverwritesAnEarlierFile) {
  std::ofstream(Path("labels.pdf")) << "an earlier file";
  EXPECT_EQ(Print("labels.pdf", "second\r\n"), Path("labels-2.pdf"));
  EXPECT_EQ(Print("labels.pdf", "third\r\n"), Path("labels-3.pdf"));
  EXPECT_EQ(Print("LABELS.PDF", "upper\r\n"), Path("LABELS.PDF"));
  EXPECT_EQ(Print("LABELS.PDF", "again\r\n"), Path("LABELS-2.PDF"));
  std::ifstream in(Path("labels.pdf"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an earlier file");
  EXPECT_EQ(Text(Path("labels-3.pdf")), "third\n\f");
  // Nothing else is left in the directory (no temporary files).
  EXPECT_EQ(Files(), (std::set<std::string>{"labels.pdf", "labels-2.pdf", "labels-3.pdf",
                                            "LABELS.PDF", "LABELS-2.PDF"}));
}

TEST_F(PdfPrinterTest, EnvironmentNamesThePdfFileAndThePaper) {
  ::setenv("QUILLSTONE_PRINTER", Path("env.Pdf").c_str(), 1);
  ::setenv("QUILLSTONE_PAPER", "A4", 1);
  auto p = MakePrinterFromEnvironment();
  p->Write("a4 page\r\n");
  p->EndJob();
  auto pages = Boxes(Path("env.Pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].height, 841.89, 0.5);
}

TEST_F(PdfPrinterTest, AnUnwritableDirectoryIsAPrinterErrorAndTheRetryPrints) {
  std::ofstream(Path("plainfile")) << "x";
  for (const std::string dir : {"later", "plainfile"}) {
    PdfPrinter p(Path(dir + "/out.pdf"), kLetterPaper);
    int code = 0;
    try {
      p.Write("first line\r\n");
    } catch (const IoError& e) {
      code = e.code;
    }
    EXPECT_TRUE(code == err::kPrinterTimeout || code == err::kDeviceFault) << dir << " " << code;
    if (dir == "plainfile") continue;
    std::filesystem::create_directories(Path(dir));
    p.Write("first line\r\n");  // the error box's Return: the same bytes again
    p.Write("second line\r\n");
    p.EndJob();
    EXPECT_TRUE(Valid(Path("later/out.pdf")));
    EXPECT_EQ(Text(Path("later/out.pdf")), "first line\nsecond line\n\f");
  }
}

TEST_F(PdfPrinterTest, ARunEndedPartWayIsACompleteFileOfWhatWasPrinted) {
  {
    // Esc in the run: its owner ends the job after the lines so far.
    PdfPrinter p(Path("stopped.pdf"), kLetterPaper);
    p.Write(ThreeAcross(6));
    p.Write("Label7 Na");
    p.EndJob();
  }
  EXPECT_TRUE(Valid(Path("stopped.pdf")));
  EXPECT_NE(Text(Path("stopped.pdf")).find("Label7 Na\n"), std::string::npos);
  {
    // The program ends with the run open: the file is completed.
    PdfPrinter p(Path("ended.pdf"), kLetterPaper);
    p.Write("left open\r\n");
  }
  EXPECT_TRUE(Valid(Path("ended.pdf")));
  EXPECT_EQ(Text(Path("ended.pdf")), "left open\n\f");
}

TEST_F(PdfPrinterTest, AProcessDyingMidRunLeavesNothingUnderTheFinalName) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* p = new PdfPrinter(Path("dying.pdf"), kLetterPaper);
    p->Write(ThreeAcross(9));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_FALSE(std::filesystem::exists(Path("dying.pdf")));
  for (const auto& name : Files()) EXPECT_EQ(name.find("dying.pdf"), 1u) << name;  // hidden temporary only
  ASSERT_EQ(Files().size(), 1u);
  // The next run to that name removes what the dead one left.
  EXPECT_EQ(Print("dying.pdf", "next\r\n"), Path("dying.pdf"));
  EXPECT_EQ(Files(), std::set<std::string>{"dying.pdf"});
}

TEST_F(PdfPrinterTest, AMissingOrBrokenFontIsAPrinterErrorNotACrash) {
  std::ofstream(Path("notafont.ttf")) << "not a font";
  // The head of a real font, its tables cut off.
  {
    std::ifstream real(DefaultPdfFontPaths().front(), std::ios::binary);
    std::string head(4096, '\0');
    real.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(Path("cut.ttf"), std::ios::binary) << head;
  }
  for (const auto& font : {Path("nosuch.ttf"), Path("notafont.ttf"), Path("cut.ttf")}) {
    PdfPrinter p(Path("nofont.pdf"), kLetterPaper, {font});
    int code = 0;
    try {
      p.Write("line\r\n");
    } catch (const IoError& e) {
      code = e.code;
    }
    EXPECT_EQ(code, err::kDeviceFault) << font;
    EXPECT_NO_THROW(p.EndJob());
  }
  EXPECT_EQ(Files(), (std::set<std::string>{"notafont.ttf", "cut.ttf"}));
}

// "pdf|COMMAND": the run is one PDF document on the command's standard
// input; a command that fails gets the whole document again on the retry,
// and a run is never sent in part or twice.
TEST_F(PdfPrinterTest, APdfSpoolCommandGetsTheWholeDocumentAgainAfterAFailure) {
  const std::string out = Path("spooled.pdf"), tries = Path("tries");
  // Fails the first time (after reading all of it), takes it the second.
  const std::string script = "echo x >> '" + tries + "'; if [ $(wc -l < '" + tries +
                             "') -lt 2 ]; then cat > /dev/null; exit 1; fi; cat > '" + out + "'";
  EXPECT_EQ(PdfSpoolCommand("PDF|sh -c x"), (std::vector<std::string>{"sh", "-c", "x"}));
  EXPECT_TRUE(PdfSpoolCommand("|lp").empty());
  EXPECT_TRUE(PdfSpoolCommand("pdfs|lp").empty());
  auto p = PdfPrinter::ToSpool({"sh", "-c", script}, kLetterPaper);
  p->Write(ThreeAcross(7));
  EXPECT_THROW(p->EndJob(), IoError);
  EXPECT_FALSE(std::filesystem::exists(out));
  p->EndJob();  // the error box's Return
  ASSERT_TRUE(Valid(out));
  EXPECT_EQ(Text(out), AsExtracted(ThreeAcross(7)));
  // The next run is a document of its own.
  p->Write("second run\r\n");
  p->EndJob();
  EXPECT_EQ(Text(out), "second run\n\f");
  EXPECT_TRUE(p->last_file().empty());
}

TEST_F(PdfPrinterTest, EnvironmentNamesAPdfSpoolCommand) {
  const std::string out = Path("env-spooled.pdf");
  ::setenv("QUILLSTONE_PRINTER", ("pdf|cp /dev/stdin " + out).c_str(), 1);
  auto p = MakePrinterFromEnvironment();
  ASSERT_NE(p->label_sheets(), nullptr);
  p->Write("spooled\r\n");
  p->EndJob();
  ASSERT_TRUE(Valid(out));
  EXPECT_EQ(Text(out), "spooled\n\f");
}

}  // namespace
}  // namespace qs
