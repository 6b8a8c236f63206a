// The ncursesw backend. Cells are drawn as wide characters through the code
// page 437 glyph table, so no cell byte ever reaches the terminal as a
// control character; the last drawn screen is kept so a Present sends only
// the cells that changed.
#include "platform/curses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <ncurses.h>
#include <term.h>
#include <termios.h>

#include <chrono>
#include <clocale>
#include <cstring>
#include <deque>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/error_trap.h"
#include "platform/terminal_style.h"

namespace qs {
namespace {

constexpr int kWaitSliceMs = 150;  // how often a key wait looks for signals
constexpr int kEscDelayMs = 25;    // Esc alone is told from Esc sequences
// A key wait that keeps coming back at once with nothing means the input
// has ended (closed terminal, end of file): after this many in a row the
// program ends as if hung up, rather than spinning.
constexpr int kEmptyReadsForGone = 20;

// DECSCUSR shapes: 4 steady underline, 2 steady block, 0 the default.
constexpr int kShapeUnderline = 4;
constexpr int kShapeBlock = 2;
constexpr int kShapeDefault = 0;

FILE* g_cap_out = nullptr;  // where tputs sends the cursor-shape sequences
int PutCapChar(int c) { return std::fputc(c, g_cap_out); }

// A string capability, or null when the terminal has none.
const char* StringCap(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
  return s;
}

NamedKey NamedKeyOf(wint_t code) {
  switch (code) {
    case KEY_UP: return NamedKey::kUp;
    case KEY_DOWN: return NamedKey::kDown;
    case KEY_LEFT: return NamedKey::kLeft;
    case KEY_RIGHT: return NamedKey::kRight;
    case KEY_IC: return NamedKey::kIns;
    case KEY_DC: return NamedKey::kDel;
    case KEY_BACKSPACE: return NamedKey::kBackspace;
    case KEY_ENTER: return NamedKey::kEnter;
    default: return NamedKey::kOther;
  }
}

// Makes the character type UTF-8 where the user's locale is not, so the
// glyphs can be drawn; true when the terminal gets UTF-8.
bool ChooseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return true;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr &&
      std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
    return true;
  return false;
}

}  // namespace

struct CursesTerminal::Impl {
  SCREEN* scr = nullptr;
  FILE* out = nullptr;
  int in_fd = -1;
  bool active = false;
  bool utf8 = true;
  PairPlan plan;
  const char* set_shape = nullptr;    // Ss
  const char* reset_shape = nullptr;  // Se
  int shape_sent = -1;  // DECSCUSR shape last sent, -1 none, -2 unknown
  TerminalMode outside;  // the user's mode, given back at the end
  bool mode_handed = false;  // `outside` came from a partner program
  int visibility = -1;  // curs_set value last set

  Screen wanted;    // the screen last handed to Present
  Screen drawn;     // what the terminal shows, when have_drawn
  bool have_drawn = false;
  bool notice_shown = false;

  bool TooSmall() const { return LINES < kRows || COLS < kCols; }

  void DrawCell(int row, int col, const Cell& cell, bool mono) {
    const CellStyle st = StyleOfAttribute(cell.attr, mono, plan);
    attr_t a = A_NORMAL;
    if (st.bold) a |= A_BOLD;
    if (st.blink) a |= A_BLINK;
    if (st.reverse) a |= A_REVERSE;
    const char32_t glyph = Cp437ToUnicode(cell.ch);
    wchar_t wch[2] = {
        utf8 ? static_cast<wchar_t>(glyph)
             : static_cast<wchar_t>(static_cast<unsigned char>(AsciiStandIn(glyph))),
        0};
    cchar_t cc;
    setcchar(&cc, wch, a, static_cast<short>(st.pair), nullptr);
    mvwadd_wch(stdscr, row - 1, col - 1, &cc);
  }

  void SetVisibility(int v) {
    if (v == visibility) return;
    curs_set(v);
    visibility = v;
  }

  // Sends a DECSCUSR shape once the screen is flushed, where the terminal
  // knows the sequence.
  void SendShape(int shape) {
    if (set_shape == nullptr || shape == shape_sent) return;
    g_cap_out = out;
    tputs(tparm(const_cast<char*>(set_shape), shape, 0, 0, 0, 0, 0, 0, 0, 0), 1,
          PutCapChar);
    std::fflush(out);
    shape_sent = shape;
  }

