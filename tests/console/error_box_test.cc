#include "console/error_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "labeldata/work_buffer.h"
#include "platform/error_trap.h"
#include "platform/scripted_terminal.h"

namespace qs {
namespace {

const std::string kCorrectLine =
    "TO RESUME AND TRY AGAIN, Attempt to correct the problem then PRESS Return";
const std::string kPlainLine = "TO RESUME AND TRY AGAIN, PRESS Return";
const std::string kExitLine = "TO EXIT TO DOS, PRESS Esc";

std::string Padded(const std::string& text) {
  return text + std::string(76 - text.size(), ' ');
}

// A console in colour with the normal palette, its screen filled with a
// pattern so that anything the box leaves behind shows.
class ErrorBoxTest : public ::testing::Test {
 protected:
  ErrorBoxTest() : work_(GetWorkBuffer(kManagerWorkBufferBytes)), con_(term_, st_, work_) {
    st_.ColourOn = 1;
    st_.CurrentFg = 14;
    st_.CurrentBg = 1;
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col)
        con_.screen().at(row, col) =
            Cell{static_cast<uint8_t>('A' + (row * 7 + col) % 26),
                 static_cast<uint8_t>((row + col) % 128)};
    con_.ShowCursorAt(5, 9);
    st_.TextRow = 7;
    st_.TextCol = 12;
    st_.ScreenText = "text of the routine";
    st_.KeyText = "Q";
    st_.KeyCode = 'Q';
  }

  ErrorBox MakeBox(TrapKind kind) {
    ErrorBox box(con_, kind);
    box.result_flag = &result_flag_;
    box.close_label_files = [this] { label_files_closed_ = true; };
    box.close_all_files = [this] { all_files_closed_ = true; };
    return box;
  }

  // Runs the box until Esc ends the program; the box is then on the screen.
  void RunToEsc(TrapKind kind, int code, int location) {
    term_.Keys({keys::kEsc});
    ErrorBox box = MakeBox(kind);
    EXPECT_THROW(box.Failed(code, location), ProgramEnd);
  }

  std::string Line(int row) const { return con_.screen().Text(row, 3, 76); }

