// The real backend on a pseudo-terminal: what reaches the terminal for a
// screen, and which system key each typed sequence becomes.
#include "platform/curses_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/cp437.h"
#include "platform/error_trap.h"
#include "platform/terminal_style.h"
#include "platform/pty_session.h"

namespace qs {
namespace {

constexpr const char* kTermType = "xterm-256color";

std::string Glyph(uint8_t b) {
  std::string s;
  AppendUtf8(s, Cp437ToUnicode(b));
  return s;
}

void PutAt(Screen& s, int row, int col, std::string_view text, uint8_t attr = 0x07) {
  for (unsigned char c : text) s.at(row, col++) = Cell{c, attr};
}

class CursesTerminalTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallExitSignalHandlers(); }
  void Start(int rows = 25, int cols = 80) {
    pty_ = std::make_unique<testing::PtySession>(rows, cols);
    term_ = std::make_unique<CursesTerminal>(pty_->out, pty_->in, kTermType);
  }
  void TearDown() override {
    term_.reset();
    pty_.reset();
  }
  // The next key, typed as `bytes`.
  std::string KeyFor(std::string_view bytes) {
    pty_->Send(bytes);
    return term_->WaitKey(screen_);
  }
  std::unique_ptr<testing::PtySession> pty_;
  std::unique_ptr<CursesTerminal> term_;
  Screen screen_;
};

TEST_F(CursesTerminalTest, TypedSequencesBecomeSystemKeys) {
  Start();
  struct Case {
    std::string typed;
    std::string key;
  } cases[] = {
      {"\x1bOA", keys::kUp},        {"\x1bOB", keys::kDown},
      {"\x1bOD", keys::kLeft},      {"\x1bOC", keys::kRight},
      {"\x1b[2~", keys::kIns},      {"\x1b[3~", keys::kDel},
      {"\x7f", keys::kBackspace},   {"\x08", keys::kBackspace},
      {"\r", keys::kReturn},        {"\n", keys::kReturn},
      {"\x1bOM", keys::kReturn},    {"\x1b", keys::kEsc},
      {"a", "a"},                   {"Z", "Z"},
      {"7", "7"},                   {"\xc3\xa9", "\x82"},  // e acute
      {"\xe2\x95\x94", "\xc9"},     // box corner
      // Inputs the system has no key for are skipped.
      {"\xe2\x98\xbax", "x"},       // white smiling face: no close form
      {"\x1b[15~y", "y"},           // F5
      {"\x01\tz", "z"},             // other control characters
  };
  for (const auto& c : cases) EXPECT_EQ(KeyFor(c.typed), c.key) << c.typed;
}

TEST_F(CursesTerminalTest, LettersMissingFromTheCodePageArriveInTheirPlainForm) {
  Start();
  term_->Present(screen_);
  size_t mark = pty_->Settled().size();
  // L stroke, O circumflex, en dash, oe, euro sign, then x: every key of a
  // plain form before the next character typed, and no beep.
  pty_->Send("\xc5\x81\xc3\x94\xe2\x80\x93\xc5\x93\xe2\x82\xacx");
  std::string got;
  for (int i = 0; i < 9; ++i) got += term_->WaitKey(screen_);
  EXPECT_EQ(got, "LO-oeEURx");
  EXPECT_EQ(pty_->SettledSince(mark).find('\a'), std::string::npos);
  // A character with no plain form beeps and gives no key.
  mark = pty_->Settled().size();
  EXPECT_EQ(KeyFor("\xe7\x8e\x8by"), "y");
  EXPECT_NE(pty_->SettledSince(mark).find('\a'), std::string::npos);
  // The keys still waiting reach PollKey too.
  pty_->Send("\xc5\x93");
  EXPECT_EQ(term_->WaitKey(screen_), "o");
  EXPECT_EQ(term_->PollKey(), std::optional<std::string>("e"));
}

