/*
 * Turns the state shared by the two programs into one fixed-size byte block and back. Writer and
 * Reader offer the same member names, so a single set of field templates drives both directions
 * and the order of fields is stated once. Encoding writes the header, then console, file, browse,
 * screen and terminal mode. Decoding checks the header and the exact length first, since Reader
 * takes bytes without looking for the end. Either direction gives up by throwing HandOverRefused,
 * so no half-filled block or state is returned.
 */
#include "console/handover_state.h"

#include <cstring>

namespace qs {
namespace {

// A field added to one of these structs must be added to the layout (and
// the version raised). The sizes are those of the structs as they stand
// (64-bit libstdc++); a change of size means a field came or went.
static_assert(sizeof(ConsoleState) == 152, "ConsoleState changed: update the hand-over layout");
// Nine strings of 32 bytes and eight 32-bit numbers: 288 + 32 = 320, with no padding.
static_assert(sizeof(LabelFileState) == 320, "LabelFileState changed: update the hand-over layout");
static_assert(sizeof(BrowseState) == 280, "BrowseState changed: update the hand-over layout");
// Checked apart from BrowseState, which contains it, so the message names the struct that changed.
// Six strings (192), six flags (12), two 32-bit numbers and one 16-bit number make 214, which
// alignment rounds up to 216.
static_assert(sizeof(SearchGroup) == 216, "SearchGroup changed: update the hand-over layout");

// Magic 8, version 2, total size 4; the body starts at this offset.
constexpr int kHeaderBytes = 14;

// Text capacities of the layout.
constexpr int kScreenTextCap = 256;
constexpr int kKeyTextCap = 8;
constexpr int kFileNameCap = 80;
constexpr int kDateCap = 16;
constexpr int kDriveCap = 8;
constexpr int kSavedEntryCap = 64;
constexpr int kSearchItemCap = 32;

// The encoding half. Its field members take non-const references, though they change nothing, to
// match Reader's signatures in the shared templates.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) {
    // Low byte first, whatever the byte order of the host: 5391 (0x150F) goes out as 0F 15.
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void I16(int16_t& v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t& v) { U32(static_cast<uint32_t>(v)); }
  void Byte(uint8_t& v) { U8(v); }
  // Takes 2 + cap bytes whatever the text: with cap 8, "AB" becomes 02 00 41 42 and six zero
  // bytes. A longer text is refused rather than cut. Changing a capacity therefore changes the
  // block size, and needs kHandOverStateBytes and the version changed with it.
  void Text(std::string& s, int cap, const char* name) {
    if (static_cast<int>(s.size()) > cap)
      throw HandOverRefused(std::string(name) + " is too long to hand over");
    U16(static_cast<uint16_t>(s.size()));
    out_ += s;
    out_.append(static_cast<size_t>(cap) - s.size(), '\0');
  }
  void Raw(uint8_t* p, int n) { out_.append(reinterpret_cast<const char*>(p), n); }

 private:
  std::string& out_;
};

// The decoding half, a position moving over a view: the bytes must outlive it. DecodeHandOverState
// has to compare the length with the full block before the body is read.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  uint8_t U8() { return static_cast<uint8_t>(in_[pos_++]); }
  uint16_t U16() {
    // Fetched in a statement of its own, because the operands of | have no fixed order and both
    // calls move pos_.
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | (static_cast<uint32_t>(U16()) << 16);
  }
  void I16(int16_t& v) { v = static_cast<int16_t>(U16()); }
  void I32(int32_t& v) { v = static_cast<int32_t>(U32()); }
  void Byte(uint8_t& v) { v = U8(); }
  void Text(std::string& s, int cap, const char* name) {
    const uint16_t len = U16();
    if (len > cap) throw HandOverRefused(std::string("the hand-over state is damaged (") + name + ")");
    s.assign(in_.substr(pos_, len));
    // Steps over the whole field, not just len bytes, so the next field is found in its place; the
    // padding is passed over unread.
    pos_ += static_cast<size_t>(cap);
  }
  void Raw(uint8_t* p, int n) {
    std::memcpy(p, in_.data() + pos_, static_cast<size_t>(n));
    pos_ += static_cast<size_t>(n);
  }
  size_t pos() const { return pos_; }

