// EditLine: the one text editor of the system. It edits the characters in
// the screen cells of the caller's area, so the result is read back off the
// screen. Three ways of moving: a single field (Return finishes), a free
// area of several rows (Esc finishes) and the twelve fields of the record
// form (Esc finishes). Every key changes only the cells it concerns: one
// cell, or the rest of the cursor row for insert, Del and Backspace.
#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "console/record_form.h"
#include "platform/terminal.h"
#include "platform/transliterate.h"

namespace qs {

namespace {

using keys::kScanDel;
using keys::kScanDown;
using keys::kScanIns;
using keys::kScanLeft;
using keys::kScanRight;
using keys::kScanUp;
constexpr int kDoubleQuote = 34;

// The sort line's first position never takes a space (a label's sort key
// must not start blank).
constexpr int kSortLineRow = 2;
constexpr int kSortLineFirstCol = 3;

// The record form's fields in their forward order; after the last comes the
// first again.
constexpr int kAddressField = 1;
constexpr int kFieldCount = static_cast<int>(kRecordForm.size());
static_assert(kRecordForm[kAddressField].rows == 3);

// The form field the caller's area stands for; the sort line when the area
// matches none.
int FindFormField(const ConsoleState& st) {
  for (int i = 0; i < kFieldCount; ++i) {
    const FormField& f = kRecordForm[i];
    if (f.col == st.EditFirstCol && st.EditRow >= f.row && st.EditRow <= f.last_row())
      return i;
  }
  for (int i = 0; i < kFieldCount; ++i) {
    const FormField& f = kRecordForm[i];
    if (f.col == st.EditFirstCol && f.row == st.EditFirstRow) return i;
  }
  return 0;
}

// One call's editing session over the shared variables.
class LineEditor {
 public:
  explicit LineEditor(Console& con) : con_(con), st_(con.st()) {}

  void Run();

 private:
  bool DateField() const { return st_.EditDate != 0; }
  bool ReverseVideo() const {
    return st_.EditDate != 0 || st_.EditUpper != 0 || st_.EditSingle != 0;
  }
  // The columns of the cursor row that may be changed, kept on the screen.
  int FirstCol() const { return std::max<int>(st_.EditFirstCol, 1); }
  int LastCol() const { return std::min<int>(st_.EditLastCol, kCols); }

  void Finish();
  // Writes `text` at (EditRow, col) in NormalFg, reverse video when the
  // field asks for it.
  void Redraw(int col, const std::string& text);
  void SetInsert(bool on);

  void Up();
  void Left();
  void Right();
  void Down();
  void Ins();
  void Del();
  void Backspace();
  void Return();
  void Type(char ch);

  void EnterField(int field, int row);
  void NextField();
  void PreviousField();