TEST_F(CursesTerminalTest, PollDoesNotWaitAndTakesWaitingKeys) {
  Start();
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(term_->PollKey().has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
  pty_->Send("q");
  std::optional<std::string> got;
  for (int i = 0; i < 100 && !got; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    got = term_->PollKey();
  }
  EXPECT_EQ(got, std::optional<std::string>("q"));
}

TEST_F(CursesTerminalTest, EveryCellByteIsDrawnAsItsGlyph) {
  Start();
  for (int b = 1; b < 256; ++b)
    screen_.at(1 + b / 80, 1 + b % 80) = Cell{static_cast<uint8_t>(b), 0x07};
  term_->Present(screen_);
  const std::string out = pty_->Settled();
  for (int b = 1; b < 256; ++b) {
    if (b == ' ') continue;
    EXPECT_NE(out.find(Glyph(static_cast<uint8_t>(b))), std::string::npos) << b;
  }
  // Only the terminal's own sequences use control characters: nothing of
  // the cells' control bytes gets through.
  for (unsigned char c : out) {
    const bool control = c < 0x20 || c == 0x7F;
    const bool terminal_own = c == 0x1B || c == '\r' || c == '\n' || c == '\b' || c == '\t';
    EXPECT_TRUE(!control || terminal_own) << "byte " << int(c);
  }
}

TEST_F(CursesTerminalTest, ColoursReachTheTerminalInItsOwnNumbering) {
  Start();
  PutAt(screen_, 3, 5, "YELLOWONBLUE", 0x1E);  // PC 14 on PC 1
  term_->Present(screen_);
  const std::string out = pty_->Settled();
  EXPECT_NE(out.find("\x1b[93m"), std::string::npos);  // bright yellow
  EXPECT_NE(out.find("\x1b[44m"), std::string::npos);  // blue
}

TEST_F(CursesTerminalTest, OnlyChangedCellsAreSent) {
  Start();
  PutAt(screen_, 5, 1, "UNCHANGED TEXT");
  term_->Present(screen_);
  size_t mark = pty_->Settled().size();
  term_->Present(screen_);
  EXPECT_EQ(pty_->SettledSince(mark), "");
  screen_.at(10, 10).ch = 'Q';
  term_->Present(screen_);
  const std::string diff = pty_->SettledSince(mark);
  EXPECT_NE(diff.find('Q'), std::string::npos);
  EXPECT_EQ(diff.find("UNCHANGED"), std::string::npos);
}

TEST_F(CursesTerminalTest, CursorShapesAndRestore) {
  Start();
  struct Case {
    bool visible;
    CursorShape shape;
    std::string expected;
  } cases[] = {
      {true, CursorShape::Block, "\x1b[2 q"},
      {true, CursorShape::Underline, "\x1b[4 q"},
      {false, CursorShape::Underline, "\x1b[?25l"},
  };
  for (const auto& c : cases) {
    size_t mark = pty_->Settled().size();
    screen_.cursor = Cursor{12, 40, c.visible, c.shape};
    term_->Present(screen_);
    EXPECT_NE(pty_->SettledSince(mark).find(c.expected), std::string::npos)
        << c.visible << " " << int(c.shape);
  }
  size_t mark = pty_->Settled().size();
  term_->Restore();
  const std::string after = pty_->SettledSince(mark);
  EXPECT_NE(after.find("\x1b[2 q"), std::string::npos);  // the terminal's own shape
  EXPECT_NE(after.find("\x1b[?25h"), std::string::npos);  // cursor visible
  term_->Restore();  // a second restore is harmless
}

TEST_F(CursesTerminalTest, SmallTerminalShowsNoticeUntilEnlarged) {
  Start(20, 60);
  PutAt(screen_, 2, 2, "ROWTEXT");
  term_->Present(screen_);
  std::string out = pty_->Settled();
  EXPECT_NE(out.find("Quillstone needs a terminal"), std::string::npos);
  EXPECT_EQ(out.find("ROWTEXT"), std::string::npos);
  pty_->Send("a");  // keys are ignored while the terminal is too small
  pty_->Settled();
  EXPECT_FALSE(term_->PollKey().has_value());
  size_t mark = pty_->Settled().size();
  pty_->Resize(25, 80);
  EXPECT_FALSE(term_->PollKey().has_value());  // takes the resize
  pty_->Send("b");
  EXPECT_EQ(term_->WaitKey(screen_), "b");
  EXPECT_NE(pty_->SettledSince(mark).find("ROWTEXT"), std::string::npos);
}

TEST_F(CursesTerminalTest, BeepReachesTheTerminal) {
  Start();
  term_->Present(screen_);
  size_t mark = pty_->Settled().size();
  term_->Beep();
  EXPECT_NE(pty_->SettledSince(mark).find('\a'), std::string::npos);
}

TEST_F(CursesTerminalTest, ClosedTerminalEndsTheKeyWait) {
  Start();
  term_->Present(screen_);
  pty_->HangUp();
  try {
    term_->WaitKey(screen_);
    ADD_FAILURE() << "WaitKey returned";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.status, 128 + SIGHUP);
  }
}

// An exit signal while the program waits for a key ends it by ProgramEnd,
// with the terminal restored by the normal way out.
TEST(ExitSignalsDeathTest, SignalDuringKeyWaitEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EXIT(
        {
          InstallExitSignalHandlers();
          testing::PtySession pty(25, 80);
          CursesTerminal term(pty.out, pty.in, kTermType);
          std::thread killer([sig] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::kill(::getpid(), sig);
          });
          int status = 1;
          try {
            term.WaitKey(Screen{});
          } catch (const ProgramEnd& e) {
            status = e.status;
          }
          killer.join();
          term.Restore();
          std::_Exit(status);
        },
        ::testing::ExitedWithCode(128 + sig), "")
        << sig;
  }
}

}  // namespace
}  // namespace qs