 private:
  std::string_view in_;
  size_t pos_ = 0;
};

// The body of the layout, in order, once for both directions.
template <class Io>
void ConsoleFields(Io& io, ConsoleState& c) {
  io.Text(c.ScreenText, kScreenTextCap, "ScreenText");
  for (int16_t* v : {&c.TextRow, &c.TextCol, &c.TextWidth, &c.CurrentFg, &c.CurrentBg,
                     &c.BlinkOnce, &c.ReverseOnce, &c.KeyBoxRow, &c.KeyBoxCol,
                     &c.KeyBoxWidth})
    io.I16(*v);
  io.Text(c.KeyText, kKeyTextCap, "KeyText");
  for (int16_t* v :
       {&c.KeyCode, &c.ColourOn, &c.NormalFg, &c.NormalBg, &c.KeyLineFg, &c.HighlightFg,
        &c.ScreenFg, &c.ScreenBg, &c.EditRow, &c.EditCol, &c.EditFirstCol, &c.EditLastCol,
        &c.EditFirstRow, &c.EditLastRow, &c.EditSingle, &c.EditForm, &c.EditDate,
        &c.EditUpper, &c.EscapePressed, &c.EditUntouched, &c.WindowMode, &c.WindowTop,
        &c.WindowLeft, &c.WindowBottom, &c.WindowRight, &c.WindowArg, &c.WindowStatus,
        &c.PausePromptRow, &c.BlankLineCount, &c.HelpPage, &c.HelpSection,
        &c.ContextSection})
    io.I16(*v);
}

template <class Io>
void FileFields(Io& io, LabelFileState& f) {
  io.Text(f.LabelFileName, kFileNameCap, "LabelFileName");
  for (std::string& name : f.IndexFileNames) io.Text(name, kFileNameCap, "IndexFileNames");
  io.Text(f.LastEditDate, kDateCap, "LastEditDate");
  io.I32(f.RecordCount);
  io.I32(f.HighestRecord);
  for (int32_t& n : f.IndexEntryCounts) io.I32(n);
  io.Text(f.DriveSpec, kDriveCap, "DriveSpec");
}

template <class Io>
void BrowseFields(Io& io, BrowseState& b) {
  io.I16(b.SortOrder);
  io.I32(b.IndexCount);
  io.I32(b.IndexPosition);
  io.I32(b.RecordNumber);
  io.I16(b.RecordShown);
  io.I16(b.JustAccessed);
  io.I16(b.SeekMode);
  io.Text(b.SavedEntry, kSavedEntryCap, "SavedEntry");
  io.I16(b.ResultFlag);
  io.I16(b.FileKind);
  io.I16(b.BulkMode);
  io.I16(b.ReturningFromPrint);
  SearchGroup& g = b.group;
  for (std::string& item : g.SearchItems) io.Text(item, kSearchItemCap, "SearchItems");
  for (int16_t& flag : g.PartialFlags) io.I16(flag);
  io.I32(g.GroupStart);
  io.I32(g.LastHit);
  io.I16(g.ContinueSearch);
}

// The cursor and the monochrome flag travel as five plain bytes: row, column, visible, shape,
// monochrome. The callers convert them, which lets decoding check the raw values before it builds
// a Cursor.
template <class Io>
void ScreenFields(Io& io, Screen& s, uint8_t* cursor_bytes) {
  for (Cell& cell : s.cells) {
    io.Byte(cell.ch);
    io.Byte(cell.attr);
  }
  for (int i = 0; i < 5; ++i) io.Byte(cursor_bytes[i]);
}

