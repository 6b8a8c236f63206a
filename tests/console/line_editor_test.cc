// EditLine: a table of key sequences in each mode (text, cursor, beeps and
// flags out), the form-mode field moves, and what a call leaves behind.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "console_fixture.h"

namespace qs::testing {
namespace {

using KeySeq = std::vector<std::string>;

// Each character of `text` as a one-character key.
KeySeq Chars(const std::string& text) {
  KeySeq out;
  // The count-and-character constructor keeps every byte as a key of its own, including code page
  // bytes such as \x93 and control characters such as \x01.
  for (char c : text) out.emplace_back(1, c);
  return out;
}

// Joins key sequences in order. A two-byte key such as an arrow has to come in as one element,
// like {keys::kLeft}; passed through Chars it would be split into two separate keys.
KeySeq Seq(std::initializer_list<KeySeq> parts) {
  KeySeq out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// An edit area as inclusive screen rows and columns, with the four mode flags that SetInputs
// copies to the editor. The address field, rows 3 to 5 and columns 3 to 32, is thus three rows of
// 30 cells.
struct Area {
  int first_row, last_row, first_col, last_col;
  bool single, form, date, upper;
  int width() const { return last_col - first_col + 1; }
  // Tells Prepare how to draw the cells beforehand. The form flag alone does not count, so the
  // address, city and comment fields are in normal video while the sort line, with upper set, is
  // reversed.
  bool reverse() const { return single || date || upper; }
};

const Area kSortLine{2, 2, 3, 32, false, true, false, true};  // record entry
// Ten cells wide. The upper flag is off, yet the cases expect typed "ab" to become "AB": single
// mode capitalises by itself.
const Area kSingle{10, 10, 51, 60, true, false, false, false};
const Area kDate{10, 10, 15, 22, true, false, true, false};
const Area kFree{21, 23, 46, 55, false, false, false, false};
// Starts at the same cell as the sort line, row 2 and column 3, but without the form and upper
// flags. This shows that a leading space is refused there because of the position, whatever the
// mode.
const Area kFreeAtSortLine{2, 3, 3, 20, false, false, false, false};

// The record form's fields as the form-mode cases start in them.
const Area kFormSort{2, 2, 3, 32, false, true, false, true};
// The flags of these form areas describe only the field a case starts in. Once the cursor moves to
// another field, the editor has to take on that field's capitals or digits itself, which the
// landed character then shows.
const Area kFormAddress{3, 5, 3, 32, false, true, false, false};
const Area kFormCity{6, 6, 3, 16, false, true, false, false};
const Area kFormComment{9, 9, 15, 42, false, true, false, false};
const Area kFormDate{10, 10, 15, 22, false, true, true, false};
const Area kFormKeyword1{11, 11, 15, 24, false, true, false, true};
const Area kFormKeyword2{12, 12, 15, 24, false, true, false, true};
const Area kFormKeyword4{12, 12, 29, 38, false, true, false, true};

// The 26 letters and four more fill the 30 columns of the sort line exactly, so the next character
// typed is the first one too many.
const std::string kAlphabet30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";

class LineEditorTest : public ConsoleTest {
 protected:
  // Draws the area's rows (reverse video where the editor writes reverse)
  // and sets the editor's inputs for a start at (first_row + row_off,
  // first_col + col_off).
  void Prepare(const Area& a, const std::vector<std::string>& rows, int row_off,
               int col_off) {
    // Rows not given are drawn blank, and resize pads a short row or cuts a long one to the area's
    // width. The whole area therefore has known contents, even over the fill pattern.
    for (int i = 0; i <= a.last_row - a.first_row; ++i) {
      std::string text = i < static_cast<int>(rows.size()) ? rows[i] : "";
      text.resize(a.width(), ' ');
      if (a.reverse())
        con_.PutReverse(a.first_row + i, a.first_col, text, st_.NormalFg);
      else
        con_.Put(a.first_row + i, a.first_col, text, st_.NormalFg);
    }
    SetInputs(a, a.first_row + row_off, a.first_col + col_off);
  }

  // Needed before each Run, because a finished call clears the four mode flags. Row and column are
  // screen positions here, not offsets. EscapePressed is cleared as the editor does not do it, so
  // a 1 afterwards comes from an Esc key unless the test sets it in between.
  void SetInputs(const Area& a, int row, int col) {
    st_.EditFirstRow = static_cast<int16_t>(a.first_row);
    st_.EditLastRow = static_cast<int16_t>(a.last_row);
    st_.EditFirstCol = static_cast<int16_t>(a.first_col);
    st_.EditLastCol = static_cast<int16_t>(a.last_col);
    st_.EditSingle = a.single;
    st_.EditForm = a.form;
    st_.EditDate = a.date;
    st_.EditUpper = a.upper;
    st_.EditRow = static_cast<int16_t>(row);
    st_.EditCol = static_cast<int16_t>(col);
    st_.EscapePressed = 0;
  }

  // The whole script is queued before the call, since EditLine returns only at a finishing key.
  // Keys that contain none run out while the editor waits, and ScriptExhausted is thrown. In a
  // free area or the form Return only moves the cursor, so those scripts have to end with Esc.
  void Run(const KeySeq& keys) {
    for (const auto& k : keys) term_.Key(k);
    con_.EditLine();
  }

  // What every finished call leaves behind.
  void ExpectFinished() {
    EXPECT_EQ(st_.EditSingle, 0);
    EXPECT_EQ(st_.EditForm, 0);
    EXPECT_EQ(st_.EditDate, 0);
    EXPECT_EQ(st_.EditUpper, 0);
    EXPECT_EQ(st_.ReverseOnce, 0);
    EXPECT_EQ(st_.CurrentFg, st_.NormalFg);
    // The hidden cursor is parked at row 1, column 1; the place where editing ended is kept in
    // EditRow and EditCol instead.
    EXPECT_EQ(con_.screen().cursor, (Cursor{1, 1, false, CursorShape::Underline}));
  }
};

// One scripted call and its full outcome. Start and end positions are offsets from the area's
// first cell, so the same numbers mean the same place in an area anywhere on the screen.
struct EditCase {
  const char* name;
  Area area;
  std::vector<std::string> before;  // rows of the area
  int row_off, col_off;             // start position in the area
  KeySeq keys;                      // ending with the key that finishes
  std::vector<std::string> after;   // rows of the area, padded with spaces
  int end_row_off, end_col_off;
  int beeps;
  // 1 when no character was typed, even if the text changed: Del and Backspace alter cells and
  // still leave it at 1, while a single accepted character makes it 0.
  int untouched;
  int escape;
};

class EditCases : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditCases, KeysGiveTextCursorBeepsAndFlags) {
  const EditCase& c = GetParam();
  FillPattern();
  Prepare(c.area, c.before, c.row_off, c.col_off);
  // Taken after Prepare, so the area's initial drawing is not counted as a change; whatever
  // differs outside the area later was written by the editor.
  const Screen before = con_.screen();
  Run(c.keys);

