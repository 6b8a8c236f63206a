// Screen output, colours and key input: the cell routines under PutText and
// ReadScreenText, the key box, GetKey and the whole-screen operations. All of
// them change only the Screen; the terminal sees it when a key is awaited or
// polled, so a backend can send just the cells that changed.
#include "console/console.h"

#include <algorithm>
#include <optional>

namespace qs {

namespace {

constexpr int kCells = kRows * kCols;

// Linear cell index of (row, col); columns past 80 run on into the next row.
int CellIndex(int row, int col) { return (row - 1) * kCols + (col - 1); }

// Attribute byte from a foreground (16 added = blinking) and a background;
// a background above 7 is written as 7.
uint8_t MakeAttribute(int fg, int bg) {
  bg = std::clamp(bg, 0, 7);
  return static_cast<uint8_t>((fg & 16) * 8 + (fg & 15) + bg * 16);
}

// Key box characters (code page 437 double lines).
constexpr char kBoxTopLeft = static_cast<char>(201);
constexpr char kBoxTopRight = static_cast<char>(187);
constexpr char kBoxBottomLeft = static_cast<char>(200);
constexpr char kBoxBottomRight = static_cast<char>(188);
constexpr char kBoxHorizontal = static_cast<char>(205);
constexpr char kBoxVertical = static_cast<char>(186);

}  // namespace

namespace {

// PutText's colour rules for `fg` and `bg` with the one-shot flags given.
uint8_t ColourAttribute(const ConsoleState& st, int fg, int bg, bool blink, bool reverse) {
  if (st.ColourOn != 1) {
    // Monochrome ignores the colour variables: normal, reverse or blinking.
    if (blink) {
      fg = 23;
      bg = 0;
    } else if (reverse) {
      fg = 0;
      bg = 7;
    } else {
      fg = 7;
      bg = 0;
    }
  } else if (blink) {
    fg |= 16;  // a colour already blinking stays blinking
  } else if (reverse) {
    std::swap(fg, bg);
  }
  return MakeAttribute(fg, bg);
}

}  // namespace

uint8_t Console::CurrentAttribute() const {
  return ColourAttribute(st_, st_.CurrentFg, st_.CurrentBg, st_.BlinkOnce == 1,
                         st_.ReverseOnce == 1);
}

uint8_t Console::AttributeFor(int fg, bool reverse) const {
  return ColourAttribute(st_, static_cast<int16_t>(fg), st_.CurrentBg, false, reverse);
}

void Console::VideoWrite(std::string_view text, int row, int col, uint8_t attr) {
  // Cells before the screen's first and past row 25 are not shown.
  int idx = CellIndex(row, col);
  if (idx < 0) {
    const size_t skipped = static_cast<size_t>(-static_cast<int64_t>(idx));
    if (skipped >= text.size()) return;
    text.remove_prefix(skipped);
    idx = 0;
  }
  if (idx >= kCells) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(kCells - idx));
  Cell* cells = screen_.cells.data() + idx;
  for (size_t i = 0; i < n; ++i) cells[i] = Cell{static_cast<uint8_t>(text[i]), attr};
}

std::string Console::VideoRead(int row, int col, int count) const {
  std::string out;
  if (count <= 0) return out;
  out.reserve(count);
  int idx = CellIndex(row, col);
  for (int i = 0; i < count; ++i, ++idx) {
    // Cells off the screen read as spaces so the width is always kept.
    out.push_back(idx >= 0 && idx < kCells ? static_cast<char>(screen_.cells[idx].ch)
                                           : ' ');
  }
  return out;
}

void Console::PutText() {
  // CurrentFg and CurrentBg are never changed here, so nothing needs to be
  // put back; the one-shot flags are spent by this call.
  uint8_t attr = CurrentAttribute();
  VideoWrite(st_.ScreenText, st_.TextRow, st_.TextCol, attr);
  st_.BlinkOnce = 0;
  st_.ReverseOnce = 0;
}

void Console::ReadScreenText() {
  st_.ScreenText = VideoRead(st_.TextRow, st_.TextCol, st_.TextWidth);
}

