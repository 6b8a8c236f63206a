// The search group: S asks for up to six items on the search screen beside
// the record form and shows the first label of the group, C shows the next
// one. The items, their partial flags and the positions reached stay in the
// search group of the shared state, where the printing program and
// transport replay the same group through SeekIndex.
#include <array>
#include <string>
#include <string_view>

#include "console/record_form.h"
#include "console/search_replay.h"
#include "labeldata/index_files.h"
#include "manager/screens.h"

namespace qs {
namespace {

constexpr char kComb = static_cast<char>(kCombCell);

const std::string kBlank20(20, ' ');
const std::string kBlank60(60, ' ');
const std::string kBlank79(79, ' ');

// One field of the search screen. The fields stand in the order of the
// search items: sort line, ST, ZIP, telephone, action date, keyword.
struct SearchField {
  int caption_row;
  int caption_col;
  const char* caption;
  int row;
  int col;
  int width;
  bool comb;  // empty positions show comb cells
  bool date;  // YY-MM-DD: the editor steps over the dashes
};

constexpr std::array<SearchField, kIndexCount> kSearchFields = {{
    {10, 46, "sort", 10, 51, SearchItemWidth(0), false, false},
    {11, 46, "st", 11, 51, SearchItemWidth(1), false, false},
    {11, 66, "zip", 11, 71, SearchItemWidth(2), true, false},
    {12, 46, "telephone", 12, 56, SearchItemWidth(3), true, false},
    {13, 46, "action date", 13, 58, SearchItemWidth(4), true, true},
    {14, 46, "keyword", 14, 54, SearchItemWidth(5), false, false},
}};
// The area right of the record form that the search screen takes.
constexpr int kScreenFirstRow = 9;
constexpr int kScreenLastRow = 14;
constexpr int kScreenCol = 46;
constexpr int kScreenWidth = 35;

// The field's empty look: comb cells (with the date's dashes) or blanks.
std::string EmptyField(const SearchField& f) {
  if (f.date) return {kComb, kComb, '-', kComb, kComb, '-', kComb, kComb};
  return std::string(static_cast<size_t>(f.width), f.comb ? kComb : ' ');
}

void DrawSearchScreen(System& sys) {
  Console& con = sys.con;
  const ConsoleState& cs = sys.cs();
  for (int row = kScreenFirstRow; row <= kScreenLastRow; ++row)
    con.Put(row, kScreenCol, std::string(kScreenWidth, ' '), cs.NormalFg);
  con.Put(9, 46, "search choices:", cs.KeyLineFg);
  for (const SearchField& f : kSearchFields) {
    con.Put(f.caption_row, f.caption_col, f.caption, cs.KeyLineFg);
    if (f.date) {
      DrawEmptyDate(con, f.row, f.col, cs.KeyLineFg);
    } else {
      con.PutReverse(f.row, f.col, EmptyField(f), cs.KeyLineFg);
    }
  }
  for (int row = 23; row <= 25; ++row) con.Put(row, 1, kBlank79, cs.NormalFg);
  con.KeyBox(24, 1, 3, "Esc");
  con.Put(23, 9, "After entering one or all sort/list items", cs.KeyLineFg);
  con.Put(25, 9, "(end partial item with ? for wild card search)", cs.KeyLineFg);
}

// Runs the line editor on one field; true when it was left with Esc.
bool EditField(System& sys, const SearchField& f) {
  ConsoleState& cs = sys.cs();
  cs.EditRow = static_cast<int16_t>(f.row);
  cs.EditCol = static_cast<int16_t>(f.col);
  cs.EditFirstRow = cs.EditLastRow = static_cast<int16_t>(f.row);
  cs.EditFirstCol = static_cast<int16_t>(f.col);
  cs.EditLastCol = static_cast<int16_t>(f.col + f.width - 1);
  cs.EditSingle = 1;
  cs.EditUpper = f.date ? 0 : 1;
  cs.EditDate = f.date ? 1 : 0;
  cs.EscapePressed = 0;
  sys.con.EditLine();
  return cs.EscapePressed != 0;
}

// Comb cells are a look, not text: they become spaces before the field is
// read back and come back over every space afterwards.
void CombCellsToSpaces(System& sys, const SearchField& f) {
  Screen& screen = sys.con.screen();
  for (int col = f.col; col < f.col + f.width; ++col)
    if (screen.at(f.row, col).ch == kCombCell) screen.at(f.row, col).ch = ' ';
}

void SpacesToCombCells(System& sys, const SearchField& f) {
  const std::string text = sys.con.Read(f.row, f.col, f.width);
  for (int i = 0; i < f.width; ++i)
    if (text[static_cast<size_t>(i)] == ' ')
      sys.con.PutReverse(f.row, f.col + i, std::string(1, kComb), sys.cs().KeyLineFg);
}

// Takes search item `i` from its field: the full width, so an item typed
// without `?` must equal the whole label field, trailing spaces included;
// with `?` the text before the first `?` is a partial item.
void TakeItem(System& sys, int i) {
  const SearchField& f = kSearchFields[static_cast<size_t>(i)];
  SearchGroup& g = sys.browse().group;
  if (f.comb) CombCellsToSpaces(sys, f);
  std::string item = sys.con.Read(f.row, f.col, f.width);
  g.PartialFlags[static_cast<size_t>(i)] = 0;
  const size_t mark = item.find('?');
  if (mark != std::string::npos) {
    item.resize(mark);
    g.PartialFlags[static_cast<size_t>(i)] = 1;
  }
  const bool empty =
      f.date ? item == kEmptyActionDate : item.find_first_not_of(' ') == std::string::npos;
  if (empty) item.clear();
  g.SearchItems[static_cast<size_t>(i)] = item;
  if (f.comb) SpacesToCombCells(sys, f);
}

// Rounds of Return through the six fields until one is left with Esc; the
// fields after it in that round are not edited, but every item is taken
// from the screen again each round.
void AskForItems(System& sys) {
  for (;;) {
    bool escape = false;
    for (int i = 0; i < static_cast<int>(kSearchFields.size()); ++i) {
      if (!escape) escape = EditField(sys, kSearchFields[static_cast<size_t>(i)]);
      TakeItem(sys, i);
    }
    if (escape) return;
  }
}

// In the keyword order a label is met once for each matching keyword: the
// keyword of the entry found tells which meeting this is.
void ShowKeyword(System& sys) {
  Console& con = sys.con;
  const ConsoleState& cs = sys.cs();
  const std::string entry = sys.indexes.ReadEntry(sys.browse().IndexPosition);
  con.PutReverse(17, 35, entry.substr(0, 10), cs.HighlightFg);
  con.Put(18, 1, kBlank60, cs.NormalFg);
  con.Put(19, 1, kBlank60, cs.NormalFg);
  con.Put(18, 1, ">>> labels will show once for each keyword", cs.HighlightFg);
  con.Put(19, 4, " they contain that matches the search group! ", cs.HighlightFg);
  con.Put(19, 49, "<<<", cs.HighlightFg);
}

void ShowMember(System& sys) {
  BrowseState& b = sys.browse();
  ShowRecord(sys);
  b.RecordShown = 1;
  if (b.SortOrder == kKeywordOrder) ShowKeyword(sys);
}

}  // namespace

Next Search(System& sys) {
  Console& con = sys.con;
  const ConsoleState& cs = sys.cs();
  BrowseState& b = sys.browse();
  ClearSearchGroup(sys);
  b.IndexPosition = 0;
  for (int row = 15; row <= 17; ++row) con.Put(row, 61, kBlank20, cs.NormalFg);
  for (int row = 17; row <= 19; ++row) con.Put(row, 1, kBlank60, cs.NormalFg);
  DrawSearchScreen(sys);
  AskForItems(sys);

  if (!FirstGroupHit(sys)) {
    con.Put(16, 61, "not found !", cs.HighlightFg);
    return Next::kRedisplay;
  }
  ShowMember(sys);
  return Next::kRedisplay;
}

Next ContinueSearch(System& sys) {
  Console& con = sys.con;
  const ConsoleState& cs = sys.cs();
  if (!NextGroupHit(sys)) {
    for (int row = 15; row <= 17; ++row) con.Put(row, 61, kBlank20, cs.NormalFg);
    con.Put(16, 61, "end of group !", cs.HighlightFg);
    return Next::kRedisplay;
  }
  ShowMember(sys);
  return Next::kRedisplay;
}

}  // namespace qs
