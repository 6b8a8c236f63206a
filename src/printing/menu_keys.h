// A menu of the printing program as a table of keys: each entry is one key
// box with the key name in it, its caption, when it is shown and what its
// key does. One routine draws a table and one answers a key from it, so a
// screen's keys are read in one place.
#pragma once
#include <span>

#include "printing/print_program.h"

namespace qs {

// What a menu does after a key's action.
enum class MenuStep {
  kWait,    // wait for the next key; nothing is redrawn
  kRedraw,  // draw the menu again, then wait
  kLeave,   // the menu ends
};

// A key as a menu compares it: KeyCode (letters upper-cased, 13 Return,
// 27 Esc) for a one-character key, or kScanKey + the scan code for a key
// that has no character.
constexpr int kScanKey = 256;
constexpr int kLeftArrowKey = kScanKey + 75;
constexpr int kRightArrowKey = kScanKey + 77;
constexpr int kReturnKey = 13;
constexpr int kEscKey = 27;
// The key just read by GetKey, as above.
int MenuKeyOf(const ConsoleState& cs);

struct MenuKey {
  int row;        // the key box's middle row
  int box_col;
  int box_width;  // length of the key name the box holds
  const char* name;  // written at box_col + 2
  int caption_col;
  // The caption, on `row`; with `three_rows` its words stand one to a row
  // on rows row - 1, row and row + 1.
  const char* caption;
  bool three_rows;
  int keys[2];  // the keys it answers (0 = none)
  // Shown only when this holds (nullptr: always). A hidden key still acts
  // when `acts_when_hidden` is set.
  bool (*shown)(const PrintProgram&);
  bool acts_when_hidden;
  MenuStep (*action)(PrintProgram&);
};

// Draws the shown entries in table order: each key box with its name, then
// the caption in KeyLineFg.
void DrawMenuKeys(PrintProgram& prog, std::span<const MenuKey> table);
// The action of the entry answering the key just read (kWait when none
// does, or when the entry is hidden and does not act so).
MenuStep AnswerMenuKey(PrintProgram& prog, std::span<const MenuKey> table);

// Draws the menu (`prepare` first, when given, then the keys) and answers
// keys until an action leaves it.
void RunMenu(PrintProgram& prog, std::span<const MenuKey> table,
             void (*prepare)(PrintProgram&));

}  // namespace qs