  ScriptedTerminal term_;
  ConsoleState st_;
  WorkBuffer work_;
  Console con_;
  int16_t result_flag_ = 0;
  bool label_files_closed_ = false;
  bool all_files_closed_ = false;
};

struct BoxCase {
  TrapKind kind;
  int code;
  int location;
  const char* message_line;
  const char* resume_line;  // nullptr: unrecoverable, row 22 stays blank
};

const BoxCase kBoxCases[] = {
    {TrapKind::kManager, 53, 301, "Error#  53/ 301 File not found", kCorrectLine.c_str()},
    {TrapKind::kPrinting, 24, 455, "Error#  24/ 455 Printer not ready", kCorrectLine.c_str()},
    {TrapKind::kShared, 27, 240, "Error#  27/ 240 Printer not ready", kCorrectLine.c_str()},
    {TrapKind::kShared, 7, 120, "Error#  7/ 120 Out of memory", kCorrectLine.c_str()},
    {TrapKind::kShared, 14, 120, "Error#  14/ 120 Out of memory", kCorrectLine.c_str()},
    {TrapKind::kManager, 25, 310, "Error#  25/ 310 Device unavailable or Device fault",
     kCorrectLine.c_str()},
    {TrapKind::kManager, 68, 310, "Error#  68/ 310 Device unavailable or Device fault",
     kCorrectLine.c_str()},
    {TrapKind::kShared, 52, 262, "Error#  52/ 262 Filename not usable", kPlainLine.c_str()},
    {TrapKind::kShared, 64, 150, "Error#  64/ 150 Filename not usable", kPlainLine.c_str()},
    {TrapKind::kShared, 57, 101, "Error#  57/ 101 Device I/O error or Hardware fault",
     kCorrectLine.c_str()},
    {TrapKind::kShared, 61, 262, "Error#  61/ 262 Disk full or Disk fault",
     kCorrectLine.c_str()},
    {TrapKind::kShared, 67, 279,
     "Error#  67/ 279 Filename not usable or Disk directory full", kPlainLine.c_str()},
    {TrapKind::kShared, 53, 280, "Error#  53/ 280 File not found", kCorrectLine.c_str()},
    {TrapKind::kShared, 76, 160, "Error#  76/ 160 Path not found or Filename not usable",
     kCorrectLine.c_str()},
    {TrapKind::kManager, 70, 302, "Error#  70/ 302 Disk write protected",
     kCorrectLine.c_str()},
    {TrapKind::kManager, 71, 302, "Error#  71/ 302 Disk drive not ready",
     kCorrectLine.c_str()},
    {TrapKind::kPrinting, 72, 401, "Error#  72/ 401 Disk media error", kCorrectLine.c_str()},
    {TrapKind::kManager, 75, 261, "Error#  75/ 261 Path not found or Filename not usable",
     kCorrectLine.c_str()},
    {TrapKind::kShared, 62, 232, "Error#  62/ 232 Error trapping unable to recover", nullptr},
    {TrapKind::kManager, 255, 300, "Error#  255/ 300 Error trapping unable to recover",
     nullptr},
    {TrapKind::kShared, 0, 262, "Error#  0/ 262 Error trapping unable to recover", nullptr},
};

TEST_F(ErrorBoxTest, BoxTextsForEachCodeAndTrap) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(c.message_line);
    RunToEsc(c.kind, c.code, c.location);
    EXPECT_EQ(Line(20), Padded(c.message_line));
    EXPECT_EQ(Line(21), std::string(76, static_cast<char>(196)));
    EXPECT_EQ(Line(22), c.resume_line ? Padded(c.resume_line) : std::string(76, ' '));
    EXPECT_EQ(Line(23), Padded(kExitLine));
    EXPECT_EQ(ErrorMessage(c.code) == std::string("Error trapping unable to recover"),
              c.resume_line == nullptr);
    EXPECT_EQ(IsRecoverable(c.code), c.resume_line != nullptr);
  }
}

TEST_F(ErrorBoxTest, BoxLayoutFrameAndAttributes) {
  RunToEsc(TrapKind::kManager, 61, 305);
  const Screen& s = con_.screen();
  SCOPED_TRACE(s.Dump());
  // Double frame in colour 15 on the background current at the failure.
  const uint8_t frame = 15 + 16 * 1;
  const std::vector<std::pair<std::pair<int, int>, int>> corners = {
      {{19, 1}, 201}, {{19, 80}, 187}, {{24, 1}, 200}, {{24, 80}, 188}};
  for (const auto& [pos, ch] : corners) {
    EXPECT_EQ(s.at(pos.first, pos.second).ch, ch);
    EXPECT_EQ(s.at(pos.first, pos.second).attr, frame);
  }
  for (int col = 2; col <= 79; ++col) {
    EXPECT_EQ(s.at(19, col), (Cell{205, frame})) << col;
    EXPECT_EQ(s.at(24, col), (Cell{205, frame})) << col;
  }
  for (int row = 20; row <= 23; ++row) {
    EXPECT_EQ(s.at(row, 1), (Cell{186, frame})) << row;
    EXPECT_EQ(s.at(row, 80), (Cell{186, frame})) << row;
    // The blank margin on each side of the text lines, normal video.
    EXPECT_EQ(s.at(row, 2), (Cell{' ', frame})) << row;
    EXPECT_EQ(s.at(row, 79), (Cell{' ', frame})) << row;
    // Text lines: reverse video of 15 on blue is blue on light grey.
    for (int col = 3; col <= 78; ++col) EXPECT_EQ(s.at(row, col).attr, 0x71) << row;
  }
  // Rows outside the box are untouched.
  EXPECT_EQ(s.at(18, 40).ch, static_cast<uint8_t>('A' + (18 * 7 + 40) % 26));
  EXPECT_EQ(s.at(25, 40).ch, static_cast<uint8_t>('A' + (25 * 7 + 40) % 26));
  EXPECT_EQ(term_.beeps(), 1);
}