void Console::DrawKeyBox() {
  const int w = st_.KeyBoxWidth;
  const int c = st_.KeyBoxCol;
  const int r = st_.KeyBoxRow;
  const bool reverse = st_.ReverseOnce == 1;
  st_.ReverseOnce = 0;

  // Clear right of the box up to column 79 in the caller's colours.
  const int clear_col = w + c + 4;
  const int clear_len = 80 - clear_col;
  for (int row = r - 1; row <= r + 1; ++row) {
    st_.TextRow = static_cast<int16_t>(row);
    st_.TextCol = static_cast<int16_t>(clear_col);
    st_.ScreenText.assign(clear_len > 0 ? clear_len : 0, ' ');
    PutText();
  }

  st_.CurrentFg = st_.KeyLineFg;
  const int inner = std::max(w + 2, 0);
  const std::string lines[3] = {
      kBoxTopLeft + std::string(inner, kBoxHorizontal) + kBoxTopRight,
      kBoxVertical + std::string(inner, ' ') + kBoxVertical,
      kBoxBottomLeft + std::string(inner, kBoxHorizontal) + kBoxBottomRight,
  };
  for (int i = 0; i < 3; ++i) {
    st_.TextRow = static_cast<int16_t>(r - 1 + i);
    st_.TextCol = static_cast<int16_t>(c);
    st_.ScreenText = lines[i];
    st_.ReverseOnce = reverse ? 1 : 0;
    PutText();
  }
}

void Console::GetKey() {
  DropWaitingKeys();
  st_.KeyText = WaitKey();
  int code = 0;
  if (st_.KeyText.size() == 1) {
    code = static_cast<unsigned char>(st_.KeyText[0]);
    if (code >= 97 && code <= 122) code -= 32;
  }
  st_.KeyCode = static_cast<int16_t>(code);
}

// --- Conveniences ---

void Console::Put(int row, int col, std::string_view text, int fg) {
  const int16_t saved_fg = st_.CurrentFg;
  st_.TextRow = static_cast<int16_t>(row);
  st_.TextCol = static_cast<int16_t>(col);
  st_.ScreenText.assign(text);
  st_.CurrentFg = static_cast<int16_t>(fg);
  PutText();
  st_.CurrentFg = saved_fg;
}

void Console::PutReverse(int row, int col, std::string_view text, int fg) {
  st_.BlinkOnce = 0;
  st_.ReverseOnce = 1;
  Put(row, col, text, fg);
}

void Console::PutBlink(int row, int col, std::string_view text, int fg) {
  st_.ReverseOnce = 0;
  st_.BlinkOnce = 1;
  Put(row, col, text, fg);
}

std::string Console::Read(int row, int col, int width) {
  st_.TextRow = static_cast<int16_t>(row);
  st_.TextCol = static_cast<int16_t>(col);
  st_.TextWidth = static_cast<int16_t>(width);
  ReadScreenText();
  return st_.ScreenText;
}

void Console::KeyBox(int row, int col, int width, std::string_view name, bool reverse) {
  st_.KeyBoxRow = static_cast<int16_t>(row);
  st_.KeyBoxCol = static_cast<int16_t>(col);
  st_.KeyBoxWidth = static_cast<int16_t>(width);
  st_.ReverseOnce = reverse ? 1 : 0;
  DrawKeyBox();
  // DrawKeyBox left CurrentFg at KeyLineFg: the name is in the key-line colour.
  st_.TextRow = static_cast<int16_t>(row);
  st_.TextCol = static_cast<int16_t>(col + 2);
  st_.ScreenText.assign(name);
  st_.ReverseOnce = reverse ? 1 : 0;
  PutText();
}

// --- Whole-screen operations ---

void Console::ClearScreen() {
  const Cell blank{' ', MakeAttribute(st_.ScreenFg, st_.ScreenBg)};
  screen_.cells.fill(blank);
}

void Console::ShowCursorAt(int row, int col) {
  screen_.cursor.row = std::clamp(row, 1, kRows);
  screen_.cursor.col = std::clamp(col, 1, kCols);
  screen_.cursor.visible = true;
}

void Console::HideCursor() {
  screen_.cursor.row = 1;
  screen_.cursor.col = 1;
  screen_.cursor.visible = false;
}

void Console::SetCursorShape(CursorShape shape) { screen_.cursor.shape = shape; }

void Console::SetMonochrome(bool mono) { screen_.monochrome = mono; }

void Console::Beep() { term_.Beep(); }

void Console::Present() { term_.Present(screen_); }

bool Console::PollKey(std::string* key) {
  Present();
  std::optional<std::string> k = term_.PollKey();
  if (!k) return false;
  if (key != nullptr) *key = std::move(*k);
  return true;
}

void Console::DropWaitingKeys() {
  while (term_.PollKey()) {
  }
}

std::string Console::WaitKey() {
  // The backend presents the screen before it waits.
  return term_.WaitKey(screen_);
}

}  // namespace qs
