// How a printer's plain text falls onto pages of paper at 10 characters per
// inch and 6 lines per inch, the way a line printer would place it: carriage
// return goes back to column 1, line feed down one line, form feed to the
// top of the next page, and a page that runs out of lines goes on at the top
// of the next one. Pure layout, no drawing: the PDF printer draws the pages.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qs {

// A sheet of paper held upright, in inches.
struct PaperSize {
  double width_in;
  double height_in;
};

constexpr PaperSize kLetterPaper{8.5, 11.0};
constexpr PaperSize kA4Paper{210.0 / 25.4, 297.0 / 25.4};
// The fanfold paper of a wide-carriage printer (132 columns and more).
constexpr PaperSize kWideCarriagePaper{14.875, 11.0};

// "a4" in any case is A4; anything else (unset included) US Letter.
PaperSize PaperNamed(std::string_view name);

constexpr double kPointsPerColumn = 72.0 / 10;  // 10 characters per inch
constexpr double kPointsPerLine = 72.0 / 6;     // 6 lines per inch

// The kinds of sheet a page is printed on, narrowest first.
enum class SheetKind { kUpright, kTurned, kWideCarriage };

// One page as it comes out: its size in points (already turned for a
// landscape page) and its lines from the top, each the code page 437 bytes
// of columns 1, 2 ... (byte 0x20 where nothing was printed).
struct LaidOutPage {
  SheetKind sheet = SheetKind::kUpright;
  double width_pt = 0;
  double height_pt = 0;
  // Column 1 of line 1 starts this far in from the left and top edges.
  double margin_pt = 0;
  std::vector<std::string> lines;
};

// Takes a print run's bytes in any pieces and hands out the pages as they
// are completed. A page is on the upright paper unless one of its lines is
// wider than that; then it is on the paper turned (landscape), holding the
// fewer lines that fit it; a line wider than that puts the page on
// wide-carriage paper (14-7/8 x 11 inches, 148 columns, 66 lines), and a
// line wider still widens that page to fit it. The scale is the same on
// every page, and nothing printed is cut off.
//
// With a margin, nothing is printed within that many inches of any edge:
// the grid starts that far in and each sheet holds the columns and lines
// that fit inside the margins.
class PageComposer {
 public:
  explicit PageComposer(PaperSize paper, double margin_in = 0);
  void Feed(std::string_view bytes);
  // Ends the run: a page with anything on it since the last page ended
  // (a line end counts) is completed.
  void Finish();
  // The pages completed so far, oldest first; they are handed out once.
  std::vector<LaidOutPage> TakePages();
  // The same into `pages`, whose pages from before are taken back: their
  // lines' room is used again for the lines to come.
  void TakePages(std::vector<LaidOutPage>& pages);

  // What each kind of sheet holds, in whole columns and lines.
  int Columns(SheetKind k) const { return sheets_[static_cast<int>(k)].columns; }
  int Lines(SheetKind k) const { return sheets_[static_cast<int>(k)].lines; }
  // The lines of the sheet a page whose widest line is `width` goes on.
  int LinesFor(size_t width) const { return Lines(KindFor(width)); }

 private:
  struct Sheet {
    double width_pt, height_pt;
    int columns, lines;
  };
  // The line at the print head, made when it is not there yet.
  std::string& HeadLine();
  void Put(char byte);
  // Bytes that all print, as Put of each would.
  void PutRun(std::string_view run);
  void LineFeed();
  SheetKind KindFor(size_t width) const;
  // Completes a page from the first `count` pending lines.
  void EmitPage(size_t count);
  void RecomputeWidth();

  double margin_pt_ = 0;
  Sheet sheets_[3];
  std::vector<std::string> pending_;  // lines of the page being printed
  size_t line_ = 0;                   // the print head's line (0-based)
  size_t column_ = 0;                 // and column
  size_t widest_ = 0;                 // widest pending line, spaces at the end not counted
  SheetKind kind_ = SheetKind::kUpright;  // the sheet widest_ needs
  bool started_ = false;              // anything since the page began
  bool after_overflow_ = false;       // the page began by running out of lines
  std::vector<LaidOutPage> done_;
  // Emptied lines of pages handed back, to hold new lines without asking
  // for memory: enough for the pages a print run's 32 KB write of labels
  // makes (about 500 lines), and never more than this many (some 150 KB).
  static constexpr size_t kSpareLines = 1024;
  std::vector<std::string> spare_;
};

}  // namespace qs
