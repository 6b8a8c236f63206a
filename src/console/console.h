// The console routines of both programs. They work on the Screen (the model)
// through the shared variables of ConsoleState and never on the terminal
// directly; the terminal is only asked to show the screen and give keys.
#pragma once
#include <string>
#include <string_view>

#include "console/console_state.h"
#include "labeldata/work_buffer.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace qs {

class Console {
 public:
  Console(Terminal& term, ConsoleState& st, WorkBuffer& work)
      : term_(term), st_(st), work_(work) {}

  ConsoleState& st() { return st_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Terminal& terminal() { return term_; }
  WorkBuffer& work() { return work_; }

  // --- The shared routines, exactly as the system defines them ---
  void PutText();         // ScreenText at TextRow/TextCol, colour rules
  void ReadScreenText();  // TextWidth cells into ScreenText
  void DrawKeyBox();      // KeyBoxRow/Col/Width
  void GetKey();          // flush type-ahead, wait, KeyText/KeyCode
  void EditLine();        // the line editor (line_editor.cc)
  void SaveScreenArea();  // WindowMode ... WindowStatus (screen_window.cc)

  // Low-level cell routines under PutText and ReadScreenText.
  void VideoWrite(std::string_view text, int row, int col, uint8_t attr);
  std::string VideoRead(int row, int col, int count) const;

  // --- Conveniences: set the variables, then call the routine ---
  // PutText of `text` at (row, col) in `fg` (CurrentFg is left as before).
  void Put(int row, int col, std::string_view text, int fg);
  void PutReverse(int row, int col, std::string_view text, int fg);
  void PutBlink(int row, int col, std::string_view text, int fg);
  std::string Read(int row, int col, int width);
  // DrawKeyBox at (row, col, width), then the key name at col+2; `reverse`
  // draws the box in reverse video.
  void KeyBox(int row, int col, int width, std::string_view name,
              bool reverse = false);

  // Whole-screen operations.
  void ClearScreen();  // every cell a space in ScreenFg/ScreenBg
  void ShowCursorAt(int row, int col);
  void HideCursor();  // hidden, parked at row 1, column 1
  void SetCursorShape(CursorShape shape);
  void SetMonochrome(bool mono);
  void Beep();
  // A waiting key without waiting (presents the screen first).
  bool PollKey(std::string* key);
  // Waits for a key (presents the screen first), without flushing.
  std::string WaitKey();
  // Throws away the keys waiting now, without presenting the screen: keys
  // typed before the screen that asks for the next one could be seen. A
  // key that comes once the screen is shown is kept for WaitKey.
  void DropWaitingKeys();
  // Sends the screen to the terminal.
  void Present();

  // Attribute for PutText's colour rules with the current state and flags
  // (does not clear the one-shot flags).
  uint8_t CurrentAttribute() const;
  // The attribute Put (or PutReverse when `reverse`) would give `fg` with
  // no one-shot flag pending: for writing many cells in one colour.
  uint8_t AttributeFor(int fg, bool reverse) const;

 private:
  Terminal& term_;
  ConsoleState& st_;
  WorkBuffer& work_;
  Screen screen_;
};

}  // namespace qs