  Console& con_;
  ConsoleState& st_;
  bool insert_ = false;
  bool keep_insert_ = false;
  bool last_position_ = false;
  bool beep_ = false;
  bool done_ = false;
  int field_ = 0;  // form mode: index into kRecordForm
};

void LineEditor::Run() {
  con_.DropWaitingKeys();
  st_.EditUntouched = 1;
  st_.CurrentFg = st_.NormalFg;
  if (st_.EditForm != 0) field_ = FindFormField(st_);

  while (!done_) {
    if (!keep_insert_) {
      SetInsert(false);
    } else {
      keep_insert_ = false;
    }
    beep_ = last_position_;
    last_position_ = false;

    if (st_.EditCol < st_.EditFirstCol || st_.EditCol < 0) st_.EditCol = st_.EditFirstCol;
    if (st_.EditCol > st_.EditLastCol || st_.EditCol > kCols) st_.EditCol = st_.EditLastCol;

    con_.ShowCursorAt(st_.EditRow, st_.EditCol);
    const std::string key = con_.WaitKey();
    if (key.empty()) continue;

    if (key.size() >= 2) {
      switch (static_cast<unsigned char>(key[1])) {
        case kScanUp: Up(); break;
        case kScanLeft: Left(); break;
        case kScanRight: Right(); break;
        case kScanDown: Down(); break;
        case kScanIns: Ins(); break;
        case kScanDel: Del(); break;
        default: break;
      }
      continue;
    }

    const int code = static_cast<unsigned char>(key[0]);
    if (code == ' ' && st_.EditRow == kSortLineRow && st_.EditCol == kSortLineFirstCol)
      continue;
    switch (code) {
      case keys::kBackspaceCode: Backspace(); continue;
      case keys::kEscCode:
        st_.EscapePressed = 1;
        Finish();
        continue;
      case keys::kReturnCode: Return(); continue;
      default: break;
    }
    char ch = key[0];
    if (ReverseVideo()) ch = static_cast<char>(UpperCp437(static_cast<uint8_t>(code)));
    if (DateField() && !(ch == '?' || ch == ' ' || (ch >= '0' && ch <= '9'))) continue;
    if (code < 32 || code == kDoubleQuote || code == 255) continue;
    Type(ch);
  }
}

void LineEditor::Finish() {
  con_.HideCursor();
  con_.SetCursorShape(CursorShape::Underline);
  st_.ReverseOnce = 0;
  st_.EditSingle = 0;
  st_.EditForm = 0;
  st_.EditDate = 0;
  st_.EditUpper = 0;
  done_ = true;
}

void LineEditor::Redraw(int col, const std::string& text) {
  st_.CurrentFg = st_.NormalFg;
  st_.TextRow = st_.EditRow;
  st_.TextCol = static_cast<int16_t>(col);
  st_.ScreenText = text;
  st_.BlinkOnce = 0;
  st_.ReverseOnce = ReverseVideo() ? 1 : 0;
  con_.PutText();
}

void LineEditor::SetInsert(bool on) {
  insert_ = on;
  con_.SetCursorShape(on ? CursorShape::Block : CursorShape::Underline);
}

void LineEditor::Up() {
  if (st_.EditSingle != 0) return;
  if (st_.EditRow > st_.EditFirstRow) {
    --st_.EditRow;
  } else if (st_.EditForm != 0) {
    PreviousField();
  }
}

void LineEditor::Down() {
  if (st_.EditSingle != 0) return;
  if (st_.EditRow < st_.EditLastRow) {
    ++st_.EditRow;
  } else if (st_.EditForm != 0) {
    NextField();
  }
}

void LineEditor::Left() {
  if (DateField() &&
      (st_.EditCol == st_.EditFirstCol + 3 || st_.EditCol == st_.EditFirstCol + 6)) {
    st_.EditCol -= 2;  // over the dash
  } else if (st_.EditCol > st_.EditFirstCol) {
    --st_.EditCol;
  } else if (st_.EditForm != 0) {
    PreviousField();
  }
}

void LineEditor::Right() {
  if (DateField() &&
      (st_.EditCol == st_.EditFirstCol + 1 || st_.EditCol == st_.EditFirstCol + 4)) {
    st_.EditCol += 2;  // over the dash
  } else if (st_.EditCol < st_.EditLastCol) {
    ++st_.EditCol;
  } else if (st_.EditForm != 0) {
    if (st_.EditRow < st_.EditLastRow) {
      ++st_.EditRow;  // the next address line
      st_.EditCol = st_.EditFirstCol;
    } else {
      NextField();
    }
  }
}

void LineEditor::Ins() {
  if (DateField()) {
    Left();
    return;
  }
  if (insert_) {
    keep_insert_ = false;
    SetInsert(false);
  } else {
    keep_insert_ = true;
    SetInsert(true);
  }
}

void LineEditor::Del() {
  if (DateField()) return;
  const int col = std::max<int>(st_.EditCol, FirstCol());
  const int last = LastCol();
  if (col > last) return;
  // Cells col+1..last move one place left; a space enters at last.
  std::string rest = con_.VideoRead(st_.EditRow, col + 1, last - col);
  rest.push_back(' ');
  Redraw(col, rest);
}

void LineEditor::Backspace() {
  if (DateField()) {
    Left();
    return;
  }
  if (st_.EditCol <= st_.EditFirstCol) {
    Del();
    return;
  }
  const int col = std::max<int>(st_.EditCol, FirstCol() + 1);
  const int last = LastCol();
  if (col <= last) {
    // Cells col..last move to col-1; a space enters at last.
    std::string rest = con_.VideoRead(st_.EditRow, col, last - col + 1);
    rest.push_back(' ');
    Redraw(col - 1, rest);
  }
  --st_.EditCol;
}

void LineEditor::Return() {
  if (st_.EditSingle != 0) {
    Finish();
    return;
  }
  if (st_.EditForm != 0) {
    if (st_.EditRow < st_.EditLastRow) {
      ++st_.EditRow;
      st_.EditCol = st_.EditFirstCol;
    } else {
      NextField();
    }
    return;
  }
  st_.EditRow = st_.EditRow < st_.EditLastRow ? st_.EditRow + 1 : st_.EditFirstRow;
  st_.EditCol = st_.EditFirstCol;
}

void LineEditor::Type(char ch) {
  const int col = st_.EditCol;
  const int last = LastCol();
  std::string text(1, ch);
  if (insert_ && col >= FirstCol() && col < last) {
    // Cells col..last-1 move one place right; the one at last is lost.
    text += con_.VideoRead(st_.EditRow, col, last - col);
  }
  st_.EditUntouched = 0;
  if (beep_) {
    beep_ = false;
    con_.Beep();
  }
  Redraw(col, text);
  if (insert_) keep_insert_ = true;

  if (DateField() && (col == st_.EditFirstCol + 1 || col == st_.EditFirstCol + 4)) {
    st_.EditCol += 2;  // over the dash
  } else if (col < st_.EditLastCol) {
    ++st_.EditCol;
  } else {
    last_position_ = true;  // the next character here overwrites with a beep
  }
}

void LineEditor::EnterField(int field, int row) {
  field_ = field;
  const FormField& f = kRecordForm[field];
  st_.EditFirstRow = static_cast<int16_t>(f.row);
  st_.EditLastRow = static_cast<int16_t>(f.last_row());
  st_.EditFirstCol = static_cast<int16_t>(f.col);
  st_.EditLastCol = static_cast<int16_t>(f.last_col());
  st_.EditUpper = f.mode == EditMode::kUpper ? 1 : 0;
  st_.EditDate = f.mode == EditMode::kDate ? 1 : 0;
  st_.EditRow = static_cast<int16_t>(row);
  st_.EditCol = static_cast<int16_t>(f.col);
}

void LineEditor::NextField() {
  const int next = (field_ + 1) % kFieldCount;
  EnterField(next, kRecordForm[next].row);
}

void LineEditor::PreviousField() {
  // Going back, the address field is three one-row steps.
  if (field_ == kAddressField && st_.EditRow > kRecordForm[kAddressField].row) {
    EnterField(kAddressField, st_.EditRow - 1);
    return;
  }
  const int prev = (field_ + kFieldCount - 1) % kFieldCount;
  EnterField(prev, prev == kAddressField ? kRecordForm[prev].last_row()
                                         : kRecordForm[prev].row);
}

}  // namespace

void Console::EditLine() { LineEditor(*this).Run(); }

}  // namespace qs
