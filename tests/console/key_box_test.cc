// DrawKeyBox: the double-lined box, the cells it clears and the colour it
// leaves for the key name and explanation.
#include <gtest/gtest.h>

#include <string>

#include "console_fixture.h"

namespace qs::testing {
namespace {

// Sets the KeyBox fields in st_, has con_ draw from them and compares the resulting cells with
// values worked out from row, column and width. Where a test must tell cleared cells from
// untouched ones, it first fills the screen with a pattern, so a cell that still shows it was left
// alone. Drawing uses up ReverseOnce and leaves CurrentFg at the key-line colour, so the key name
// can follow at once without setting a colour.
class KeyBoxDrawing : public ConsoleTest {};

const uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188,
              kHorizontal = 205, kVertical = 186;

struct BoxCase {
  int row, col, width;
};

class KeyBoxGeometry : public ConsoleTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(KeyBoxGeometry, DrawsBoxClearsToColumn79AndLeavesTheRest) {
  const BoxCase& c = GetParam();
  FillPattern();
  const Screen before = con_.screen();
  st_.KeyBoxRow = static_cast<int16_t>(c.row);
  st_.KeyBoxCol = static_cast<int16_t>(c.col);
  st_.KeyBoxWidth = static_cast<int16_t>(c.width);
  con_.DrawKeyBox();

  // The box is width + 4 columns wide: two borders and a blank inside each. Column 1 with width 7
  // ends at 11; column 70 with width 6 ends at 79, so that placement has nothing to clear.
  const int right = c.col + c.width + 3;
  const uint8_t box_attr = 11 + 16 * 1;
  const uint8_t clear_attr = 14 + 16 * 1;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = at(row, col);
      const bool box_row = row >= c.row - 1 && row <= c.row + 1;
      // Column 80 keeps the pattern even on the box's own rows, since clearing stops at 79.
      if (!box_row || col < c.col || col == 80) {
        ASSERT_EQ(cell, before.at(row, col)) << row << "," << col;
      } else if (col > right) {
        ASSERT_EQ(cell, (Cell{' ', clear_attr})) << row << "," << col;
      } else {
        ASSERT_EQ(cell.attr, box_attr) << row << "," << col;
        uint8_t want;
        const bool edge = col == c.col || col == right;
        if (row == c.row - 1)
          want = col == c.col ? kTopLeft : col == right ? kTopRight : kHorizontal;
        else if (row == c.row + 1)
          want = col == c.col ? kBottomLeft : col == right ? kBottomRight : kHorizontal;
        else
          want = edge ? kVertical : ' ';
        ASSERT_EQ(cell.ch, want) << row << "," << col;
      }
    }
  }
  EXPECT_EQ(st_.CurrentFg, st_.KeyLineFg);
  EXPECT_EQ(st_.ReverseOnce, 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, KeyBoxGeometry,
                         ::testing::Values(BoxCase{24, 1, 7}, BoxCase{24, 3, 3},
                                           BoxCase{24, 37, 3}, BoxCase{12, 20, 1},
                                           BoxCase{24, 70, 6}));

TEST_F(KeyBoxDrawing, KeyBoxAtColumn1Width7OccupiesColumns1To11) {
  FillPattern();
  st_.KeyBoxRow = 24;
  st_.KeyBoxCol = 1;
  st_.KeyBoxWidth = 7;
  con_.DrawKeyBox();
  for (int row = 23; row <= 25; ++row) {
    EXPECT_NE(at(row, 1).ch, ' ');
    EXPECT_NE(at(row, 11).ch, ' ');
    // Sixty-eight cells from column 12 end at column 79.
    EXPECT_EQ(con_.screen().Text(row, 12, 68), std::string(68, ' ')) << row;
  }
  EXPECT_EQ(at(24, 11).ch, kVertical);
}

TEST_F(KeyBoxDrawing, ReverseKeyBoxIsReverseOnAllRowsAndTheNextPutTextIsNormal) {
  st_.ReverseOnce = 1;
  st_.KeyBoxRow = 24;
  st_.KeyBoxCol = 3;
  st_.KeyBoxWidth = 6;
  con_.DrawKeyBox();
  // Colour 11 becomes background 7 because a background goes no higher, which gives 113.
  const uint8_t reverse = 1 + 16 * 7;  // key-line colour 11 on blue, exchanged
  for (int row = 23; row <= 25; ++row)
    for (int col = 3; col <= 12; ++col) ASSERT_EQ(at(row, col).attr, reverse) << row;
  EXPECT_EQ(at(24, 14).attr, 14 + 16) << "the cleared cells are normal video";
  EXPECT_EQ(st_.ReverseOnce, 0);

  st_.TextRow = 24;
  st_.TextCol = 5;
  st_.ScreenText = "Return";
  con_.PutText();
  EXPECT_EQ(at(24, 5).attr, 11 + 16) << "key name after the box";
}

TEST_F(KeyBoxDrawing, KeyBoxConvenienceWritesNameInsideTheBox) {
  con_.KeyBox(24, 37, 3, "Esc");
  // Width 3 makes seven cells, columns 37 to 43; \xBA is 186, the vertical border.
  EXPECT_EQ(con_.screen().Text(24, 37, 7), std::string("\xBA Esc \xBA"));
  EXPECT_EQ(at(24, 39).attr, 11 + 16);
  con_.KeyBox(24, 3, 6, "Return", true);
  EXPECT_EQ(con_.screen().Text(24, 5, 6), "Return");
  EXPECT_EQ(at(24, 5).attr, 1 + 16 * 7);
}

}  // namespace
}  // namespace qs::testing
