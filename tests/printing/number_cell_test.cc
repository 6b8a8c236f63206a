// The number cells of the Lines screen and the custom form: reading a
// cell's two characters as a number and which entries are accepted, both
// on their own and typed into item 1's cell of the Lines screen.
#include <gtest/gtest.h>

#include "platform/terminal.h"
#include "printing/number_cell.h"
#include "printing/print_fixture.h"

namespace qs::testing {
namespace {

struct CellCase {
  const char* text;  // the cell's two characters
  int value;
  bool accepted;
};

const CellCase kCellCases[] = {
    {"  ", 0, true},  {"5 ", 5, true},   {" 5", 5, true},  {"12", 12, true},
    {"99", 99, true}, {"+5", 5, true},   {"-1", -1, false}, {"-9", -9, false},
    {"-0", 0, true},  {"- ", 0, true},   {"-.", 0, true},   {".5", 0, true},
    {".6", 1, true},  {"9.", 9, true},   {"1-", 1, true},   {"AB", 0, true},
    {"3X", 3, true},  {"X3", 0, true},   {"1E", 1, true},
};

TEST(NumberCell, ReadsSignDigitsAndFractionThenRounds) {
  for (const CellCase& c : kCellCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadCellNumber(c.text), c.value);
    EXPECT_EQ(CellAccepts(c.text), c.accepted);
  }
  EXPECT_EQ(ReadCellNumber("-.5"), 0) << "a half goes to the even neighbour";
  EXPECT_EQ(ReadCellNumber("1.5"), 2);
  EXPECT_EQ(ReadCellNumber("2.5"), 2);
}

TEST(NumberCell, DisplayKeepsToTheCell) {
  EXPECT_EQ(CellDigits(7, false), "7");
  EXPECT_EQ(CellDigits(0, false), "  ");
  EXPECT_EQ(CellDigits(0, true), "0");
  EXPECT_EQ(CellDigits(-3, true), "  ");
  EXPECT_EQ(CellDigits(42, true), "42");
  EXPECT_EQ(CellDigits(12345, true), "12") << "never wider than its two cells";
}

class NumberCellOnLines : public PrintScenario {};

TEST_F(NumberCellOnLines, TypedEntriesAreAcceptedOrBlankedAndEditedAgain) {
  for (const CellCase& c : kCellCases) {
    const std::string text = c.text;
    if (text == "  " || text[0] == ' ') continue;  // typed from the first column
    SCOPED_TRACE(text);
    term().Clear();
    // L, the two characters, Esc. A refused entry leaves the cell blank and
    // editing again: 7 and Esc then end the screen.
    StoreSettings(Form(1));
    term().Keys({"S", "L", keys::kDel, keys::kDel});
    term().Type(text);
    term().Keys({keys::kEsc, "7", keys::kEsc});
    EXPECT_FALSE(Run());
    const int expected = c.accepted ? c.value : 7;
    EXPECT_EQ(settings().ItemLine[0], expected);
  }
}

TEST_F(NumberCellOnLines, RefusedEntryIsShownBlankInReverseVideo) {
  StoreSettings(Form(1));
  term().Keys({"S", "L", "-", "4", keys::kReturn});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Text(21, 41, 2), "  ");
  EXPECT_TRUE(Reversed(at(21, 41)));
  EXPECT_TRUE(Reversed(at(21, 42)));
  EXPECT_TRUE(screen().cursor.visible);
  EXPECT_EQ(screen().cursor.row, 21) << "the same cell is edited again";
  EXPECT_EQ(screen().cursor.col, 41);
}

}  // namespace
}  // namespace qs::testing
