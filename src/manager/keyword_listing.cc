// The keyword listing: every keyword the labels use, each once, in byte
// order, as a page of 60 cells that scrolls by rows, and printed as pages of
// 25 lines. The keyword index is sorted by keyword, so the list is read
// straight from it, one entry at a time by position: only entries that
// repeat the keyword before them are skipped, and no list of keywords is
// built in memory, whatever the number of entries.
#include <algorithm>
#include <cstdint>
#include <string>

#include "console/glyphs.h"
#include "console/key_menu.h"
#include "console/printer_pause.h"
#include "console/printer_prompts.h"
#include "console/screen_window.h"
#include "labeldata/index_files.h"
#include "manager/screens.h"
#include "manager/search_locations.h"
#include "platform/drives.h"
#include "platform/record_file.h"
#include "platform/terminal.h"

namespace qs {
namespace {

constexpr int kKeywordWidth = 10;
// The page: ten rows of six cells, filled row by row from left to right.
constexpr int kPageRows = 10;
constexpr int kCellsPerRow = 6;
constexpr int kFirstCellRow = 4;
constexpr int kCellRowStep = 2;
constexpr int kFirstCellCol = 1;
constexpr int kCellColStep = 12;
// Rows 1-22 are the listing's; the record screen under them is kept.
constexpr int kSavedLastRow = 22;
// Printed pages: 25 lines of up to four keywords.
constexpr int kLinesPerPage = 25;
constexpr int kKeywordsPerLine = 4;

const std::string kBlankCell(kKeywordWidth, ' ');
const std::string kBlank79(79, ' ');

// The keyword index opened for random access on its own. Its entries count
// is the header's, but never more than the file holds.
class KeywordIndex {
 public:
  explicit KeywordIndex(System& sys) : sys_(sys), reader_(sys.labels.fs()) {
    reader_.Open(sys.file(), kKeywordIndex, sys.program_trap, loc::kKeywordIndexOpen,
                 loc::kKeywordIndexLength);
  }

  int32_t count() const { return reader_.count(); }

  // The keyword of entry `pos` (1..count): its first 10 characters.
  std::string Keyword(int32_t pos) {
    return reader_.Entry(pos, sys_.program_trap, loc::kKeywordIndexRead).substr(0, kKeywordWidth);
  }

 private:
  System& sys_;
  IndexReader reader_;
};

class KeywordList {
 public:
  explicit KeywordList(System& sys) : sys_(sys), con_(sys.con), cs_(sys.cs()), index_(sys) {}

  // Shows the listing from its first keyword until Return.
  void Run();

 private:
  void DrawListing(const Menu<bool>& menu);
  Menu<bool> ListingMenu();
  void DrawPage();
  void ScrollDown();
  void ScrollUp();
  void PrintList();
  // The next keyword after `position` that differs from `last` (which it
  // becomes), advancing `position`; "" when the entries run out.
  std::string NextKeyword(int32_t& position, std::string& last);

