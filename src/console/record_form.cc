#include "console/record_form.h"

#include <array>
#include <string>
#include <vector>

#include "console/glyphs.h"
#include "console/status_column.h"
#include "labeldata/label_record.h"

namespace qs {

namespace {

FormPlace FindFieldPlace(int n) {
  for (const FormField& f : kRecordForm)
    if (n >= f.label_field && n < f.label_field + f.rows)
      return {f.row + (n - f.label_field), f.col, f.width, f.reverse(), f.comb,
              f.mode == EditMode::kDate};
  return kEditDatePlace;
}

}  // namespace

FormPlace LabelFieldPlace(int n) {
  // Looked up once: every record shown asks for all fifteen.
  static const std::array<FormPlace, 16> places = [] {
    std::array<FormPlace, 16> p{};
    for (int k = 0; k < 16; ++k) p[static_cast<size_t>(k)] = FindFieldPlace(k);
    return p;
  }();
  return n >= 0 && n < 16 ? places[static_cast<size_t>(n)] : FindFieldPlace(n);
}

namespace {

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
std::string Pointer(const char* caption) { return glyph::kArrowLeft + std::string(caption); }

struct StaticText {
  int row;
  int col;
  std::string text;
  bool reverse;
};

// The captions over the frame, in HighlightFg; the empty fields come from
// kRecordForm.
const std::vector<StaticText>& FormTexts() {
  static const std::vector<StaticText> texts = {
      {2, 33, Pointer("SORT LINE"), false},
      {3, 33, Pointer("address 1"), false},
      {4, 33, Pointer("address 2"), false},
      {5, 33, Pointer("address 3"), false},
      {6, 33, Pointer("ct/ST/ZIP"), false},
      {7, 1, FrameRow(static_cast<char>(198), kDoubleHorizontal, static_cast<char>(181)), false},
      {8, 3, "  TELEPHONE", false},
      {9, 3, "    comment", false},
      {10, 3, "ACTION DATE", false},
      {10, 24, "(YY-MM-DD)", false},
      {11, 3, "KEYWORD  #1", false},
      {11, 26, "#3", false},
      {12, 12, "#2", false},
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
  for (const FormField& f : kRecordForm) {
    if (f.mode == EditMode::kDate)
      DrawEmptyDate(con, f.row, f.col, fg);
    else if (f.reverse())
      con.PutReverse(f.row, f.col, Repeat(f.comb ? kComb : ' ', f.width), fg);
  }
  cs.CurrentFg = cs.HighlightFg;
}

void DrawEmptyDate(Console& con, int row, int col, int fg) {
  // The dashes stand in the field but are not part of its reverse cells.
  con.PutReverse(row, col, Repeat(kComb, 2), fg);
  con.Put(row, col + 2, "-", fg);
  con.PutReverse(row, col + 3, Repeat(kComb, 2), fg);
  con.Put(row, col + 5, "-", fg);
  con.PutReverse(row, col + 6, Repeat(kComb, 2), fg);
}

void PutFieldText(System& sys, int n, std::string_view text, bool keep_dashes) {
  const FormPlace f = LabelFieldPlace(n);
  const int fg = sys.cs().NormalFg;
  text = text.substr(0, static_cast<size_t>(f.width));
  if (keep_dashes && f.date) {
    for (size_t at = 0; at < text.size(); at += 3)
      sys.con.PutReverse(f.row, f.col + static_cast<int>(at), text.substr(at, 2), fg);
  } else if (f.reverse) {
    sys.con.PutReverse(f.row, f.col, text, fg);
  } else {
    sys.con.Put(f.row, f.col, text, fg);
  }
}

namespace {

// ShowRecord, with `known` (when given) the label RecordNumber names as its
// caller has just read it; a number brought back into range is read anew.
void ShowRecordFrom(System& sys, const LabelRecord* known) {
  BrowseState& b = sys.browse();
  ConsoleState& cs = sys.cs();
  b.JustAccessed = 0;
  if (b.FileKind == 0) {
    if (b.RecordNumber < kFirstLabelRecord || b.RecordNumber > sys.file().HighestRecord) {
      b.RecordNumber = kFirstLabelRecord;
      known = nullptr;
    }
    if (b.IndexPosition == 1)
      sys.con.Put(16, 1, ">>> first label <<<", cs.HighlightFg);
    else if (b.IndexPosition == b.IndexCount)
      sys.con.Put(16, 1, ">>> last label <<<", cs.HighlightFg);
    if (known != nullptr)
      sys.RecordBuffer = *known;
    else
      sys.RecordBuffer = sys.labels.ReadRecord(b.RecordNumber);
    if (InDeletedList(sys.pending, b.RecordNumber)) b.JustAccessed = 1;
  }
  const auto* bytes = reinterpret_cast<const char*>(sys.RecordBuffer.bytes.data());
  const auto field = [&](int n) {
    return std::string_view(bytes + kFields[n].offset, static_cast<size_t>(kFields[n].width));
  };
  // The first field spends any one-shot colour flag as PutText does; the
  // others are then written straight into the cells in the two attributes
  // the form's fields take, which leaves the cells as PutFieldText would.
  PutFieldText(sys, 1, field(1));
  const uint8_t normal = sys.con.AttributeFor(cs.NormalFg, false);
  const uint8_t reverse = sys.con.AttributeFor(cs.NormalFg, true);
  for (int n = 2; n <= 15; ++n) {
    const FormPlace f = LabelFieldPlace(n);
    sys.con.VideoWrite(field(n).substr(0, static_cast<size_t>(f.width)), f.row,
                       f.col, f.reverse ? reverse : normal);
  }
  sys.con.Put(kFormLabelNumberRow, kFormLabelNumberCol,
              SignedField(b.RecordNumber - 9, 9), cs.NormalFg);
}

}  // namespace

void ShowRecord(System& sys) { ShowRecordFrom(sys, nullptr); }

void ShowRecord(System& sys, const LabelRecord& label) { ShowRecordFrom(sys, &label); }

}  // namespace qs