  for (int i = 0; i <= c.area.last_row - c.area.first_row; ++i) {
    // The expected rows are padded in the same way as the initial ones, so an empty list means
    // that the whole area is blank.
    std::string want = i < static_cast<int>(c.after.size()) ? c.after[i] : "";
    want.resize(c.area.width(), ' ');
    EXPECT_EQ(con_.screen().Text(c.area.first_row + i, c.area.first_col, c.area.width()),
              want)
        << "area row " << i;
  }
  EXPECT_EQ(st_.EditRow, c.area.first_row + c.end_row_off);
  EXPECT_EQ(st_.EditCol, c.area.first_col + c.end_col_off);
  EXPECT_EQ(term_.beeps(), c.beeps);
  EXPECT_EQ(st_.EditUntouched, c.untouched);
  EXPECT_EQ(st_.EscapePressed, c.escape);
  EXPECT_EQ(term_.pending(), 0u) << "the finishing key must be the last one";
  ExpectFinished();

  // Nothing outside the area is touched.
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      // Both bounds are inclusive, like the area's own. Comparing whole cells also catches a
      // change of colour outside the area, not just of text.
      const bool inside = row >= c.area.first_row && row <= c.area.last_row &&
                          col >= c.area.first_col && col <= c.area.last_col;
      if (!inside) {
        ASSERT_EQ(con_.screen().at(row, col), before.at(row, col)) << row << "," << col;
      }
    }
}

const std::string kEsc = keys::kEsc;
const std::string kRet = keys::kReturn;
const std::string kBs = keys::kBackspace;

// The cursor stays on the last cell once it is filled: the 30th letter leaves offset 29, and each
// further one overwrites that cell and beeps. An arrow key in between lets one more character in
// silently. In OnlyEditingKeysLeaveUntouched, Right and Left return to offset 0, Ins changes
// nothing, Del makes ABCDE into BCDE, and Backspace in the first column deletes under the cursor,
// giving CDE. In a date the dashes are skipped both ways, so "? 1" typed over 87-01-25 gives "?
// -11-25" and ends at offset 4.
INSTANTIATE_TEST_SUITE_P(
    Modes, EditCases,
    ::testing::Values(
        // The sort line as record entry edits it.
        EditCase{"ThirtyCharsFillSortLineWithoutBeep", kSortLine, {}, 0, 0,
                 Seq({Chars(kAlphabet30), {kEsc}}), {kAlphabet30}, 0, 29, 0, 0, 1},
        EditCase{"ThirtyFirstCharOverwritesLastWithBeep", kSortLine, {}, 0, 0,
                 Seq({Chars(kAlphabet30), Chars("z"), {kEsc}}),
                 {kAlphabet30.substr(0, 29) + "Z"}, 0, 29, 1, 0, 1},
        EditCase{"EveryFurtherCharBeeps", kSortLine, {}, 0, 0,
                 Seq({Chars(kAlphabet30), Chars("yz"), {kEsc}}),
                 {kAlphabet30.substr(0, 29) + "Z"}, 0, 29, 2, 0, 1},
        EditCase{"SortLineRefusesLeadingSpace", kSortLine, {}, 0, 0,
                 Seq({Chars(" ab"), {kEsc}}), {"AB"}, 0, 2, 0, 0, 1},
        EditCase{"SortLineTakesLaterSpace", kSortLine, {}, 0, 0,
                 Seq({Chars("a b"), {kEsc}}), {"A B"}, 0, 3, 0, 0, 1},
        EditCase{"SpaceAtSortLineStartIgnoredInFreeArea", kFreeAtSortLine, {}, 0, 0,
                 Seq({Chars(" a"), {kEsc}}), {"a"}, 0, 1, 0, 0, 1},
        // Côté, Renée: é has a capital in code page 437, ô has none.
        EditCase{"UpperCaseTakesTheCodePageCapitals", kSortLine, {}, 0, 0,
                 Seq({Chars("C\x93t\x82, Ren\x82" "e"), {kEsc}}),
                 {"C\x93T\x90, REN\x90" "E"}, 0, 11, 0, 0, 1},
        EditCase{"PlainAreaKeepsLowerCaseAccents", kFreeAtSortLine, {}, 0, 0,
                 Seq({Chars("C\x93t\x82"), {kEsc}}), {"C\x93t\x82"}, 0, 4, 0, 0, 1},

        // A single field.
        EditCase{"ReturnFinishesSingleField", kSingle, {}, 0, 0,
                 Seq({Chars("ab"), {kRet}}), {"AB"}, 0, 2, 0, 0, 0},
        EditCase{"QuoteControlAnd255NeverTyped", kSingle, {}, 0, 0,
                 Seq({Chars("a\"\x01\xff" "b"), {kRet}}), {"AB"}, 0, 2, 0, 0, 0},
        EditCase{"OnlyEditingKeysLeaveUntouched", kSingle, {"ABCDE"}, 0, 0,
                 {keys::kRight, keys::kLeft, keys::kIns, keys::kDel, kBs, kRet}, {"CDE"}, 0,
                 0, 0, 1, 0},
        EditCase{"BackspaceAtFirstColumnDeletesUnderCursor", kSingle, {"ABCDE"}, 0, 0,
                 {kBs, kRet}, {"BCDE"}, 0, 0, 0, 1, 0},
        EditCase{"BackspaceDeletesLeftOfCursor", kSingle, {"ABCDE"}, 0, 2, {kBs, kRet},
                 {"ACDE"}, 0, 1, 0, 1, 0},
        EditCase{"BackspaceAtLastColumn", kSingle, {"ABCDEFGHIJ"}, 0, 9, {kBs, kRet},
                 {"ABCDEFGHJ"}, 0, 8, 0, 1, 0},
        EditCase{"DelPullsRestLeftCursorStays", kSingle, {"ABCDE"}, 0, 1,
                 {keys::kDel, kRet}, {"ACDE"}, 0, 1, 0, 1, 0},
        EditCase{"DelAtLastColumnBlanksIt", kSingle, {"ABCDEFGHIJ"}, 0, 9,
                 {keys::kDel, kRet}, {"ABCDEFGHI"}, 0, 9, 0, 1, 0},
        EditCase{"InsertShiftsRestRight", kSingle, {"ABCDE"}, 0, 1,
                 Seq({{keys::kIns}, Chars("xy"), {kRet}}), {"AXYBCDE"}, 0, 3, 0, 0, 0},
        EditCase{"InsertLosesLastCell", kSingle, {"ABCDEFGHIJ"}, 0, 0,
                 Seq({{keys::kIns}, Chars("x"), {kRet}}), {"XABCDEFGHI"}, 0, 1, 0, 0, 0},
        EditCase{"InsertEndsAtArrow", kSingle, {"ABCDE"}, 0, 1,
                 Seq({{keys::kIns}, Chars("x"), {keys::kLeft}, Chars("z"), {kRet}}),
                 {"AZBCDE"}, 0, 2, 0, 0, 0},
        EditCase{"InsTwiceIsOverwrite", kSingle, {"ABCDE"}, 0, 0,
                 Seq({{keys::kIns, keys::kIns}, Chars("x"), {kRet}}), {"XBCDE"}, 0, 1, 0, 0,
                 0},
        EditCase{"InsertAtLastColumnOverwrites", kSingle, {"ABCDEFGHIJ"}, 0, 9,
                 Seq({{keys::kIns}, Chars("x"), {kRet}}), {"ABCDEFGHIX"}, 0, 9, 0, 0, 0},
        EditCase{"KeyAfterLastPositionClearsBeep", kSingle, {}, 0, 0,
                 Seq({Chars("abcdefghij"), {keys::kRight}, Chars("z"), {kRet}}),
                 {"ABCDEFGHIZ"}, 0, 9, 0, 0, 0},
        EditCase{"LastPositionTypedThenBeeps", kSingle, {}, 0, 0,
                 Seq({Chars("abcdefghij"), {keys::kRight}, Chars("yz"), {kRet}}),
                 {"ABCDEFGHIZ"}, 0, 9, 1, 0, 0},
        EditCase{"UpAndDownIgnoredInSingleField", kSingle, {}, 0, 0,
                 Seq({{keys::kUp, keys::kDown}, Chars("a"), {kRet}}), {"A"}, 0, 1, 0, 0, 0},
        EditCase{"ArrowsStayInsideSingleField", kSingle, {}, 0, 0,
                 {keys::kLeft, keys::kRight, keys::kRight, kRet}, {}, 0, 2, 0, 1, 0},
        EditCase{"RightStopsAtLastColumn", kSingle, {}, 0, 8,
                 {keys::kRight, keys::kRight, keys::kRight, kRet}, {}, 0, 9, 0, 1, 0},
        EditCase{"StartPastLastColumnIsClamped", kSingle, {}, 0, 15,
                 Seq({Chars("a"), {kRet}}), {"         A"}, 0, 9, 0, 0, 0},
        EditCase{"EscFinishesSingleField", kSingle, {}, 0, 0, Seq({Chars("a"), {kEsc}}),
                 {"A"}, 0, 1, 0, 0, 1},

        // A date field: dashes at the third and sixth columns.
        EditCase{"SixDigitsStepOverDashes", kDate, {"  -  -  "}, 0, 0,
                 Seq({Chars("870125"), {kRet}}), {"87-01-25"}, 0, 7, 0, 0, 0},
        EditCase{"LeftStepsBackOverDash", kDate, {"  -  -  "}, 0, 0,
                 Seq({Chars("87"), {keys::kLeft}, {kRet}}), {"87-  -  "}, 0, 1, 0, 0, 0},
        EditCase{"RightStepsOverDash", kDate, {"87-01-25"}, 0, 0,
                 {keys::kRight, keys::kRight, keys::kRight, keys::kRight, kRet},
                 {"87-01-25"}, 0, 6, 0, 1, 0},
        EditCase{"LettersMinusAndDelDoNothing", kDate, {"87-01-25"}, 0, 0,
                 Seq({Chars("a-"), {keys::kDel}, {kRet}}), {"87-01-25"}, 0, 0, 0, 1, 0},
        EditCase{"InsAndBackspaceActAsLeft", kDate, {"87-01-25"}, 0, 6,
                 {keys::kIns, kBs, keys::kIns, kRet}, {"87-01-25"}, 0, 1, 0, 1, 0},
        EditCase{"QuestionMarkAndSpaceTyped", kDate, {"87-01-25"}, 0, 0,
                 Seq({Chars("? 1"), {kRet}}), {"? -11-25"}, 0, 4, 0, 0, 0},

        // A free area of three rows.
        EditCase{"ReturnOnLastRowGoesToFirstRow", kFree, {}, 2, 4,
                 Seq({{kRet}, Chars("x"), {kEsc}}), {"x"}, 0, 1, 0, 0, 1},
        EditCase{"ReturnGoesToNextRowStart", kFree, {}, 0, 5,
                 Seq({{kRet}, Chars("x"), {kEsc}}), {"", "x"}, 1, 1, 0, 0, 1},
        EditCase{"UpAndDownNeverLeaveArea", kFree, {}, 0, 0,
                 Seq({{keys::kUp}, Chars("a"), {keys::kDown, keys::kDown, keys::kDown},
                      Chars("b"), {kEsc}}),
                 {"a", "", " b"}, 2, 2, 0, 0, 1},
        EditCase{"FreeAreaKeepsLowerCase", kFree, {}, 0, 0, Seq({Chars("aB"), {kEsc}}),
                 {"aB"}, 0, 2, 0, 0, 1},
        EditCase{"ReturnDoesNotFinishFreeArea", kFree, {}, 0, 0,
                 Seq({{kRet, kRet, kRet, kRet}, Chars("q"), {kEsc}}), {"", "q"}, 1, 1, 0, 0,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Form mode: after the moves, a typed character shows where the cursor
// went and whether the new field capitalises or takes only digits.
struct MoveCase {
  const char* name;
  Area start;
  // Screen positions, unlike the offsets in EditCase, because a move may leave the starting field.
  int row, col;  // start position
  KeySeq moves;
  // Typing "a" tells fields apart: it lands as 'a' in a plain field and as 'A' in a capitalising
  // one. For the date "a7" is typed; the letter is refused without moving the cursor, so 7 lands
  // in the first cell.
  std::string typed;
  int landed_row, landed_col;
  char landed;
};

class FormMoves : public LineEditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FormMoves, CursorReachesFieldWithItsModifier) {
  const MoveCase& c = GetParam();
  // Blanks the form's rows 2 to 12 across columns 1 to 44, which cover the starting areas and
  // landing cells of the cases, so a character found there was typed.
  for (int row = 2; row <= 12; ++row) con_.Put(row, 1, std::string(44, ' '), st_.NormalFg);
  // Puts the dashes at columns 17 and 20. Typing "870" from column 15 fills 15 and 16, steps over
  // 17 and puts the 0 at 18.
  con_.Put(10, 15, "  -  -  ", st_.NormalFg);
  SetInputs(c.start, c.row, c.col);
  // Esc has to finish the call, because in the form Return is itself one of the moves.
  Run(Seq({c.moves, Chars(c.typed), {kEsc}}));
  EXPECT_EQ(static_cast<char>(con_.screen().at(c.landed_row, c.landed_col).ch), c.landed)
      << con_.screen().Dump();
  EXPECT_EQ(st_.EscapePressed, 1);
  ExpectFinished();
}

// The fields form a ring: Left or Up from the sort line goes to row 12, column 29, and Right at
// the end of that last field returns to row 2, column 3. Moving back enters a field at the start
// of its row, not its end, so Left from the city lands at row 5, column 3. Up and Down keep the
// column only inside the address field: Down from row 3, column 10 reaches row 4, column 10, but
// from row 5 it goes to the city's first column.
INSTANTIATE_TEST_SUITE_P(
    Fields, FormMoves,
    ::testing::Values(
        MoveCase{"SortDownToAddressLine1", kFormSort, 2, 10, {keys::kDown}, "a", 3, 3, 'a'},
        MoveCase{"SortReturnToAddressLine1", kFormSort, 2, 10, {kRet}, "a", 3, 3, 'a'},
        MoveCase{"SortRightAtEndToAddressLine1", kFormSort, 2, 32, {keys::kRight}, "a", 3, 3,
                 'a'},
        MoveCase{"AddressDownKeepsColumn", kFormAddress, 3, 10, {keys::kDown}, "a", 4, 10,
                 'a'},
        MoveCase{"AddressRightAtEndOfRow3", kFormAddress, 3, 32, {keys::kRight}, "a", 4, 3,
                 'a'},
        MoveCase{"AddressRightAtEndOfRow5ToCity", kFormAddress, 5, 32, {keys::kRight}, "a",
                 6, 3, 'a'},
        MoveCase{"AddressReturnOnRow4ToRow5", kFormAddress, 4, 10, {kRet}, "a", 5, 3, 'a'},
        MoveCase{"AddressDownFromRow5ToCity", kFormAddress, 5, 10, {keys::kDown}, "a", 6, 3,
                 'a'},
        MoveCase{"AddressUpInsideField", kFormAddress, 4, 10, {keys::kUp}, "a", 3, 10, 'a'},
        MoveCase{"CityLeftToAddressLine3", kFormCity, 6, 3, {keys::kLeft}, "a", 5, 3, 'a'},
        MoveCase{"CityUpToAddressLine3", kFormCity, 6, 9, {keys::kUp}, "a", 5, 3, 'a'},
        MoveCase{"AddressLine3LeftToLine2", kFormAddress, 5, 3, {keys::kLeft}, "a", 4, 3,
                 'a'},
        MoveCase{"AddressLine2LeftToLine1", kFormAddress, 4, 3, {keys::kLeft}, "a", 3, 3,
                 'a'},
        MoveCase{"AddressLine1LeftToSortLine", kFormAddress, 3, 3, {keys::kLeft}, "a", 2, 3,
                 'A'},
        MoveCase{"CityForwardToState", kFormCity, 6, 16, {keys::kRight}, "a", 6, 18, 'A'},
        MoveCase{"SortLineLeftToKeyword4", kFormSort, 2, 3, {keys::kLeft}, "a", 12, 29, 'A'},
        MoveCase{"SortLineUpToKeyword4", kFormSort, 2, 9, {keys::kUp}, "a", 12, 29, 'A'},
        MoveCase{"Keyword4RightAtEndToSortLine", kFormKeyword4, 12, 38, {keys::kRight}, "a",
                 2, 3, 'A'},
        MoveCase{"Keyword2ReturnToKeyword3", kFormKeyword2, 12, 20, {kRet}, "a", 11, 29,
                 'A'},
        MoveCase{"Keyword1UpToDate", kFormKeyword1, 11, 15, {keys::kUp}, "1", 10, 15, '1'},
        MoveCase{"CommentReturnToDateRefusingLetters", kFormComment, 9, 20, {kRet}, "a7", 10,
                 15, '7'},
        MoveCase{"CommentKeepsLowerCase", kFormComment, 9, 15, {}, "a", 9, 15, 'a'},
        MoveCase{"DateInFormStepsOverDash", kFormDate, 10, 15, {}, "870", 10, 18, '0'},
        MoveCase{"DateBackspaceAtStartToComment", kFormDate, 10, 15, {kBs}, "a", 9, 15,
                 'a'},
        MoveCase{"DateLastColumnForwardToKeyword1", kFormDate, 10, 22, {keys::kRight}, "a",
                 11, 15, 'A'}),
    [](const auto& info) { return std::string(info.param.name); });

// Types a digit at each stop and presses Return, so a skipped or repeated stop shows up as a wrong
// digit. The order is not simply top to bottom: after row 12, column 15 it goes up to row 11,
// column 29, and only then to row 12, column 29.
TEST_F(LineEditorTest, ReturnWalksEveryFieldAndBackToSortLine) {
  // The first cell of each stop in forward order; the address field has
  // three rows.
  const int stops[][2] = {{2, 3},  {3, 3},   {4, 3},   {5, 3},   {6, 3},
                          {6, 18}, {6, 23},  {8, 15},  {9, 15},  {10, 15},
                          {11, 15}, {12, 15}, {11, 29}, {12, 29}};
  for (int row = 2; row <= 12; ++row) con_.Put(row, 1, std::string(44, ' '), st_.NormalFg);
  SetInputs(kFormSort, 2, 3);
  KeySeq keys;
  // The digits start again after ten stops: the date, at index 9, gets '9' and the next stop '0'.
  for (size_t i = 0; i < std::size(stops); ++i) {
    keys.push_back(std::string(1, static_cast<char>('0' + i % 10)));  // a date takes digits
    keys.push_back(kRet);
  }
  // By now the fourteenth Return has wrapped round to the sort line. Esc ends the call there
  // without moving, which is why the final position is row 2, column 3.
  keys.push_back(kEsc);
  Run(keys);
  for (size_t i = 0; i < std::size(stops); ++i) {
    EXPECT_EQ(con_.screen().at(stops[i][0], stops[i][1]).ch, '0' + i % 10) << "stop " << i;
  }
  EXPECT_EQ(st_.EditRow, 2);
  EXPECT_EQ(st_.EditCol, 3);
}

// Keys pressed from offset 2 of the single field, with the cursor offset and shape expected while
// the editor waits for more.
struct CursorCase {
  const char* name;
  KeySeq keys;  // the editor then waits for the next key
  int col_off;
  CursorShape shape;
};

class CursorWhileWaiting : public LineEditorTest,
                           public ::testing::WithParamInterface<CursorCase> {};

// A finished call hides the cursor, so its shape can only be seen in the middle of one. The script
// has no finishing key on purpose: the editor asks for another key, the terminal throws, and the
// last screen presented is the one a user would be looking at.
TEST_P(CursorWhileWaiting, ShownAtEditPositionBlockOnlyInInsertMode) {
  const CursorCase& c = GetParam();
  Prepare(kSingle, {"ABCDE"}, 0, 2);
  for (const auto& k : c.keys) term_.Key(k);
  EXPECT_THROW(con_.EditLine(), ScriptExhausted);
  EXPECT_EQ(term_.last_presented().cursor,
            (Cursor{kSingle.first_row, kSingle.first_col + c.col_off, true, c.shape}));
}

// Typing keeps insert mode and moves the cursor: Ins, x, y from offset 2 gives a block at offset
// 4. An arrow ends the mode: Ins, x, Left comes back to offset 2 with an underline. A second Ins
// also ends it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CursorWhileWaiting,
    ::testing::Values(CursorCase{"AtStart", {}, 2, CursorShape::Underline},
                      CursorCase{"AfterIns", {keys::kIns}, 2, CursorShape::Block},
                      CursorCase{"WhileTypingInInsert", {keys::kIns, "x", "y"}, 4,
                                 CursorShape::Block},
                      CursorCase{"AfterArrowInInsert", {keys::kIns, "x", keys::kLeft}, 2,
                                 CursorShape::Underline},
                      CursorCase{"AfterSecondIns", {keys::kIns, keys::kIns}, 2,
                                 CursorShape::Underline}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEditorTest, TypedCellsAreReverseInFieldsAndNormalInFreeArea) {
  // A colour other than the normal one, to show that the editor writes with NormalFg and does not
  // take over the caller's current colour.
  st_.CurrentFg = 3;
  Prepare(kSingle, {}, 0, 0);
  Run(Seq({Chars("a"), {kRet}}));
  // Normal colour 14 on blue, exchanged: blue 1 in front and 7, the highest background, behind,
  // which makes 113.
  EXPECT_EQ(con_.screen().at(kSingle.first_row, kSingle.first_col).attr, 1 + 16 * 7);

  Prepare(kFree, {}, 0, 0);
  Run(Seq({Chars("a"), {kEsc}}));
  // The free area is written in normal video, 14 on blue, which makes 30.
  EXPECT_EQ(con_.screen().at(kFree.first_row, kFree.first_col).attr, 14 + 16 * 1);
  EXPECT_EQ(st_.CurrentFg, st_.NormalFg);
}

// Del at offset 2 removes the C and pulls D and E left. The cells before the cursor have to keep
// their colour as well as their text.
TEST_F(LineEditorTest, DelRewritesOnlyFromTheCursorOn) {
  Prepare(kSingle, {"ABCDE"}, 0, 2);
  // Recolours A and B without changing them. If the editor rewrote the whole row, these two cells
  // would lose the highlight, and comparing the text alone would not reveal it.
  con_.Put(kSingle.first_row, kSingle.first_col, "AB", st_.HighlightFg);
  const Cell first = con_.screen().at(kSingle.first_row, kSingle.first_col);
  const Cell second = con_.screen().at(kSingle.first_row, kSingle.first_col + 1);
  Run({keys::kDel, kRet});
  EXPECT_EQ(con_.screen().at(kSingle.first_row, kSingle.first_col), first);
  EXPECT_EQ(con_.screen().at(kSingle.first_row, kSingle.first_col + 1), second);
  EXPECT_EQ(con_.screen().Text(kSingle.first_row, kSingle.first_col, 5), "ABDE ");
}

// Esc sets EscapePressed to 1, but Return does not clear it. A caller that wants to know how
// editing ended has to clear it before the call.
TEST_F(LineEditorTest, EscapePressedKeepsCallersValueOnReturn) {
  Prepare(kSingle, {}, 0, 0);
  // Set after Prepare, which clears it through SetInputs.
  st_.EscapePressed = 1;
  Run({kRet});
  EXPECT_EQ(st_.EscapePressed, 1);
}

// Keys waiting before the call must not reach the field. If they were read, q would appear as "Q"
// and the Return would finish the field before the a was typed.
TEST_F(LineEditorTest, KeysTypedAheadAreThrownAway) {
  Prepare(kSingle, {}, 0, 0);
  term_.TypeAhead("q");
  term_.TypeAhead(keys::kReturn);
  Run(Seq({Chars("a"), {kRet}}));
  EXPECT_EQ(con_.screen().Text(kSingle.first_row, kSingle.first_col, 2), "A ");
}

}  // namespace
}  // namespace qs::testing