TEST_F(ErrorBoxTest, UnrecoverableBlankResumeRowIsNormalVideo) {
  RunToEsc(TrapKind::kPrinting, 99, 400);
  for (int col = 3; col <= 78; ++col)
    EXPECT_EQ(con_.screen().at(22, col), (Cell{' ', 0x1F})) << col;
}

// Return puts the screen, the cursor and every console variable back as
// they were at the failure; each trap then retries where it should.
TEST_F(ErrorBoxTest, ReturnRestoresScreenAndStateThenRetries) {
  struct Case {
    TrapKind kind;
    int code;
    int location;
  };
  const Case cases[] = {
      {TrapKind::kShared, 61, 262},   // not a filename error inside EnterFilename
      {TrapKind::kShared, 53, 230},   // filename error elsewhere in the shared code
      {TrapKind::kManager, 24, 310},  // printer not ready
      {TrapKind::kPrinting, 53, 420}, // the printing trap retries filename errors
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    const Screen before = con_.screen();
    const ConsoleState state_before = st_;
    // Other keys are ignored until Return.
    term_.Keys({"x", keys::kUp, keys::kReturn});
    ErrorBox box = MakeBox(c.kind);
    EXPECT_EQ(box.Failed(c.code, c.location), TrapAnswer::kRetry);
    EXPECT_EQ(term_.pending(), 0u);
    EXPECT_TRUE(con_.screen() == before) << con_.screen().Dump();
    EXPECT_EQ(st_.CurrentFg, state_before.CurrentFg);
    EXPECT_EQ(st_.TextRow, state_before.TextRow);
    EXPECT_EQ(st_.TextCol, state_before.TextCol);
    EXPECT_EQ(st_.ScreenText, state_before.ScreenText);
    EXPECT_EQ(st_.KeyText, state_before.KeyText);
    EXPECT_EQ(result_flag_, 0);
    EXPECT_FALSE(label_files_closed_);
  }
}

// The box takes the window save buffer over; what an interrupted help
// viewer kept there is still there afterwards.
TEST_F(ErrorBoxTest, ReturnKeepsTheWindowSaveBuffer) {
  for (int i = 0; i < kWindowSaveBytes; ++i) work_.bytes[i] = static_cast<uint8_t>(i * 31);
  const std::vector<uint8_t> saved(work_.bytes.begin(), work_.bytes.begin() + kWindowSaveBytes);
  term_.Keys({keys::kReturn});
  ErrorBox box = MakeBox(TrapKind::kShared);
  box.Failed(24, 240);
  EXPECT_TRUE(std::equal(saved.begin(), saved.end(), work_.bytes.begin()));
}

TEST_F(ErrorBoxTest, SharedTrapLetsFilenameErrorsPassInsideFilenameEntry) {
  struct Case {
    int code;
    int location;
    bool passes;
  };
  const Case cases[] = {
      {53, loc::kEnterFilenameFirst, true},
      {64, loc::kEnterFilenameFirst + 19, true},
      {76, loc::kEnterFilenameFirst + 20, false},
      {52, loc::kEnterFilenameFirst - 1, false},
      {75, loc::kTransferIndexBlock, true},
      {67, loc::kTransferIndexBlock + 9, true},
      {53, loc::kTransferIndexBlock + 10, false},
      {61, loc::kEnterFilenameFirst + 2, false},  // not a filename error
      {70, loc::kTransferIndexBlock + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code << " at " << c.location);
    result_flag_ = 0;
    const Screen before = con_.screen();
    term_.Keys({keys::kReturn});
    ErrorBox box = MakeBox(TrapKind::kShared);
    const TrapAnswer answer = box.Failed(c.code, c.location);
    EXPECT_EQ(answer, c.passes ? TrapAnswer::kGoOn : TrapAnswer::kRetry);
    EXPECT_EQ(result_flag_, c.passes ? 2 : 0);
    EXPECT_TRUE(con_.screen() == before);
    // Shown again to read the resume line it offered.
    RunToEsc(TrapKind::kShared, c.code, c.location);
    EXPECT_EQ(Line(22), Padded(c.passes ? kPlainLine : kCorrectLine));
  }
}

