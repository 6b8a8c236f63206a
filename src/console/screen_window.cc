// SaveScreenArea and its toolkit routine ScreenWindowStack: save a screen
// rectangle (characters and attributes) into the save buffer at the start of
// the work buffer, optionally frame it, and copy it back later.
#include "console/screen_window.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "labeldata/coding.h"

namespace qs {

namespace {

int GetWord(const uint8_t* buf, int offset) { return DecodeUint16(buf + offset); }
void PutWord(uint8_t* buf, int offset, int value) { EncodeInt16(buf + offset, value); }

constexpr int kSizeWord = 0;
constexpr int kCountWord = 2;
constexpr int kSlotTable = 4;
// Slots count from 1 and take four bytes each: slot 1 has its offset at 4 and its length at 6,
// slot 2 at 8 and 10.
constexpr int SlotOffsetWord(int k) { return kSlotTable + 4 * (k - 1); }
constexpr int SlotLengthWord(int k) { return kSlotTable + 4 * (k - 1) + 2; }

struct FrameChars {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr FrameChars kSingleFrame{218, 191, 192, 217, 196, 179};
constexpr FrameChars kDoubleFrame{201, 187, 200, 188, 205, 186};

// Writes the header and an empty table, giving only slot 1 a data offset. With 4008 bytes and one
// slot the data starts at 8, which leaves 4000 bytes, or 2000 cells.
int SetUp(uint8_t* buf, int buf_bytes, int size, int slots) {
  // A failed set-up leaves no usable slot: the slot count is 0.
  PutWord(buf, kSizeWord, 0);
  PutWord(buf, kCountWord, 0);
  if (slots < 1) return kWindowBadSlot;
  const int first_data = kSlotTable + 4 * slots;
  if (size < kWindowMinBufferBytes || size > buf_bytes || first_data >= size)
    return kWindowNoRoom;
  std::memset(buf + kSlotTable, 0, 4 * slots);
  PutWord(buf, kSizeWord, size);
  PutWord(buf, kCountWord, slots);
  PutWord(buf, SlotOffsetWord(1), first_data);
  return kWindowDone;
}

// Makes slot `k` hold `bytes`, moving the data of later slots up.
int GrowSlot(uint8_t* buf, int size, int count, int k, int bytes) {
  // Example with two slots: slot 1 at 12 holds 100 bytes, slot 2 at 112 holds 40. Growing slot 1
  // to 160 gives delta 60, so bytes 112-151 move up to 172 and slot 2's offset becomes 172.
  const int offset = GetWord(buf, SlotOffsetWord(k));
  const int length = GetWord(buf, SlotLengthWord(k));
  // A slot never shrinks: after a smaller save its length still records the largest size it has
  // held.
  if (bytes <= length) return kWindowDone;
  const int delta = bytes - length;
  const int later_start = offset + length;
  int later_end = later_start;  // end of the data of later slots
  for (int j = k + 1; j <= count; ++j) {
    const int o = GetWord(buf, SlotOffsetWord(j));
    if (o != 0) later_end = std::max(later_end, o + GetWord(buf, SlotLengthWord(j)));
  }
  // Tested before anything moves, so a refusal leaves table and data as they were.
  if (later_end + delta > size) return kWindowNoRoom;
  if (later_end > later_start)
    std::memmove(buf + later_start + delta, buf + later_start, later_end - later_start);
  for (int j = k + 1; j <= count; ++j) {
    // An offset of 0 must stay 0, or a slot not yet available would look usable.
    const int o = GetWord(buf, SlotOffsetWord(j));
    if (o != 0) PutWord(buf, SlotOffsetWord(j), o + delta);
  }
  PutWord(buf, SlotLengthWord(k), bytes);
  // The first save into a slot makes the next one available directly behind it, so slots open up
  // in order.
  if (k < count && GetWord(buf, SlotOffsetWord(k + 1)) == 0)
    PutWord(buf, SlotOffsetWord(k + 1), offset + bytes);
  return kWindowDone;
}

// The edges are inclusive and the corners are written last. Any style but kFrameDouble gets the
// single frame.
void DrawFrame(Screen& screen, const WindowRect& r, int style, uint8_t attr) {
  const FrameChars& f = style == kFrameDouble ? kDoubleFrame : kSingleFrame;
  auto put = [&](int row, int col, uint8_t ch) { screen.at(row, col) = Cell{ch, attr}; };
  for (int col = r.left + 1; col < r.right; ++col) {
    put(r.top, col, f.horizontal);
    put(r.bottom, col, f.horizontal);
  }
  for (int row = r.top + 1; row < r.bottom; ++row) {
    put(row, r.left, f.vertical);
    put(row, r.right, f.vertical);
  }
  put(r.top, r.left, f.top_left);
  put(r.top, r.right, f.top_right);
  put(r.bottom, r.left, f.bottom_left);
  put(r.bottom, r.right, f.bottom_right);
}

}  // namespace

// Set-up has to come first, since save and restore take the slot count and size from the header it
// wrote. It returns before the rectangle is looked at.
int ScreenWindowStack(int mode, WindowRect rect, int slot, int arg, uint8_t frame_attr,
                      uint8_t* buf, int buf_bytes, Screen& screen) {
  if (buf == nullptr || buf_bytes < kSlotTable + 4) return kWindowNoBuffer;
  if (mode == kWindowSetUp) return SetUp(buf, buf_bytes, arg, slot);
  if (mode != kWindowSave && mode != kWindowRestore) return kWindowBadMode;

  const int count = GetWord(buf, kCountWord);
  // The size word is trusted only as far as the reserved area reaches.
  const int size = std::min(GetWord(buf, kSizeWord), buf_bytes);
  // The last test keeps the slot's own table entry inside the buffer, whatever the count word
  // says.
  if (slot < 1 || slot > count || SlotLengthWord(slot) + 2 > size) return kWindowBadSlot;
  // Both edges belong to the rectangle: columns 5-14 and rows 3-7 make 10 x 5 cells, 100 bytes.
  const int width = rect.right - rect.left + 1;
  const int height = rect.bottom - rect.top + 1;
  if (width <= 0 || height <= 0) return kWindowEmptyRect;
  const int offset = GetWord(buf, SlotOffsetWord(slot));
  if (offset == 0) return kWindowSlotUnavailable;
  const int bytes = width * height * 2;
  if (rect.top < 1 || rect.left < 1 || rect.bottom > kRows || rect.right > kCols)
    return kWindowNoRoom;

  if (mode == kWindowRestore) {
    if (bytes > GetWord(buf, SlotLengthWord(slot))) return kWindowRestoreTooLarge;
    const uint8_t* p = buf + offset;
    for (int row = rect.top; row <= rect.bottom; ++row)
      for (int col = rect.left; col <= rect.right; ++col, p += 2)
        screen.at(row, col) = Cell{p[0], p[1]};
    return kWindowDone;
  }

  // The cells occupy offset .. offset + bytes - 1, all inside the buffer.
  if (offset + bytes > size) return kWindowNoRoom;
  // Growing may move later slots but not this one, so `offset` still holds afterwards.
  if (int status = GrowSlot(buf, size, count, slot, bytes); status != kWindowDone)
    return status;
  uint8_t* p = buf + offset;
  for (int row = rect.top; row <= rect.bottom; ++row)
    for (int col = rect.left; col <= rect.right; ++col, p += 2) {
      const Cell& c = screen.at(row, col);
      p[0] = c.ch;
      p[1] = c.attr;
    }
  // Framed only after the copy, so the slot keeps the cells under the border and a restore takes
  // the frame away.
  if (arg != kFrameNone) DrawFrame(screen, rect, arg, frame_attr);
  return kWindowDone;
}

// Runs the operation in WindowMode on slot 1 with the rectangle and argument from the console
// state, and leaves the outcome in WindowStatus. CurrentFg stays at 15 afterwards.
void Console::SaveScreenArea() {
  st_.CurrentFg = 15;
  const int bg = std::clamp<int>(st_.CurrentBg, 0, 7);
  // Foreground in the low four bits, background above them: background 1 gives 31. The clamp to 7
  // keeps the result at 127 or below.
  const uint8_t frame_attr = static_cast<uint8_t>(15 + 16 * bg);
  const int reserved = std::min(work_.size(), kWindowSaveBytes);
  // An empty work buffer is passed as null and ends in kWindowNoBuffer.
  uint8_t* buf = reserved > 0 ? work_.data() : nullptr;
  const WindowRect rect{st_.WindowTop, st_.WindowLeft, st_.WindowBottom, st_.WindowRight};
  st_.WindowStatus = static_cast<int16_t>(ScreenWindowStack(
      st_.WindowMode, rect, 1, st_.WindowArg, frame_attr, buf, reserved, screen_));
}

}  // namespace qs
