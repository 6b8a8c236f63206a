// The 80 x 25 text screen as a plain value: every cell's character (code
// page 437) and attribute byte, plus the cursor. The console routines change
// it; terminal backends only render it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qs {

constexpr int kRows = 25;
constexpr int kCols = 80;

// Attribute byte: bits 0-3 foreground 0-15, bits 4-6 background 0-7,
// bit 7 blinking.
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : uint8_t { Underline, Block };

struct Cursor {
  int row = 1;  // 1-25
  int col = 1;  // 1-80
  bool visible = false;
  CursorShape shape = CursorShape::Underline;
  bool operator==(const Cursor&) const = default;
};

struct Screen {
  std::array<Cell, kRows * kCols> cells{};
  Cursor cursor;
  bool monochrome = false;  // display mode; the cells are the same either way

  // REQUIRES: 1 <= row <= 25, 1 <= col <= 80.
  Cell& at(int row, int col) { return cells[(row - 1) * kCols + (col - 1)]; }
  const Cell& at(int row, int col) const {
    return cells[(row - 1) * kCols + (col - 1)];
  }
  // The 80 characters of a row, as bytes.
  std::string RowText(int row) const;
  // Characters of `width` cells from (row, col), clipped at the screen's end.
  std::string Text(int row, int col, int width) const;
  // Every row, numbered, for failing tests.
  std::string Dump() const;

  bool operator==(const Screen&) const = default;
};

}  // namespace qs
