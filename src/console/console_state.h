// The console's shared variables: callers set them, call a routine and read
// its results from them. They are handed to the other program with the rest
// of the shared state.
#pragma once
#include <cstdint>
#include <string>

namespace qs {

struct ConsoleState {
  // PutText / ReadScreenText
  std::string ScreenText;
  int16_t TextRow = 1;
  int16_t TextCol = 1;
  int16_t TextWidth = 0;
  int16_t CurrentFg = 7;  // 16 added means blinking
  int16_t CurrentBg = 0;
  int16_t BlinkOnce = 0;
  int16_t ReverseOnce = 0;
  // DrawKeyBox
  int16_t KeyBoxRow = 24;
  int16_t KeyBoxCol = 1;
  int16_t KeyBoxWidth = 1;
  // GetKey
  std::string KeyText;
  int16_t KeyCode = 0;
  // Colour
  int16_t ColourOn = 1;
  int16_t NormalFg = 14;
  int16_t NormalBg = 1;
  int16_t KeyLineFg = 11;
  int16_t HighlightFg = 13;
  // Whole-screen colours used by ClearScreen (set at start-up).
  int16_t ScreenFg = 7;
  int16_t ScreenBg = 0;
  // EditLine
  int16_t EditRow = 1, EditCol = 1;
  int16_t EditFirstCol = 1, EditLastCol = 80;
  int16_t EditFirstRow = 1, EditLastRow = 1;
  int16_t EditSingle = 0, EditForm = 0, EditDate = 0, EditUpper = 0;
  int16_t EscapePressed = 0;
  int16_t EditUntouched = 0;
  // SaveScreenArea
  int16_t WindowMode = 0, WindowTop = 1, WindowLeft = 1, WindowBottom = 25,
          WindowRight = 80, WindowArg = 0, WindowStatus = 0;
  // PrintPause / PrinterBlankLines
  int16_t PausePromptRow = 24;
  int16_t BlankLineCount = 0;
  // Help pages
  int16_t HelpPage = 0;
  int16_t HelpSection = 1;
  int16_t ContextSection = 4;

  bool operator==(const ConsoleState&) const = default;
};

}  // namespace qs
