// The screen-window toolkit routine under SaveScreenArea, and the layout of
// its save buffer. The save buffer lives at the start of the work buffer;
// its first kWindowSaveBytes bytes are reserved for it.
//
// Save buffer (all words 16-bit little-endian):
//   offset 0        2 bytes  size of the save buffer in bytes
//   offset 2        2 bytes  number of window slots N
//   offset 4        4 x N    slot table: for slot k at 4 + 4(k-1) the word
//                            offset of its cell data (0 = not yet available)
//                            and the word length of its cell data in bytes
//   offset 4 + 4N   rest     cell data: saved rectangles row after row, two
//                            bytes a cell (character, attribute)
#pragma once
#include <cstdint>

#include "platform/screen.h"

namespace qs {

enum WindowOp : int { kWindowSetUp = 0, kWindowSave = 1, kWindowRestore = 2 };

// WindowStatus values. No caller acts on a status other than kWindowDone.
enum WindowStatusCode : int {
  kWindowDone = 0,
  kWindowNoBuffer = 1,        // no save buffer (work buffer missing)
  kWindowBadSlot = 2,         // slot count 0 at set-up, or slot above the count
  kWindowRestoreTooLarge = 3, // restore asked for more than the slot holds
  kWindowSlotUnavailable = 4, // the slot has no data offset yet
  kWindowNoRoom = 5,          // set-up under 1024 bytes, or the rectangle does not fit
  kWindowBadMode = 10,
  kWindowEmptyRect = 11,      // width or height 0
};

enum FrameStyle : int { kFrameNone = 0, kFrameSingle = 1, kFrameDouble = 2 };

constexpr int kWindowMinBufferBytes = 1024;
// Both programs set up 4008 bytes with one slot: room for the whole screen.
constexpr int kWindowStandardBytes = 4008;

struct WindowRect {
  int top, left, bottom, right;
};

// Performs `mode` on `slot` of the save buffer at `buf` (`buf_bytes` bytes
// may be used; the size word never lets it reach further). Set-up: `arg` is
// the size in bytes and `slot` the slot count. Save: `arg` is the frame
// style, drawn with `frame_attr` on the rectangle's border cells. Restore:
// copies the slot back onto the rectangle. Returns a WindowStatusCode.
int ScreenWindowStack(int mode, WindowRect rect, int slot, int arg, uint8_t frame_attr,
                      uint8_t* buf, int buf_bytes, Screen& screen);

}  // namespace qs