  void ShowNotice() {
    werase(stdscr);
    SetVisibility(0);
    // The notice wrapped at word boundaries to the terminal's width.
    const std::string text = kTooSmallNotice;
    const int width = COLS > 0 ? COLS : 1;
    int row = 0;
    size_t pos = 0;
    while (pos < text.size() && row < LINES) {
      size_t end = pos + static_cast<size_t>(width);
      if (end >= text.size()) {
        end = text.size();
      } else {
        size_t space = text.rfind(' ', end);
        if (space != std::string::npos && space > pos) end = space;
      }
      mvwaddnstr(stdscr, row++, 0, text.c_str() + pos, static_cast<int>(end - pos));
      pos = end;
      while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    clearok(stdscr, TRUE);
    wrefresh(stdscr);
    notice_shown = true;
    have_drawn = false;
  }

  void Draw() {
    if (TooSmall()) {
      if (!notice_shown) ShowNotice();
      return;
    }
    if (notice_shown) {
      notice_shown = false;
      have_drawn = false;
    }
    // A change of mode changes every cell's look: all cells are drawn again,
    // and ncurses still sends only what differs on the terminal.
    const bool full = !have_drawn || drawn.monochrome != wanted.monochrome;
    if (!have_drawn) {
      werase(stdscr);
      clearok(stdscr, TRUE);
    }
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) {
        const Cell& cell = wanted.at(r, c);
        if (full || !(drawn.at(r, c) == cell)) DrawCell(r, c, cell, wanted.monochrome);
      }
    const Cursor& cur = wanted.cursor;
    if (cur.visible) {
      wmove(stdscr, cur.row - 1, cur.col - 1);
      SetVisibility(cur.shape == CursorShape::Block ? 2 : 1);
    } else {
      wmove(stdscr, 0, 0);
      SetVisibility(0);
    }
    wrefresh(stdscr);
    if (cur.visible)
      SendShape(cur.shape == CursorShape::Block ? kShapeBlock : kShapeUnderline);
    drawn = wanted;
    have_drawn = true;
  }

  // A resize redraws everything: the notice while too small, else the
  // whole screen.
  void Resized() {
    notice_shown = false;
    have_drawn = false;
    Draw();
  }

  // Reads one input within the current timeout. Returns a system key, or
  // nothing (no input, a resize, an ignored key, or any key while the
  // terminal is too small). `got_input` tells whether anything was read.
  std::optional<std::string> ReadOne(bool* got_input) {
    wint_t code = 0;
    const int r = wget_wch(stdscr, &code);
    *got_input = r != ERR;
    if (r == ERR) return std::nullopt;
    if (r == KEY_CODE_YES && code == KEY_RESIZE) {
      Resized();
      return std::nullopt;
    }
    if (TooSmall()) return std::nullopt;
    if (r == KEY_CODE_YES) return SystemKeyForNamed(NamedKeyOf(code));
    TypedKeys typed = SystemKeysForCharacter(static_cast<char32_t>(code));
    if (typed.unmatched) beep();
    if (typed.keys.empty()) return std::nullopt;
    pending.insert(pending.end(), typed.keys.begin() + 1, typed.keys.end());
    return typed.keys.front();
  }

  // Keys of one typed character that come after its first (a close plain
  // form of more than one letter), given before anything read later.
  std::deque<std::string> pending;

  std::optional<std::string> TakePending() {
    if (pending.empty()) return std::nullopt;
    std::string key = std::move(pending.front());
    pending.pop_front();
    return key;
  }
};

namespace {

[[noreturn]] void EndForSignal() { throw ProgramEnd{128 + PendingExitSignal()}; }

bool InputHungUp(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 &&
         (p.revents & POLLIN) == 0;
}

}  // namespace

static_assert(sizeof(termios) <= TerminalMode::kCapacity);

