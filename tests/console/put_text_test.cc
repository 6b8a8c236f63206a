// PutText's colour and attribute rules, its wrapping and clipping, and
// ReadScreenText.
#include <gtest/gtest.h>

#include <string>

#include "console_fixture.h"

namespace qs::testing {
namespace {

class ScreenOutput : public ConsoleTest {};

// One row of the attribute table, filled by position, so the field order matters. The expected
// byte is the foreground plus 16 times the background, plus 128 for blinking.
struct AttributeCase {
  const char* name;
  int colour_on;
  int fg, bg;
  int blink, reverse;
  int expected_attr;
};

class PutTextAttribute : public ConsoleTest,
                         public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(PutTextAttribute, WritesAttributeRestoresColoursAndClearsFlags) {
  const AttributeCase& c = GetParam();
  st_.ColourOn = static_cast<int16_t>(c.colour_on);
  st_.CurrentFg = static_cast<int16_t>(c.fg);
  st_.CurrentBg = static_cast<int16_t>(c.bg);
  st_.BlinkOnce = static_cast<int16_t>(c.blink);
  st_.ReverseOnce = static_cast<int16_t>(c.reverse);
  // The cursor stands away from the text at row 5, so a write that moved it would be noticed.
  con_.ShowCursorAt(7, 9);
  const Cursor cursor_before = con_.screen().cursor;
  st_.TextRow = 5;
  st_.TextCol = 10;
  st_.ScreenText = "Hi!";
  con_.PutText();

  for (int col = 10; col <= 12; ++col) {
    EXPECT_EQ(at(5, col).attr, c.expected_attr) << "column " << col;
    EXPECT_EQ(at(5, col).ch, static_cast<uint8_t>("Hi!"[col - 10]));
  }
  // Reverse and blink work on other colours for the one write only; the caller's own pair must
  // come back unchanged.
  EXPECT_EQ(st_.CurrentFg, c.fg);
  EXPECT_EQ(st_.CurrentBg, c.bg);
  // Both flags are used up by a single write, even when blink wins and reverse has no effect.
  EXPECT_EQ(st_.BlinkOnce, 0);
  EXPECT_EQ(st_.ReverseOnce, 0);
  EXPECT_EQ(con_.screen().cursor, cursor_before);
}

// Reverse puts the background number on 7: colours 14 on 1 give 1 + 16 * 7 = 113. Blink adds 128:
// 14 + 16 + 128 = 158. A foreground of 16 or more blinks by itself, so 29 on 1 gives 13 + 16 + 128
// = 157, and a blink flag on top changes nothing. In monochrome the normal 7 becomes 112 reversed
// and 135 blinking.
INSTANTIATE_TEST_SUITE_P(
    Rules, PutTextAttribute,
    ::testing::Values(
        // Monochrome ignores CurrentFg and CurrentBg.
        AttributeCase{"MonoNormal", 0, 14, 1, 0, 0, 7},
        AttributeCase{"MonoNormalOtherColours", 0, 3, 5, 0, 0, 7},
        AttributeCase{"MonoReverse", 0, 14, 1, 0, 1, 112},
        AttributeCase{"MonoBlink", 0, 14, 1, 1, 0, 135},
        AttributeCase{"MonoBlinkBeatsReverse", 0, 14, 1, 1, 1, 135},
        AttributeCase{"ColourNormal", 1, 14, 1, 0, 0, 14 + 16 * 1},
        AttributeCase{"ColourReverse", 1, 14, 1, 0, 1, 113},
        AttributeCase{"ColourBlink", 1, 14, 1, 1, 0, 158},
        AttributeCase{"ColourBlinkBeatsReverse", 1, 14, 1, 1, 1, 158},
        AttributeCase{"BackgroundAboveSevenIsSeven", 1, 14, 9, 0, 0, 14 + 16 * 7},
        AttributeCase{"BlinkingForeground", 1, 13 + 16, 1, 0, 0, 128 + 13 + 16},
        AttributeCase{"BlinkOnceOnBlinkingStillBlinks", 1, 13 + 16, 1, 1, 0,
                      128 + 13 + 16},
        AttributeCase{"ReverseOfBlinkingForeground", 1, 13 + 16, 1, 0, 1, 1 + 16 * 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenOutput, PutTextWrapsPastColumn80AndDropsCellsPastRow25) {
  FillPattern();
  const Cell top_left = at(1, 1);
  const Cell row2_col3 = at(2, 3);
  st_.TextRow = 1;
  // A, B and C fill columns 78 to 80 of row 1; D and E go on at columns 1 and 2 of row 2.
  st_.TextCol = 78;
  st_.ScreenText = "ABCDE";
  con_.PutText();
  EXPECT_EQ(con_.screen().Text(1, 78, 3), "ABC");
  EXPECT_EQ(con_.screen().Text(2, 1, 2), "DE");
  EXPECT_EQ(at(2, 3), row2_col3);

  st_.TextRow = 25;
  // Only W and X fit before the end of the screen; Y and Z are dropped.
  st_.TextCol = 79;
  st_.ScreenText = "WXYZ";
  con_.PutText();
  EXPECT_EQ(con_.screen().Text(25, 79, 2), "WX");
  EXPECT_EQ(at(1, 1), top_left) << "nothing may wrap round to the top";
}

TEST_F(ScreenOutput, PutTextOfEmptyTextChangesNothingButSpendsFlags) {
  FillPattern();
  const Screen before = con_.screen();
  st_.TextRow = 3;
  st_.TextCol = 3;
  st_.ScreenText.clear();
  // Flags left standing after an empty write would colour whatever is written next.
  st_.ReverseOnce = 1;
  st_.BlinkOnce = 1;
  con_.PutText();
  EXPECT_EQ(con_.screen(), before);
  EXPECT_EQ(st_.ReverseOnce, 0);
  EXPECT_EQ(st_.BlinkOnce, 0);
}

TEST_F(ScreenOutput, PutTextKeepsEveryByteReadable) {
  std::string all;
  // Zero, carriage return and the other control codes must land as plain cells and not act on the
  // screen. From column 1 the 256 bytes fill rows 10 to 12 and 16 columns of row 13, so reading
  // has to wrap as writing does.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  st_.TextRow = 10;
  st_.TextCol = 1;
  st_.ScreenText = all;
  con_.PutText();
  EXPECT_EQ(con_.Read(10, 1, 256), all);
}

struct ReadCase {
  const char* name;
  int row, col, width;
  size_t expected_size;
};

class ReadScreenTextCase : public ConsoleTest,
                           public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadScreenTextCase, ReturnsExactlyWidthCharactersAndChangesNothing) {
  const ReadCase& c = GetParam();
  FillPattern();
  const Screen before = con_.screen();
  st_.TextRow = static_cast<int16_t>(c.row);
  st_.TextCol = static_cast<int16_t>(c.col);
  st_.TextWidth = static_cast<int16_t>(c.width);
  con_.ReadScreenText();
  EXPECT_EQ(st_.ScreenText.size(), c.expected_size);
  EXPECT_EQ(con_.screen(), before);
}

// A negative width reads as empty. From row 25, column 75 only six cells remain, yet the text
// still has the ten characters asked for.
INSTANTIATE_TEST_SUITE_P(Widths, ReadScreenTextCase,
                         ::testing::Values(ReadCase{"Zero", 4, 4, 0, 0},
                                           ReadCase{"Ten", 4, 4, 10, 10},
                                           ReadCase{"Negative", 4, 4, -3, 0},
                                           ReadCase{"PastScreenEnd", 25, 75, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenOutput, ReadScreenTextReturnsSpacesWhateverTheirColours) {
  con_.Put(6, 1, "ab", 14);
  // Reversed blanks, the blank before the blinking c and the normal blanks at the end all read
  // back as plain spaces, and the trailing ones are not trimmed.
  con_.PutReverse(6, 3, "  ", 14);
  con_.PutBlink(6, 5, " c", 13);
  con_.Put(6, 7, "    ", 14);
  EXPECT_EQ(con_.Read(6, 1, 10), "ab   c    ");
}

TEST_F(ScreenOutput, ConveniencesLeaveCurrentFgAsBefore) {
  st_.CurrentFg = 3;
  con_.Put(1, 1, "x", 13);
  // The background is 1 here, so the three writes give 13 + 16 = 29, 1 + 16 * 7 = 113 and 128 + 29
  // = 157, while CurrentFg stays 3.
  EXPECT_EQ(at(1, 1).attr, 13 + 16);
  con_.PutReverse(1, 2, "y", 14);
  EXPECT_EQ(at(1, 2).attr, 113);
  con_.PutBlink(1, 3, "z", 13);
  EXPECT_EQ(at(1, 3).attr, 128 + 13 + 16);
  EXPECT_EQ(st_.CurrentFg, 3);
}

TEST_F(ScreenOutput, ClearScreenUsesWholeScreenColours) {
  FillPattern();
  st_.ScreenFg = 14;
  st_.ScreenBg = 1;
  con_.ClearScreen();
  // ASSERT stops at the first wrong cell, so a failed clear does not report the whole screen.
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      ASSERT_EQ(at(row, col), (Cell{' ', 14 + 16 * 1})) << row << "," << col;
}

TEST_F(ScreenOutput, CursorIsShownWhereAskedAndParkedWhenHidden) {
  con_.ShowCursorAt(12, 40);
  con_.SetCursorShape(CursorShape::Block);
  EXPECT_EQ(con_.screen().cursor, (Cursor{12, 40, true, CursorShape::Block}));
  // Hiding also moves the cursor to row 1, column 1, so its old place is not kept for showing it
  // again.
  con_.HideCursor();
  EXPECT_FALSE(con_.screen().cursor.visible);
  EXPECT_EQ(con_.screen().cursor.row, 1);
  EXPECT_EQ(con_.screen().cursor.col, 1);
}

}  // namespace
}  // namespace qs::testing