  System& sys_;
  Console& con_;
  ConsoleState& cs_;
  KeywordIndex index_;
  int32_t position_ = 1;    // the next entry to look at
  int32_t page_start_ = 1;  // the entry the page on screen began with
};

std::string KeywordList::NextKeyword(int32_t& position, std::string& last) {
  while (position < index_.count()) {
    ++position;
    std::string keyword = index_.Keyword(position);
    if (keyword != last) {
      last = keyword;
      return keyword;
    }
  }
  return std::string();
}

// The listing's keys; the value ends the listing.
Menu<bool> KeywordList::ListingMenu() {
  const auto stay = [](auto step) {
    return [step]() -> std::optional<bool> {
      step();
      return std::nullopt;
    };
  };
  Menu<bool> menu = {
      {.key = keys::kDown,
       .box = {24, 3, 3, glyph::kUpDownKeys},
       .caption = {{{24, 11, "View"}}},
       .action = stay([this] { ScrollDown(); })},
      {.key = keys::kUp, .action = stay([this] { ScrollUp(); })},
      {.key = "P", .box = {24, 20, 1, "P"}, .caption = {{{24, 26, "Print"}}}},
      {.key = keys::kReturn,
       .box = {24, 36, 6, "Return"},
       .caption = {{{23, 47, "Quit"}, {24, 47, "this"}, {25, 47, "menu"}}},
       .action = [] { return std::optional(true); }},
  };
  // Printing ends by drawing the listing (and so this menu) afresh.
  menu[2].action = stay([this, menu] {
    if (AskPrinterReady(con_)) {
      PrintList();
      Guarded(sys_.program_trap, loc::kKeywordEndJob, [&] { sys_.printer.EndJob(); });
    }
    DrawListing(menu);
  });
  return menu;
}

void KeywordList::DrawListing(const Menu<bool>& menu) {
  con_.Put(1, 16, "- - - index of keywords used in " + sys_.file().LabelFileName + " - - -",
           cs_.HighlightFg);
  for (int row = 23; row <= 25; ++row) con_.Put(row, 1, kBlank79, cs_.NormalFg);
  DrawMenu(con_, menu);
  position_ = 1;
  DrawPage();
}

void KeywordList::DrawPage() {
  position_ = std::max<int32_t>(position_, 1);
  page_start_ = position_;
  int32_t consumed = position_ - 1;
  std::string last;
  for (int r = 0; r < kPageRows; ++r) {
    for (int c = 0; c < kCellsPerRow; ++c) {
      std::string keyword = NextKeyword(consumed, last);
      con_.PutReverse(kFirstCellRow + r * kCellRowStep, kFirstCellCol + c * kCellColStep,
                      keyword.empty() ? kBlankCell : keyword, cs_.NormalFg);
    }
  }
  // Entries that only repeat the page's last keyword belong to the page:
  // the position passes them, so it lies beyond the entry count exactly
  // when no keyword follows the page.
  while (consumed < index_.count() && !last.empty() && index_.Keyword(consumed + 1) == last)
    ++consumed;
  position_ = consumed + 1;
}

// The page moves up by one row: it starts again at the seventh keyword of
// the page on screen.
void KeywordList::ScrollDown() {
  if (position_ > index_.count()) return;
  int32_t pos = page_start_;
  std::string previous = index_.Keyword(pos);
  int changes = 0;
  while (pos < index_.count() && changes < kCellsPerRow) {
    ++pos;
    std::string keyword = index_.Keyword(pos);
    if (keyword != previous) ++changes;
    previous = std::move(keyword);
  }
  position_ = pos;
  DrawPage();
}

// The page moves down by one row: it starts again at the first entry of
// the sixth keyword before the one it began with.
void KeywordList::ScrollUp() {
  if (page_start_ <= 1) return;
  int32_t pos = page_start_;
  std::string current = index_.Keyword(pos);
  int changes = 0;
  while (pos > 1) {
    std::string before = index_.Keyword(pos - 1);
    if (before != current) {
      if (changes == kCellsPerRow) break;
      ++changes;
    }
    --pos;
    current = std::move(before);
  }
  position_ = pos;
  DrawPage();
}

// Prints the heading once, then pages of 25 lines, each line followed by a
// blank line and the chance to stop with Esc, each page by a form feed.
void KeywordList::PrintList() {
  ShowPrintingStarted(con_, cs_.NormalFg);

  ErrorTrap& trap = sys_.program_trap;
  PrintLine(sys_, trap, loc::kKeywordHeading,
            "- - - index of keywords used in " + sys_.file().LabelFileName + ", as of " +
                sys_.fs.Today() + " - - -");
  cs_.BlankLineCount = 2;
  PrinterBlankLines(sys_);

  int32_t position = 0;
  std::string last;
  do {
    for (int line = 0; line < kLinesPerPage; ++line) {
      std::string text;
      for (int place = 0; place < kKeywordsPerLine; ++place) {
        std::string keyword = NextKeyword(position, last);
        if (!keyword.empty()) text += "  " + keyword;
      }
      PrintLine(sys_, trap, loc::kKeywordLine, text);
      cs_.BlankLineCount = 1;
      PrinterBlankLines(sys_);
      cs_.PausePromptRow = 24;
      cs_.EscapePressed = 0;
      PrintPause(sys_);
      if (cs_.EscapePressed == 1) return;
    }
    PrintBytes(sys_, trap, loc::kKeywordFormFeed, "\f");
    // Entries that repeat the last keyword printed start no new page.
    while (position < index_.count() && index_.Keyword(position + 1) == last) ++position;
  } while (position < index_.count());
}

void KeywordList::Run() {
  const Menu<bool> menu = ListingMenu();
  DrawListing(menu);
  WaitMenu(con_, menu);
}

void SetWindow(ConsoleState& cs, int mode, int arg) {
  cs.WindowMode = static_cast<int16_t>(mode);
  cs.WindowTop = 1;
  cs.WindowLeft = 1;
  cs.WindowBottom = kSavedLastRow;
  cs.WindowRight = kCols;
  cs.WindowArg = static_cast<int16_t>(arg);
}

}  // namespace

Next KeywordListing(System& sys) {
  Console& con = sys.con;
  ConsoleState& cs = sys.cs();
  const int16_t fg = cs.CurrentFg;
  // A copy of the rows as well: should the save buffer not hold them, the
  // record screen still comes back.
  const Screen kept = con.screen();
  SetWindow(cs, kWindowSetUp, kWindowStandardBytes);
  con.SaveScreenArea();
  SetWindow(cs, kWindowSave, kFrameNone);
  con.SaveScreenArea();
  const bool saved = cs.WindowStatus == kWindowDone;

  con.ClearScreen();
  sys.indexes.CloseIndex();
  {
    KeywordList list(sys);
    list.Run();
  }

  SetWindow(cs, kWindowRestore, 0);
  if (saved) con.SaveScreenArea();
  if (!saved || cs.WindowStatus != kWindowDone)
    for (int row = 1; row <= kSavedLastRow; ++row)
      for (int col = 1; col <= kCols; ++col) con.screen().at(row, col) = kept.at(row, col);
  cs.CurrentFg = fg;
  return Next::kRedisplay;
}

}  // namespace qs