TEST_F(ErrorBoxTest, ManagerTrapSendsFilenameErrorsToTheFileMenu) {
  struct Case {
    int code;
    bool to_file_menu;
  };
  const Case cases[] = {{7, false},  {14, false}, {24, false}, {25, false}, {27, false},
                        {52, true},  {53, true},  {57, false}, {61, false}, {64, true},
                        {67, true},  {68, false}, {70, false}, {71, false}, {72, false},
                        {75, true},  {76, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    label_files_closed_ = false;
    const Screen before = con_.screen();
    term_.Keys({keys::kReturn});
    ErrorBox box = MakeBox(TrapKind::kManager);
    bool to_file_menu = false;
    try {
      EXPECT_EQ(box.Failed(c.code, 320), TrapAnswer::kRetry);
    } catch (const RecoverToFileMenu&) {
      to_file_menu = true;
    }
    EXPECT_EQ(to_file_menu, c.to_file_menu);
    EXPECT_EQ(IsFilenameError(c.code), c.to_file_menu);
    EXPECT_EQ(label_files_closed_, c.to_file_menu);
    EXPECT_FALSE(all_files_closed_);
    EXPECT_TRUE(con_.screen() == before);
  }
}

TEST_F(ErrorBoxTest, UnrecoverableWaitsForEscAndEndsTheProgram) {
  term_.Keys({keys::kReturn, "y", keys::kReturn, keys::kEsc});
  ErrorBox box = MakeBox(TrapKind::kPrinting);
  int status = -1;
  try {
    box.Failed(63, 410);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_NE(status, -1);
  EXPECT_NE(status, 0);
  EXPECT_EQ(term_.pending(), 0u);
  EXPECT_TRUE(all_files_closed_);
  EXPECT_FALSE(label_files_closed_);
  const Screen& s = con_.screen();
  // The box stays; the display is plain with the cursor in the corner.
  EXPECT_EQ(Line(20), Padded("Error#  63/ 410 Error trapping unable to recover"));
  EXPECT_TRUE(s.monochrome);
  EXPECT_TRUE(s.cursor.visible);
  EXPECT_EQ(s.cursor.row, 1);
  EXPECT_EQ(s.cursor.col, 1);
  // What the terminal last showed is that screen, box included.
  EXPECT_EQ(term_.last_presented().Text(20, 3, 76), Line(20));
}

TEST_F(ErrorBoxTest, EscOnARecoverableCodeAlsoEnds) {
  RunToEsc(TrapKind::kManager, 53, 303);
  EXPECT_TRUE(all_files_closed_);
  EXPECT_FALSE(label_files_closed_);
}

// A terminal whose user has gone: every key wait ends the program, as an
// exit signal or a closed terminal does.
class HungUpTerminal : public ScriptedTerminal {
 public:
  std::string WaitKey(const Screen&) override { throw ProgramEnd{129}; }
};

// The box notes that the program ended while it was up, in both ways out
// that leave the failed operation unfinished; Return leaves no such note.
TEST(ErrorBoxEnding, NotesThatTheProgramEndedWhileTheBoxWasUp) {
  struct Case {
    const char* name;
    bool hang_up;
    std::vector<std::string> keys;
    bool ended;
  };
  const Case cases[] = {{"ExitSignal", true, {}, true},
                        {"Esc", false, {keys::kEsc}, true},
                        {"Return", false, {keys::kReturn}, false}};
  for (const Case& c : cases) {
    HungUpTerminal hung_up;
    ScriptedTerminal scripted;
    for (const std::string& k : c.keys) scripted.Key(k);
    Terminal& term = c.hang_up ? static_cast<Terminal&>(hung_up) : scripted;
    ConsoleState st;
    WorkBuffer work = GetWorkBuffer(kManagerWorkBufferBytes);
    Console con(term, st, work);
    ErrorBox box(con, TrapKind::kShared);
    try {
      box.Failed(61, 7);
    } catch (const ProgramEnd&) {
    }
    EXPECT_EQ(box.ended_in_box, c.ended) << c.name;
  }
}

}  // namespace
}  // namespace qs
