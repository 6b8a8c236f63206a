// SaveScreenArea and ScreenWindowStack: save, frame and restore, the save
// buffer's byte layout at the start of the work buffer, every status value.
#include <gtest/gtest.h>

#include <string>

#include "console/screen_window.h"
#include "console_fixture.h"

namespace qs::testing {
namespace {

// Joins two bytes with the low byte first, the order the save buffer uses for its words: bytes
// 0xA0, 0x0F read as 160 + 15 * 256 = 4000.
int Word(const WorkBuffer& w, int offset) {
  return w.bytes[offset] | (w.bytes[offset + 1] << 8);
}

// Drives the window code the way the console's callers do, through the Window fields of the shared
// state. A test reads as a sequence of SetUp, Save and Restore, and the order matters: a save
// needs a set-up first, and a restore needs a save.
class ScreenWindowTest : public ConsoleTest {
 protected:
  // Fills all six request fields before the call, so nothing is left over from an earlier request,
  // then returns the status the call wrote back. The values are narrowed to 16 bits and must fit
  // an int16_t.
  int Call(int mode, int top, int left, int bottom, int right, int arg) {
    st_.WindowMode = static_cast<int16_t>(mode);
    st_.WindowTop = static_cast<int16_t>(top);
    st_.WindowLeft = static_cast<int16_t>(left);
    st_.WindowBottom = static_cast<int16_t>(bottom);
    st_.WindowRight = static_cast<int16_t>(right);
    st_.WindowArg = static_cast<int16_t>(arg);
    con_.SaveScreenArea();
    return st_.WindowStatus;
  }
  // The buffer size travels in WindowArg and the one-cell rectangle merely fills the fields. This
  // overload hides gtest's SetUp() by name within the class, but gtest still runs that one through
  // its virtual call.
  int SetUp(int bytes) { return Call(kWindowSetUp, 1, 1, 1, 1, bytes); }
  // For a save, WindowArg carries the frame style instead of a size.
  int Save(int top, int left, int bottom, int right, int frame) {
    return Call(kWindowSave, top, left, bottom, right, frame);
  }
  int Restore(int top, int left, int bottom, int right) {
    return Call(kWindowRestore, top, left, bottom, right, 0);
  }
};

// Expected border of one style: the six members after it are the character codes that must appear
// at the corners and along the edges.
struct FrameCase {
  const char* name;
  int style;
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

class FrameStyles : public ScreenWindowTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameStyles, SaveFramesBorderAndRestoreGivesScreenBack) {
  const FrameCase& c = GetParam();
  FillPattern();
  // A copy, not a reference, because the live screen is changed below and compared with this at
  // the end.
  const Screen before = con_.screen();
  st_.CurrentBg = 1;
  ASSERT_EQ(SetUp(kWindowStandardBytes), kWindowDone);
  ASSERT_EQ(Save(19, 1, 24, 80, c.style), kWindowDone);
  // Saving must leave 15 as the current foreground, the colour the border is drawn in.
  EXPECT_EQ(st_.CurrentFg, 15);

  // Foreground 15 on background 1 packs into the attribute 15 + 16 = 31, which all border cells
  // must carry.
  const uint8_t frame = 15 + 16 * 1;
  EXPECT_EQ(at(19, 1), (Cell{c.top_left, frame}));
  EXPECT_EQ(at(19, 80), (Cell{c.top_right, frame}));
  EXPECT_EQ(at(24, 1), (Cell{c.bottom_left, frame}));
  EXPECT_EQ(at(24, 80), (Cell{c.bottom_right, frame}));
  // Columns 1 and 80 are left out because the corners there have characters of their own.
  for (int col = 2; col <= 79; ++col) {
    ASSERT_EQ(at(19, col), (Cell{c.horizontal, frame})) << col;
    ASSERT_EQ(at(24, col), (Cell{c.horizontal, frame})) << col;
  }
  for (int row = 20; row <= 23; ++row) {
    EXPECT_EQ(at(row, 1), (Cell{c.vertical, frame})) << row;
    EXPECT_EQ(at(row, 80), (Cell{c.vertical, frame})) << row;
    EXPECT_EQ(at(row, 2), before.at(row, 2)) << "inside the frame is untouched";
  }
  // Rows 18 and 25 lie directly outside the rectangle, so a border drawn one row off would show up
  // here.
  EXPECT_EQ(at(18, 1), before.at(18, 1));
  EXPECT_EQ(at(25, 1), before.at(25, 1));

