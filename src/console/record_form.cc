#include "console/record_form.h"

#include <string>
#include <vector>

#include "labeldata/label_record.h"

namespace qs {

const FormField kFormFields[16] = {
    {0, 0, 0, false},    // fields are numbered from 1
    {2, 3, 30, true},    // 1 sort line
    {3, 3, 30, false},   // 2 address 1
    {4, 3, 30, false},   // 3 address 2
    {5, 3, 30, false},   // 4 address 3
    {6, 3, 14, false},   // 5 city: first 14 of 15
    {6, 18, 4, true},    // 6 state: first 4 of 5
    {6, 23, 10, true},   // 7 ZIP
    {8, 15, 15, true},   // 8 telephone
    {9, 15, 28, false},  // 9 comment: first 28 of 30
    {10, 15, 8, true},   // 10 action date YY-MM-DD
    {11, 15, 10, true},  // 11 keyword 1
    {12, 15, 10, true},  // 12 keyword 2
    {11, 29, 10, true},  // 13 keyword 3
    {12, 29, 10, true},  // 14 keyword 4
    {14, 33, 10, false}, // 15 edit date or "DELETED///"
};

namespace {

constexpr char kLeftArrow = 27;
constexpr char kVertical = static_cast<char>(179);
constexpr char kHorizontal = static_cast<char>(196);
constexpr char kDoubleHorizontal = static_cast<char>(205);
constexpr char kComb = static_cast<char>(kCombCell);

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// A frame row: `left`, 42 times `fill`, `right`.
std::string FrameRow(char left, char fill, char right) {
  return left + Repeat(fill, 42) + right;
}

// A caption with the left arrow that points at its field.
std::string Pointer(const char* caption) { return kLeftArrow + std::string(caption); }

struct StaticText {
  int row;
  int col;
  std::string text;
  bool reverse;
};

// The captions and empty fields over the frame, in HighlightFg.
const std::vector<StaticText>& FormTexts() {
  static const std::vector<StaticText> texts = {
      {2, 3, Repeat(' ', 30), true},
      {2, 33, Pointer("SORT LINE"), false},
      {3, 33, Pointer("address 1"), false},
      {4, 33, Pointer("address 2"), false},
      {5, 33, Pointer("address 3"), false},
      {6, 18, Repeat(' ', 4), true},
      {6, 23, Repeat(kComb, 10), true},
      {6, 33, Pointer("ct/ST/ZIP"), false},
      {7, 1, FrameRow(static_cast<char>(198), kDoubleHorizontal, static_cast<char>(181)), false},
      {8, 3, "  TELEPHONE", false},
      {8, 15, Repeat(kComb, 15), true},
      {9, 3, "    comment", false},
      {10, 3, "ACTION DATE", false},
      {10, 15, Repeat(kComb, 2), true},
      {10, 18, Repeat(kComb, 2), true},
      {10, 21, Repeat(kComb, 2), true},
      {10, 17, "-", false},
      {10, 20, "-", false},
      {10, 24, "(YY-MM-DD)", false},
      {11, 3, "KEYWORD  #1", false},
      {11, 15, Repeat(' ', 10), true},
      {11, 29, Repeat(' ', 10), true},
      {11, 26, "#3", false},
      {12, 12, "#2", false},
      {12, 15, Repeat(' ', 10), true},
      {12, 29, Repeat(' ', 10), true},
      {12, 26, "#4", false},
      {13, 1, FrameRow(static_cast<char>(198), kDoubleHorizontal, static_cast<char>(181)), false},
      {14, 3, "record", false},
      {14, 23, "edit date", false},
      {1, 61, "today's date:", false},
      {3, 61, "filename:", false},
      {5, 61, "last edit:", false},
      {7, 61, "no. records:", false},
  };
  return texts;
}

// " 12" for 12, "-3" for -3: the sign place is a space for positive numbers.
std::string SignedDecimal(int32_t value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

bool InDeletedList(const PendingLists& p, int32_t n) {
  for (int i = 0; i < p.DeletedCount && i < PendingLists::kMaxDeletes; ++i)
    if (p.DeletedRecords[i] == n) return true;
  return false;
}

}  // namespace

void DrawRecordForm(System& sys) {
  Console& con = sys.con;
  ConsoleState& cs = sys.cs();
  const int fg = cs.HighlightFg;
  con.Put(1, 1, FrameRow(static_cast<char>(218), kHorizontal, static_cast<char>(191)), fg);
  for (int row = 2; row <= 14; ++row)
    con.Put(row, 1, kVertical + Repeat(' ', 42) + kVertical, fg);
  con.Put(15, 1, FrameRow(static_cast<char>(192), kHorizontal, static_cast<char>(217)), fg);
  for (const StaticText& t : FormTexts()) {
    if (t.reverse)
      con.PutReverse(t.row, t.col, t.text, fg);
    else
      con.Put(t.row, t.col, t.text, fg);
  }
  cs.CurrentFg = cs.HighlightFg;
}

void ShowRecord(System& sys) {
  BrowseState& b = sys.browse();
  ConsoleState& cs = sys.cs();
  b.JustAccessed = 0;
  if (b.FileKind == 0) {
    if (b.RecordNumber < kFirstLabelRecord || b.RecordNumber > sys.file().HighestRecord)
      b.RecordNumber = kFirstLabelRecord;
    if (b.IndexPosition == 1)
      sys.con.Put(16, 1, ">>> first label <<<", cs.HighlightFg);
    else if (b.IndexPosition == b.IndexCount)
      sys.con.Put(16, 1, ">>> last label <<<", cs.HighlightFg);
    sys.RecordBuffer = sys.labels.ReadRecord(b.RecordNumber);
    if (InDeletedList(sys.pending, b.RecordNumber)) b.JustAccessed = 1;
  }
  for (int n = 1; n <= 15; ++n) {
    const FormField& f = kFormFields[n];
    const std::string text = sys.RecordBuffer.Field(n).substr(0, f.width);
    if (f.reverse)
      sys.con.PutReverse(f.row, f.col, text, cs.NormalFg);
    else
      sys.con.Put(f.row, f.col, text, cs.NormalFg);
  }
  sys.con.Put(kFormLabelNumberRow, kFormLabelNumberCol,
              PadRight(SignedDecimal(b.RecordNumber - 9), 9), cs.NormalFg);
}

void ShowRecordCount(System& sys) {
  sys.con.Put(8, 61, PadRight(SignedDecimal(sys.file().RecordCount), 20),
              sys.cs().HighlightFg);
}

}  // namespace qs
