// A console on the scripted terminal with the colour palette of the label
// manager, for the console routine tests.
#pragma once
#include <gtest/gtest.h>

#include "console/console.h"
#include "labeldata/work_buffer.h"
#include "platform/scripted_terminal.h"

namespace qs::testing {

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() : work_(GetWorkBuffer(kManagerWorkBufferBytes)), con_(term_, st_, work_) {
    st_.ColourOn = 1;
    st_.NormalFg = 14;
    st_.NormalBg = 1;
    st_.KeyLineFg = 11;
    st_.HighlightFg = 13;
    st_.CurrentFg = 14;
    st_.CurrentBg = 1;
  }

  // Fills every cell with a pattern of characters and attributes, so that
  // any cell a routine should not touch shows when it changes.
  void FillPattern() {
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col)
        con_.screen().at(row, col) = Cell{static_cast<uint8_t>('a' + (row * 3 + col) % 26),
                                          static_cast<uint8_t>((row * 5 + col) % 128)};
  }

  Cell& at(int row, int col) { return con_.screen().at(row, col); }

  ScriptedTerminal term_;
  ConsoleState st_;
  WorkBuffer work_;
  Console con_;
};

}  // namespace qs::testing
