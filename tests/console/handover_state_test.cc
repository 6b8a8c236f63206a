// The hand-over layout: a state comes back field for field and cell for
// cell, the header stands where the layout says, and anything but a whole
// block of this version is refused with its reason.
#include "console/handover_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace qs {
namespace {

// A state with every field away from its default, texts with trailing
// blanks and control bytes, a screen with no two neighbouring cells alike.
HandOverState FilledState() {
  HandOverState s;
  ConsoleState& c = s.shared.con;
  c.ScreenText = std::string("text \x01\x1b with blanks   ", 22);
  int16_t v = 101;
  // Counts up from 101, so the 42 fields hold 101 to 142 and a value decoded into the wrong field
  // shows up as unequal. A field added to ConsoleState has to join this list to be covered.
  for (int16_t* f :
       {&c.TextRow, &c.TextCol, &c.TextWidth, &c.CurrentFg, &c.CurrentBg, &c.BlinkOnce,
        &c.ReverseOnce, &c.KeyBoxRow, &c.KeyBoxCol, &c.KeyBoxWidth, &c.KeyCode, &c.ColourOn,
        &c.NormalFg, &c.NormalBg, &c.KeyLineFg, &c.HighlightFg, &c.ScreenFg, &c.ScreenBg,
        &c.EditRow, &c.EditCol, &c.EditFirstCol, &c.EditLastCol, &c.EditFirstRow,
        &c.EditLastRow, &c.EditSingle, &c.EditForm, &c.EditDate, &c.EditUpper,
        &c.EscapePressed, &c.EditUntouched, &c.WindowMode, &c.WindowTop, &c.WindowLeft,
        &c.WindowBottom, &c.WindowRight, &c.WindowArg, &c.WindowStatus, &c.PausePromptRow,
        &c.BlankLineCount, &c.HelpPage, &c.HelpSection, &c.ContextSection})
    *f = v++;
  c.CurrentBg = -3;  // negative values survive
  // The explicit length keeps the leading zero byte; built from the literal alone, the string
  // would be empty.
  c.KeyText = std::string("\0K", 2);

  LabelFileState& f = s.shared.file;
  f.LabelFileName = "B:MAILING.LKF";
  for (int i = 0; i < 6; ++i) f.IndexFileNames[i] = "B:MAILING.X" + std::to_string(i) + "X";
  f.LastEditDate = "12-31-1986";
  f.RecordCount = 70000;  // beyond 16 bits
  f.HighestRecord = -9;
  for (int i = 0; i < 6; ++i) f.IndexEntryCounts[i] = 1000 * (i + 1) + 7;
  f.DriveSpec = "B:";

  BrowseState& b = s.shared.browse;
  b.SortOrder = 6;
  b.IndexCount = 123456;
  // Cut to 16 bits, 65537 would come back as 1, and 40000 below would turn negative in a signed
  // 16-bit field, so a value stored too narrow is noticed.
  b.IndexPosition = 65537;
  b.RecordNumber = 40000;
  b.RecordShown = 1;
  b.JustAccessed = 1;
  b.SeekMode = 2;
  b.SavedEntry = std::string("SMITH     SM\x00\x00\x20\x8c", 16);
  b.ResultFlag = 2;
  b.FileKind = 3;
  b.BulkMode = 1;
  b.ReturningFromPrint = 1;
  for (int i = 0; i < 6; ++i) {
    // Lengths run from 1 (the star alone for i = 0) to 26 (25 F's and the star for i = 5), so no
    // two items match in text or length.
    b.group.SearchItems[i] = std::string(static_cast<size_t>(i * 5), 'A' + i) + "*";
    b.group.PartialFlags[i] = static_cast<int16_t>(i % 2);
  }
  b.group.GroupStart = 17;
  b.group.LastHit = 99;
  b.group.ContinueSearch = 1;

  // Character and attribute advance by different steps, both wrapping at 256: cell 0 holds 0 and
  // 1, cell 1 holds 7 and 14. A shift by one cell or a swap of the two bytes therefore breaks the
  // comparison.
  for (size_t i = 0; i < s.screen.cells.size(); ++i)
    s.screen.cells[i] = Cell{static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13 + 1)};
  s.screen.cursor = Cursor{25, 80, true, CursorShape::Block};
  s.screen.monochrome = true;

  s.terminal.size = 60;
  for (int i = 0; i < TerminalMode::kCapacity; ++i)
    s.terminal.bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(255 - i);
  return s;
}

TEST(HandOverState, EveryFieldAndCellComesBack) {
  const HandOverState in = FilledState();
  const std::string bytes = EncodeHandOverState(in);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kHandOverStateBytes));
  const HandOverState out = DecodeHandOverState(bytes);
  EXPECT_EQ(out.shared.con, in.shared.con);
  EXPECT_EQ(out.shared.file, in.shared.file);
  EXPECT_EQ(out.shared.browse, in.shared.browse);
  EXPECT_EQ(out.screen, in.screen) << out.screen.Dump();
  EXPECT_EQ(out.terminal, in.terminal);
}