template <class Io>
void ModeFields(Io& io, TerminalMode& m) {
  io.I16(reinterpret_cast<int16_t&>(m.size));
  // The full capacity crosses whatever size says, which keeps the block length fixed.
  io.Raw(m.bytes.data(), TerminalMode::kCapacity);
}

}  // namespace

std::string EncodeHandOverState(const HandOverState& state) {
  // A copy, because the field templates take non-const references and the terminal size may be
  // reset below.
  HandOverState s = state;
  std::string out;
  out.reserve(kHandOverStateBytes);
  Writer w(out);
  out.append(kHandOverMagic, sizeof kHandOverMagic);
  w.U16(kHandOverVersion);
  w.U32(kHandOverStateBytes);
  ConsoleFields(w, s.shared.con);
  FileFields(w, s.shared.file);
  BrowseFields(w, s.shared.browse);
  const Cursor& c = s.screen.cursor;
  uint8_t tail[5] = {static_cast<uint8_t>(c.row), static_cast<uint8_t>(c.col),
                     static_cast<uint8_t>(c.visible ? 1 : 0),
                     static_cast<uint8_t>(c.shape == CursorShape::Block ? 1 : 0),
                     static_cast<uint8_t>(s.screen.monochrome ? 1 : 0)};
  ScreenFields(w, s.screen, tail);
  // The decoder refuses a size above the capacity, which would lose the whole hand-over; sending 0
  // (unknown) gives up the terminal mode alone.
  if (s.terminal.size > TerminalMode::kCapacity) s.terminal.size = 0;
  ModeFields(w, s.terminal);
  return out;
}

HandOverState DecodeHandOverState(std::string_view bytes) {
  if (bytes.size() < static_cast<size_t>(kHeaderBytes))
    throw HandOverRefused("the hand-over state is cut short");
  if (std::memcmp(bytes.data(), kHandOverMagic, sizeof kHandOverMagic) != 0)
    throw HandOverRefused("the hand-over state is not one of this system's");
  Reader r(bytes.substr(sizeof kHandOverMagic));
  const uint16_t version = r.U16();
  // Compared before the size, so a block of another version with another length is reported as a
  // version mismatch, not as damage.
  if (version != kHandOverVersion)
    throw HandOverRefused("the hand-over state is of version " + std::to_string(version) +
                          ", this program reads version " +
                          std::to_string(kHandOverVersion) +
                          " (lkmn and lkpt are not from the same installation)");
  const uint32_t total = r.U32();
  if (total != static_cast<uint32_t>(kHandOverStateBytes))
    throw HandOverRefused("the hand-over state gives a wrong size");
  // total is known to equal kHandOverStateBytes by now, so these two tests pin the length to what
  // the body reads consume.
  if (bytes.size() < total) throw HandOverRefused("the hand-over state is cut short");
  if (bytes.size() > total) throw HandOverRefused("the hand-over state is longer than its size");

  HandOverState s;
  Reader body(bytes.substr(kHeaderBytes));
  ConsoleFields(body, s.shared.con);
  FileFields(body, s.shared.file);
  BrowseFields(body, s.shared.browse);
  uint8_t tail[5] = {};
  ScreenFields(body, s.screen, tail);
  ModeFields(body, s.terminal);
  // Tested while still raw bytes: row 0 or 26 is refused, and a flag must be exactly 0 or 1, so a
  // value such as 2 is not quietly taken as false.
  if (tail[0] < 1 || tail[0] > kRows || tail[1] < 1 || tail[1] > kCols || tail[2] > 1 ||
      tail[3] > 1 || tail[4] > 1 || s.terminal.size > TerminalMode::kCapacity)
    throw HandOverRefused("the hand-over state is damaged (screen)");
  s.screen.cursor = Cursor{tail[0], tail[1], tail[2] == 1,
                           tail[3] == 1 ? CursorShape::Block : CursorShape::Underline};
  s.screen.monochrome = tail[4] == 1;
  return s;
}

}  // namespace qs