  // Dirties cells inside the frame as well, so the restore has to bring back the interior and not
  // just the border.
  con_.Put(21, 10, "a box of text over the screen", 14);
  ASSERT_EQ(Restore(19, 1, 24, 80), kWindowDone);
  EXPECT_EQ(con_.screen(), before) << con_.screen().Dump();
}

INSTANTIATE_TEST_SUITE_P(Styles, FrameStyles,
                         ::testing::Values(FrameCase{"Single", 1, 218, 191, 192, 217, 196, 179},
                                           FrameCase{"Double", 2, 201, 187, 200, 188, 205,
                                                     186}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenWindowTest, SaveWithoutFrameChangesNoCell) {
  FillPattern();
  const Screen before = con_.screen();
  ASSERT_EQ(SetUp(kWindowStandardBytes), kWindowDone);
  ASSERT_EQ(Save(1, 1, 25, 80, kFrameNone), kWindowDone);
  EXPECT_EQ(con_.screen(), before);
}

// A background above 7 is drawn as 7, giving 15 + 16 * 7 = 127. Unclamped, background 9 would give
// 159 and set the attribute's top bit.
TEST_F(ScreenWindowTest, FrameUsesBackgroundSevenForHigherBackgrounds) {
  st_.CurrentBg = 9;
  ASSERT_EQ(SetUp(kWindowStandardBytes), kWindowDone);
  ASSERT_EQ(Save(5, 5, 8, 20, kFrameDouble), kWindowDone);
  EXPECT_EQ(at(5, 5).attr, 15 + 16 * 7);
}

// The buffer opens with its total size and its slot count, one word each. A table follows with two
// words per slot, the data's offset and its length in bytes, and then the data. With one slot the
// data starts at 4 + 4 = 8.
TEST_F(ScreenWindowTest, SaveBufferLayoutAtStartOfWorkBuffer) {
  ASSERT_EQ(SetUp(kWindowStandardBytes), kWindowDone);
  EXPECT_EQ(Word(work_, 0), kWindowStandardBytes);
  EXPECT_EQ(Word(work_, 2), 1);      // one slot
  EXPECT_EQ(Word(work_, 4), 4 + 4);  // slot 1 data right after the table
  EXPECT_EQ(Word(work_, 6), 0);      // nothing saved yet

  con_.Put(3, 7, "ABC", 14);
  // The reversed row gets attribute 113 (1 + 16 * 7) where the plain row has 30 (14 + 16 * 1), so
  // the comparison also shows that attributes are saved cell by cell.
  con_.PutReverse(4, 7, "DEF", 14);
  ASSERT_EQ(Save(3, 7, 4, 9, kFrameNone), kWindowDone);
  EXPECT_EQ(Word(work_, 6), 2 * 3 * 2);
  // Skips the 8 bytes of header and table. Cells are stored row by row, character before
  // attribute, so 2 rows of 3 cells make 12 bytes.
  const std::string cells(reinterpret_cast<const char*>(work_.data() + 8), 12);
  const std::string want = {'A', 30, 'B', 30, 'C', 30, 'D', 113, 'E', 113, 'F', 113};
  EXPECT_EQ(cells, want);
}

// The largest possible save: 25 * 80 cells of 2 bytes are 4000, plus 8 for header and table. The
// standard size must therefore never drop below 4008.
TEST_F(ScreenWindowTest, WholeScreenFitsTheStandardBuffer) {
  FillPattern();
  const Screen before = con_.screen();
  ASSERT_EQ(SetUp(kWindowStandardBytes), kWindowDone);
  ASSERT_EQ(Save(1, 1, 25, 80, kFrameSingle), kWindowDone);
  EXPECT_EQ(Word(work_, 6), 4000);
  ASSERT_EQ(Restore(1, 1, 25, 80), kWindowDone);
  EXPECT_EQ(con_.screen(), before);
  // Beyond the save buffer the work buffer is the index merge's.
  for (int i = kWindowStandardBytes; i < work_.size(); ++i) ASSERT_EQ(work_.bytes[i], 0) << i;
}

TEST_F(ScreenWindowTest, RestoreOfLargerRectangleCopiesNothing) {
  ASSERT_EQ(SetUp(kWindowStandardBytes), kWindowDone);
  ASSERT_EQ(Save(19, 1, 24, 80, kFrameDouble), kWindowDone);
  // Taken after the save, so it includes the border. A refused restore must not even remove that.
  const Screen framed = con_.screen();
  // Rows 18 to 24 need 7 * 80 * 2 = 1120 bytes, but the slot holds 6 rows, 960 bytes. The request
  // is refused as a whole; no partial copy is made.
  EXPECT_EQ(Restore(18, 1, 24, 80), kWindowRestoreTooLarge);
  EXPECT_EQ(con_.screen(), framed);
}

TEST_F(ScreenWindowTest, SmallSetUpLeavesNoUsableSlot) {
  ASSERT_EQ(SetUp(kWindowStandardBytes), kWindowDone);
  // A refused set-up also gives up the good one before it: the save and restore that follow must
  // fail. Which status they report is left open, hence EXPECT_NE.
  EXPECT_EQ(SetUp(1023), kWindowNoRoom);
  EXPECT_NE(Save(1, 1, 2, 2, kFrameNone), kWindowDone);
  EXPECT_NE(Restore(1, 1, 2, 2), kWindowDone);
}

// One request, in the argument order of Call, and the status it must be refused with.
struct StatusCase {
  const char* name;
  int mode, top, left, bottom, right, arg;
  int status;
};

class WindowStatuses : public ScreenWindowTest,
                       public ::testing::WithParamInterface<StatusCase> {};

// After a standard set-up, each bad request is refused with its status and
// leaves the screen alone.
TEST_P(WindowStatuses, RefusedWithStatusAndScreenUnchanged) {
  const StatusCase& c = GetParam();
  FillPattern();
  ASSERT_EQ(SetUp(kWindowStandardBytes), kWindowDone);
  // Taken after the set-up, so the comparison covers the refused request alone.
  const Screen before = con_.screen();
  EXPECT_EQ(Call(c.mode, c.top, c.left, c.bottom, c.right, c.arg), c.status);
  EXPECT_EQ(con_.screen(), before);
  // The current foreground must be 15 after a refusal too, just as after a successful save.
  EXPECT_EQ(st_.CurrentFg, 15);
}

// The empty rectangles end one short of their start: columns 5 to 4 give a width of 4 - 5 + 1 = 0.
// Before any save the slot's length is 0, so even a one-cell restore, 2 bytes, is too large. Row
// 26 is past the 25-row screen, and the last set-up asks for one byte more than is reserved.
INSTANTIATE_TEST_SUITE_P(
    Refusals, WindowStatuses,
    ::testing::Values(StatusCase{"UnknownMode", 7, 1, 1, 2, 2, 0, kWindowBadMode},
                      StatusCase{"ZeroWidth", kWindowSave, 1, 5, 2, 4, 2, kWindowEmptyRect},
                      StatusCase{"ZeroHeight", kWindowSave, 5, 1, 4, 2, 2, kWindowEmptyRect},
                      StatusCase{"RestoreBeforeAnySave", kWindowRestore, 1, 1, 1, 1, 0,
                                 kWindowRestoreTooLarge},
                      StatusCase{"OffTheScreen", kWindowSave, 20, 1, 26, 80, 0, kWindowNoRoom},
                      StatusCase{"SetUpTooSmall", kWindowSetUp, 1, 1, 1, 1, 100, kWindowNoRoom},
                      StatusCase{"SetUpBeyondReservedArea", kWindowSetUp, 1, 1, 1, 1,
                                 kWindowSaveBytes + 1, kWindowNoRoom}),
    [](const auto& info) { return std::string(info.param.name); });

// The work buffer exists here, so the answer is a bad slot and not kWindowNoBuffer.
TEST_F(ScreenWindowTest, SaveBeforeAnySetUpHasNoSlot) {
  EXPECT_EQ(Save(1, 1, 2, 2, kFrameDouble), kWindowBadSlot);
}

// The smallest size a set-up accepts is still too small for 4000 bytes of cells. The refusal comes
// from the save, not from the set-up.
TEST_F(ScreenWindowTest, RectangleLargerThanBufferDoesNotFit) {
  ASSERT_EQ(SetUp(kWindowMinBufferBytes), kWindowDone);
  EXPECT_EQ(Save(1, 1, 25, 80, kFrameNone), kWindowNoRoom);
}

TEST(ScreenWindowStackTest, MissingBufferAndBadSlotCounts) {
  Screen screen;
  // A work buffer of no bytes stands for one that could not be had; the console must report that
  // through the status.
  WorkBuffer empty = GetWorkBuffer(0);
  ConsoleState st;
  ScriptedTerminal term;
  Console con(term, st, empty);
  st.WindowMode = kWindowSetUp;
  st.WindowArg = kWindowStandardBytes;
  con.SaveScreenArea();
  EXPECT_EQ(st.WindowStatus, kWindowNoBuffer);

  WorkBuffer work = GetWorkBuffer(kManagerWorkBufferBytes);
  const WindowRect r{1, 1, 1, 1};
  // In a set-up the third argument is the number of slots, and 0 is refused. In a save or restore
  // it is the slot to use, counted from 1.
  EXPECT_EQ(ScreenWindowStack(kWindowSetUp, r, 0, kWindowStandardBytes, 15, work.data(),
                              kWindowSaveBytes, screen),
            kWindowBadSlot);
  ASSERT_EQ(ScreenWindowStack(kWindowSetUp, r, 2, kWindowStandardBytes, 15, work.data(),
                              kWindowSaveBytes, screen),
            kWindowDone);
  // Slot 3 does not exist after a set-up of two. Slot 2 below does exist but is unavailable while
  // slot 1 has nothing saved; the next test saves slot 1 first and then gets slot 2.
  EXPECT_EQ(ScreenWindowStack(kWindowSave, r, 3, 0, 15, work.data(), kWindowSaveBytes, screen),
            kWindowBadSlot);
  EXPECT_EQ(ScreenWindowStack(kWindowSave, r, 2, 0, 15, work.data(), kWindowSaveBytes, screen),
            kWindowSlotUnavailable);
}

// Slot data lies packed in slot order, so a slot that grows must push the later ones up and
// correct their offsets in the table.
TEST(ScreenWindowStackTest, GrowingASlotMovesTheLaterSlotsData) {
  Screen screen;
  WorkBuffer work = GetWorkBuffer(kManagerWorkBufferBytes);
  auto call = [&](int mode, WindowRect r, int slot) {
    return ScreenWindowStack(mode, r, slot, 0, 15, work.data(), kWindowSaveBytes, screen);
  };
  ASSERT_EQ(ScreenWindowStack(kWindowSetUp, {1, 1, 1, 1}, 2, 2048, 15, work.data(),
                              kWindowSaveBytes, screen),
            kWindowDone);
  screen.at(1, 1) = Cell{'x', 1};
  screen.at(1, 2) = Cell{'y', 2};
  ASSERT_EQ(call(kWindowSave, {1, 1, 1, 1}, 1), kWindowDone);  // slot 1: one cell
  // With two slots the table ends at 4 + 2 * 4 = 12. Slot 2's offset word is at 8, and one saved
  // cell in slot 1 takes 2 bytes, so slot 2 starts at 14.
  EXPECT_EQ(Word(work, 8), 12 + 2) << "slot 2 starts after slot 1's data";
  ASSERT_EQ(call(kWindowSave, {1, 2, 1, 2}, 2), kWindowDone);  // slot 2 holds 'y'
  screen.at(3, 1) = Cell{'p', 3};
  screen.at(3, 2) = Cell{'q', 4};
  screen.at(3, 3) = Cell{'r', 5};
  // Three cells replace one, so slot 2's data has to move from 14 to 18. Without the move, slot
  // 1's new cells would overwrite the 'y'.
  ASSERT_EQ(call(kWindowSave, {3, 1, 3, 3}, 1), kWindowDone);  // slot 1 grows to 6 bytes
  EXPECT_EQ(Word(work, 8), 12 + 6);

  // Blanks the screen so that the cells checked below can only have come from the buffer.
  screen = Screen{};
  ASSERT_EQ(call(kWindowRestore, {1, 2, 1, 2}, 2), kWindowDone);
  EXPECT_EQ(screen.at(1, 2), (Cell{'y', 2}));
  ASSERT_EQ(call(kWindowRestore, {3, 1, 3, 3}, 1), kWindowDone);
  EXPECT_EQ(screen.Text(3, 1, 3), "pqr");
}

}  // namespace
}  // namespace qs::testing