CursesTerminal::CursesTerminal(FILE* out, FILE* in, const char* term_type,
                               const TerminalMode* handed_mode)
    : impl_(std::make_unique<Impl>()) {
  impl_->utf8 = ChooseUtf8Locale();
  impl_->out = out;
  impl_->in_fd = fileno(in);
  if (handed_mode != nullptr && handed_mode->size == sizeof(termios)) {
    impl_->outside = *handed_mode;
    impl_->mode_handed = true;
    // The partner may have changed the cursor's shape: reset it at the end.
    impl_->shape_sent = -2;
  } else {
    termios t{};
    if (tcgetattr(impl_->in_fd, &t) == 0) {
      std::memcpy(impl_->outside.bytes.data(), &t, sizeof t);
      impl_->outside.size = sizeof t;
    }
  }
  use_env(TRUE);
  use_tioctl(TRUE);
  impl_->scr = newterm(term_type, out, in);
  if (impl_->scr == nullptr)
    throw std::runtime_error("cannot use this terminal (check TERM)");
  set_term(impl_->scr);
  impl_->active = true;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  if (has_colors()) {
    start_color();
    impl_->plan = PlanPairs({COLORS, COLOR_PAIRS});
    for (int p = 1; p < impl_->plan.pairs; ++p)
      init_pair(static_cast<short>(p), static_cast<short>(impl_->plan.Foreground(p)),
                static_cast<short>(impl_->plan.Background(p)));
  }
  impl_->set_shape = StringCap("Ss");
  impl_->reset_shape = StringCap("Se");
  impl_->SetVisibility(0);
}

CursesTerminal::~CursesTerminal() {
  Restore();
  if (impl_->scr != nullptr) delscreen(impl_->scr);
}

void CursesTerminal::Present(const Screen& screen) {
  set_term(impl_->scr);
  impl_->wanted = screen;
  impl_->Draw();
}

std::optional<std::string> CursesTerminal::PollKey() {
  if (ExitSignalPending()) EndForSignal();
  set_term(impl_->scr);
  wtimeout(stdscr, 0);
  if (auto key = impl_->TakePending()) return key;
  for (;;) {
    bool got = false;
    auto key = impl_->ReadOne(&got);
    if (key) return key;
    if (!got) return std::nullopt;
  }
}

std::string CursesTerminal::WaitKey(const Screen& screen) {
  Present(screen);
  if (auto key = impl_->TakePending()) return *key;
  wtimeout(stdscr, kWaitSliceMs);
  int empty_at_once = 0;
  for (;;) {
    if (ExitSignalPending()) EndForSignal();
    const auto start = std::chrono::steady_clock::now();
    bool got = false;
    auto key = impl_->ReadOne(&got);
    if (key && !ExitSignalPending()) return *key;
    if (got) {
      empty_at_once = 0;
      continue;
    }
    const bool at_once = std::chrono::steady_clock::now() - start <
                         std::chrono::milliseconds(kWaitSliceMs / 2);
    empty_at_once = at_once ? empty_at_once + 1 : 0;
    if (empty_at_once >= kEmptyReadsForGone || InputHungUp(impl_->in_fd))
      throw ProgramEnd{128 + SIGHUP};
  }
}

void CursesTerminal::Beep() {
  set_term(impl_->scr);
  beep();
}

void CursesTerminal::Restore() {
  if (!impl_->active) return;
  impl_->active = false;
  set_term(impl_->scr);
  if (impl_->shape_sent != -1) {
    g_cap_out = impl_->out;
    if (impl_->reset_shape != nullptr)
      tputs(impl_->reset_shape, 1, PutCapChar);
    else
      impl_->SendShape(kShapeDefault);
    std::fflush(impl_->out);
  }
  curs_set(1);
  endwin();
  // ncurses gives back the mode it found at its start, which after a
  // switch is the partner's program mode: the user's own comes from the
  // state instead.
  if (impl_->mode_handed) {
    termios t{};
    std::memcpy(&t, impl_->outside.bytes.data(), sizeof t);
    tcsetattr(impl_->in_fd, TCSADRAIN, &t);
  }
}

TerminalMode CursesTerminal::OutsideMode() const { return impl_->outside; }

void CursesTerminal::GiveBackHandedOverTerminal(FILE* out, FILE* in) {
  const int in_fd = fileno(in);
  if (!isatty(in_fd)) return;
  int status = 0;
  if (setupterm(nullptr, fileno(out), &status) == OK) {
    g_cap_out = out;
    for (const char* cap : {"rmkx", "cnorm", "sgr0", "rmcup"}) {
      const char* s = StringCap(cap);
      if (s != nullptr) tputs(s, 1, PutCapChar);
    }
    std::fflush(out);
    del_curterm(cur_term);
  }
  termios t{};
  if (tcgetattr(in_fd, &t) != 0) return;
  t.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
  t.c_iflag |= ICRNL;
  t.c_oflag |= OPOST | ONLCR;
  tcsetattr(in_fd, TCSADRAIN, &t);
}

}  // namespace qs