TEST(HandOverState, DefaultStateComesBack) {
  // The counterpart to FilledState: values nobody has set must be accepted by the decoder's checks
  // and come back unchanged.
  const HandOverState in;
  const HandOverState out = DecodeHandOverState(EncodeHandOverState(in));
  EXPECT_EQ(out.shared.con, in.shared.con);
  EXPECT_EQ(out.shared.file, in.shared.file);
  EXPECT_EQ(out.shared.browse, in.shared.browse);
  EXPECT_EQ(out.screen, in.screen);
}

// The places the layout table gives: the header, the first console value,
// the label file's name after the 352 bytes of console state, the screen's
// first cell after the 14 + 352 + 634 + 320 bytes before it.
TEST(HandOverState, FieldsStandWhereTheLayoutSays) {
  const HandOverState in = FilledState();
  const std::string b = EncodeHandOverState(in);
  // Eight bytes of magic, then three 16-bit values, low byte first: version 1, block size 0x150F =
  // 5391, and zero. The size adds up as 1320 bytes before the screen, 4000 of cells, 5 of cursor
  // and monochrome flag, and 66 of terminal mode.
  EXPECT_EQ(b.substr(0, 14), std::string("QSHANDOV\x01\x00\x0f\x15\x00\x00", 14));
  // ScreenText: its length, then its bytes.
  EXPECT_EQ(b.substr(14, 2), std::string("\x16\x00", 2));
  EXPECT_EQ(b.substr(16, 22), in.shared.con.ScreenText);
  EXPECT_EQ(b.substr(366, 2 + 13), std::string("\x0d\x00", 2) + "B:MAILING.LKF");
  EXPECT_EQ(b[366 + 2 + 13], '\0');  // zero bytes up to the field's width
  const size_t screen_at = 14 + 352 + 634 + 320;
  EXPECT_EQ(static_cast<uint8_t>(b[screen_at]), in.screen.cells[0].ch);
  // A cell takes two bytes, character then attribute, so offset 3 is the attribute of cell 1: 1 *
  // 13 + 1 = 14.
  EXPECT_EQ(static_cast<uint8_t>(b[screen_at + 3]), in.screen.cells[1].attr);
  // One byte each for cursor row 25, column 80, visible, shape and monochrome.
  EXPECT_EQ(b.substr(screen_at + 4000, 5), std::string("\x19\x50\x01\x01\x01", 5));
}

TEST(HandOverState, TextTooLongForItsFieldIsNotHandedOver) {
  HandOverState s;
  // One text over its field's width makes the encoder throw instead of cutting the name short.
  s.shared.file.LabelFileName = std::string(81, 'N');
  EXPECT_THROW(EncodeHandOverState(s), HandOverRefused);
}

struct RefusalCase {
  const char* name;
  std::function<void(std::string&)> damage;
  const char* reason;
};

class HandOverRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(HandOverRefusal, IsRefusedWithItsReason) {
  std::string bytes = EncodeHandOverState(FilledState());
  // Edits a freshly encoded, valid block in place, so the damage is the sole cause of the refusal.
  // An exception of another type is not caught here and fails the test as well.
  GetParam().damage(bytes);
  try {
    DecodeHandOverState(bytes);
    ADD_FAILURE() << "accepted";
  } catch (const HandOverRefused& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
}

// Overwrites two bytes that must already exist, low byte first: 5390 is written as 0x0E, 0x15.
void PutU16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xff);
  b[at + 1] = static_cast<char>(v >> 8);
}

// Each value sits just past what is accepted: versions 0 and 2 around 1, size 5390 for a block
// still 5391 long, cursor row 26 on 25 rows, and a terminal size of 65 where 64 bytes follow the
// two-byte size. Offset 366 is the length of LabelFileName. The names become test name suffixes,
// so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Damaged, HandOverRefusal,
    ::testing::Values(
        RefusalCase{"Empty", [](std::string& b) { b.clear(); }, "cut short"},
        RefusalCase{"HeaderCut", [](std::string& b) { b.resize(13); }, "cut short"},
        RefusalCase{"LastByteMissing", [](std::string& b) { b.pop_back(); }, "cut short"},
        RefusalCase{"HalfOfIt", [](std::string& b) { b.resize(b.size() / 2); }, "cut short"},
        RefusalCase{"ByteTooMany", [](std::string& b) { b.push_back('\0'); }, "longer"},
        RefusalCase{"WrongMagic", [](std::string& b) { b[0] = 'X'; }, "not one of this system's"},
        RefusalCase{"OlderVersion", [](std::string& b) { PutU16(b, 8, 0); }, "version 0"},
        RefusalCase{"NewerVersion", [](std::string& b) { PutU16(b, 8, 2); }, "version 2"},
        RefusalCase{"WrongSize", [](std::string& b) { PutU16(b, 10, 5390); }, "wrong size"},
        RefusalCase{"TextLengthBeyondField",
                    [](std::string& b) { PutU16(b, 366, 81); }, "damaged (LabelFileName)"},
        RefusalCase{"CursorOffTheScreen",
                    [](std::string& b) { b[14 + 352 + 634 + 320 + 4000] = 26; },
                    "damaged (screen)"},
        RefusalCase{"TerminalModeTooLarge",
                    [](std::string& b) { PutU16(b, kHandOverStateBytes - 66, 65); },
                    "damaged (screen)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qs
