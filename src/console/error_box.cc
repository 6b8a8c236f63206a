#include "console/error_box.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/error_messages.h"
#include "platform/error_trap.h"
#include "platform/io_error.h"

namespace qs {

namespace {

// The box covers rows 19-24, all 80 columns; its text lines are 76 wide
// from column 3, inside the frame and one blank column on each side.
constexpr int kBoxTop = 19;
constexpr int kBoxBottom = 24;
constexpr int kLineCol = 3;
constexpr int kLineWidth = 76;
// The save buffer is set up afresh for the box: one slot, room for the
// whole screen (4000 bytes of cells) plus the 8-byte head.
constexpr int kSaveBufferBytes = 4008;

constexpr const char* kResumePlain = "TO RESUME AND TRY AGAIN, PRESS Return";
constexpr const char* kResumeCorrect =
    "TO RESUME AND TRY AGAIN, Attempt to correct the problem then PRESS Return";
constexpr const char* kExitLine = "TO EXIT TO DOS, PRESS Esc";

std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A filename error the shared trap lets pass: it happened where the caller
// is prepared for "no file" (inside the filename entry, or while an index
// block is transferred).
bool IsPassableLocation(int location) {
  return (location >= loc::kEnterFilenameFirst &&
          location < loc::kEnterFilenameFirst + 20) ||
         (location >= loc::kTransferIndexBlock &&
          location < loc::kTransferIndexBlock + 10);
}

}  // namespace


TrapAnswer ErrorBox::Failed(int code, int location) {
  ConsoleState& st = con_.st();
  const bool recoverable = IsRecoverable(code);
  const bool passable = kind_ == TrapKind::kShared && IsFilenameError(code) &&
                        IsPassableLocation(location);

  // What the box disturbs and Return puts back: the cursor, the console
  // variables of the interrupted routine (all of them, so a routine that
  // had set ReverseOnce or read KeyText just before the failure goes on
  // as it was) and the window save buffer, which the box takes over. Keeping
  // the save buffer lets a failure inside the help viewer, which keeps the
  // screen under it there, end with that screen still restorable.
  const Screen saved_screen = con_.screen();
  st.ReverseOnce = 0;
  const ConsoleState saved_state = st;
  WorkBuffer& work = con_.work();
  const int save_area = std::min(work.size(), kWindowSaveBytes);
  std::vector<uint8_t> saved_window(work.data(), work.data() + save_area);

  con_.HideCursor();
  con_.Beep();

  st.WindowMode = 0;
  st.WindowArg = kSaveBufferBytes;
  con_.SaveScreenArea();
  st.WindowMode = 1;
  st.WindowTop = kBoxTop;
  st.WindowLeft = 1;
  st.WindowBottom = kBoxBottom;
  st.WindowRight = kCols;
  st.WindowArg = 2;  // double-line frame
  con_.SaveScreenArea();
  // CurrentFg is 15 from here on: the box's text is in the frame colour.
  st.CurrentFg = 15;

  for (int row = kBoxTop + 1; row <= kBoxBottom - 1; ++row) {
    st.ScreenText = std::string(78, ' ');
    st.TextRow = static_cast<int16_t>(row);
    st.TextCol = 2;
    con_.PutText();
  }

  auto reverse_line = [&](int row, const std::string& text) {
    st.ScreenText = PadTo(text, kLineWidth);
    st.TextRow = static_cast<int16_t>(row);
    st.TextCol = kLineCol;
    st.ReverseOnce = 1;
    con_.PutText();
  };

  std::string message = "Error# ";
  message += ' ';
  message += std::to_string(code);
  message += "/ ";
  message += std::to_string(location);
  message += " ";
  message += ErrorMessage(code);
  reverse_line(20, message);
  reverse_line(21, std::string(kLineWidth, static_cast<char>(196)));
  if (recoverable) reverse_line(22, passable ? kResumePlain : kResumeCorrect);
  reverse_line(23, kExitLine);

  for (;;) {
    try {
      con_.GetKey();
    } catch (const ProgramEnd&) {
      ended_in_box = true;  // an exit signal while the box waits
      throw;
    }
    if (st.KeyText == keys::kEsc) {
      // The box stays on the screen; the program ends from here.
      con_.SetMonochrome(true);
      con_.ShowCursorAt(1, 1);
      con_.Present();
      if (close_all_files) close_all_files();
      // A real terminal gives the user's own screen back when the program
      // ends, taking the box with it: main repeats the line after that.
      ending_message = message;
      ended_in_box = true;
      throw ProgramEnd{1};
    }
    if (st.KeyText == keys::kReturn && recoverable) break;
  }

  st.WindowMode = 2;
  st.WindowTop = kBoxTop;
  st.WindowLeft = 1;
  st.WindowBottom = kBoxBottom;
  st.WindowRight = kCols;
  con_.SaveScreenArea();
  if (st.WindowStatus != 0) {
    // No usable save buffer (a work buffer too small for it): the box's
    // rows come back from the copy taken at the failure instead.
    for (int row = kBoxTop; row <= kBoxBottom; ++row)
      for (int col = 1; col <= kCols; ++col)
        con_.screen().at(row, col) = saved_screen.at(row, col);
  }
  std::memcpy(work.data(), saved_window.data(), saved_window.size());
  st = saved_state;
  con_.screen().cursor = saved_screen.cursor;

  switch (kind_) {
    case TrapKind::kShared:
      if (passable) {
        if (result_flag) *result_flag = 2;
        return TrapAnswer::kGoOn;
      }
      return TrapAnswer::kRetry;
    case TrapKind::kManager:
      if (IsFilenameError(code)) {
        if (close_label_files) close_label_files();
        throw RecoverToFileMenu{};
      }
      return TrapAnswer::kRetry;
    case TrapKind::kPrinting:
      return TrapAnswer::kRetry;
  }
  return TrapAnswer::kRetry;
}

}  // namespace qs
