// What the terminal receives, through the real ncurses backend on a
// pseudo-terminal whose output is read and counted.
//
//   TypedCharacter: the line editor (EditLine, single field) taking typed
//     characters; the keys go in as bytes on the terminal's keyboard side
//     and come back through the backend's key decoding. Counter
//     bytes_per_char (target: at most 64).
//   TypedCharacterInsert: the same in insert mode inside a filled field,
//     where each character shifts the rest of the field.
//   HelpPage: ShowTextPage paging through the help file's pages.
//     Counter bytes_per_page.
//
// Baselines measured in the same run, on the same terminal:
//   one_cell: a Present after one changed cell, the least any change costs;
//   full_repaint: a Present after every cell changed (to text without
//     repeated characters).
// Each benchmark reports x_one_cell and x_full_repaint, its bytes as a ratio
// of those baselines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../tests/platform/pty_session.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/help_file.h"
#include "labeldata/work_buffer.h"
#include "platform/curses_terminal.h"
#include "platform/error_trap.h"
#include "platform/terminal.h"

namespace qs {
namespace {

constexpr const char* kTermType = "xterm-256color";
constexpr int kFieldRow = 2, kFieldFirst = 3, kFieldLast = 32;

// Hands each key of a script to the real terminal as the bytes a keyboard
// sends, then lets the backend read and decode it.
class KeyFeed : public Terminal {
 public:
  KeyFeed(CursesTerminal& real, testing::PtySession& pty) : real_(real), pty_(pty) {}
  void Script(std::vector<std::string> typed) {
    script_ = std::move(typed);
    next_ = 0;
  }
  void Present(const Screen& s) override { real_.Present(s); }
  std::optional<std::string> PollKey() override { return real_.PollKey(); }
  std::string WaitKey(const Screen& s) override {
    if (next_ >= script_.size()) throw std::runtime_error("key script ran out");
    pty_.Send(script_[next_++]);
    return real_.WaitKey(s);
  }
  void Beep() override { real_.Beep(); }

 private:
  CursesTerminal& real_;
  testing::PtySession& pty_;
  std::vector<std::string> script_;
  size_t next_ = 0;
};

// Any failure in a benchmark is a broken set-up, not something to retry.
class FailTrap : public ErrorTrap {
 public:
  TrapAnswer Failed(int code, int location) override {
    throw std::runtime_error("i/o error " + std::to_string(code) + " at " +
                             std::to_string(location));
  }
};

struct Rig {
  Rig() : term(pty.out, pty.in, kTermType), feed(term, pty), con(feed, st, work) {
    st.ScreenFg = 14;
    st.ScreenBg = 1;
  }
  testing::PtySession pty{25, 80};
  CursesTerminal term;
  KeyFeed feed;
  ConsoleState st;
  WorkBuffer work = GetWorkBuffer(kManagerWorkBufferBytes);
  Console con;

  // Presents the console's screen; the bytes that took.
  size_t PresentAndCount() {
    const size_t before = pty.Settled().size();
    con.Present();
    return pty.Settled().size() - before;
  }
};

// A screen like the record screen: a filled form, status column, key line.
void DrawRecordLikeScreen(Console& con) {
  con.ClearScreen();
  for (int r = 1; r <= 15; ++r)
    con.Put(r, 1, "Field caption  " + std::string(28, static_cast<char>('a' + r)), 13);
  con.Put(1, 61, "today's date:", 13);
  con.Put(2, 61, "01-25-1987", 13);
  con.KeyBox(24, 3, 3, "Esc");
  con.Put(24, 11, "To finish", 11);
  con.Put(kFieldRow, kFieldFirst, std::string(kFieldLast - kFieldFirst + 1, ' '), 14);
}

struct Baselines {
  double one_cell = 0;
  double full_repaint = 0;
};

// Measured once per run, on a rig of their own.
const Baselines& MeasureBaselines() {
  static const Baselines b = [] {
    Baselines out;
    Rig rig;
    DrawRecordLikeScreen(rig.con);
    rig.PresentAndCount();
    rig.con.screen().at(10, 20).ch = 'Q';
    out.one_cell = static_cast<double>(rig.PresentAndCount());
    // Text without runs of one character, so the terminal's repeat
    // sequence cannot shorten it.
    auto& cells = rig.con.screen().cells;
    for (size_t i = 0; i < cells.size(); ++i)
      cells[i] = Cell{static_cast<uint8_t>('A' + (i * 7) % 26), 0x4F};
    out.full_repaint = static_cast<double>(rig.PresentAndCount());
    return out;
  }();
  return b;
}

void Report(benchmark::State& state, const char* name, double per_unit) {
  const Baselines& b = MeasureBaselines();
  state.counters[name] = per_unit;
  state.counters["one_cell"] = b.one_cell;
  state.counters["full_repaint"] = b.full_repaint;
  state.counters["x_one_cell"] = b.one_cell > 0 ? per_unit / b.one_cell : 0;
  state.counters["x_full_repaint"] = b.full_repaint > 0 ? per_unit / b.full_repaint : 0;
}

void TypeIntoField(benchmark::State& state, bool insert) {
  InstallExitSignalHandlers();
  Rig rig;
  ConsoleState& st = rig.st;
  const std::string typed = "QUILLSTONE LABELS 1987";
  size_t bytes = 0, chars = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DrawRecordLikeScreen(rig.con);
    if (insert)
      rig.con.Put(kFieldRow, kFieldFirst, std::string(kFieldLast - kFieldFirst + 1, 'x'), 14);
    rig.con.Present();
    st.EditRow = st.EditFirstRow = st.EditLastRow = kFieldRow;
    st.EditCol = st.EditFirstCol = kFieldFirst;
    st.EditLastCol = kFieldLast;
    st.EditSingle = 1;
    st.EditForm = st.EditDate = st.EditUpper = 0;
    std::vector<std::string> keys;
    if (insert) keys.push_back("\x1b[2~");  // Ins, as the keyboard sends it
    for (char c : typed) keys.emplace_back(1, c);
    keys.push_back("\r");
    rig.feed.Script(keys);
    rig.con.Present();
    const size_t start = rig.pty.Settled().size();
    state.ResumeTiming();

    rig.con.EditLine();

    state.PauseTiming();
    bytes += rig.pty.Settled().size() - start;
    chars += typed.size();
    state.ResumeTiming();
  }
  // Starting the edit (cursor, field colours), the Ins and the closing
  // Return are charged to the typed characters: the figure is an upper
  // bound.
  Report(state, "bytes_per_char", chars ? static_cast<double>(bytes) / chars : 0);
}

void BM_TypedCharacter(benchmark::State& state) { TypeIntoField(state, false); }
void BM_TypedCharacterInsert(benchmark::State& state) { TypeIntoField(state, true); }

std::string HelpFilePath() {
  if (const char* p = std::getenv("QUILLSTONE_HELPFILE")) return p;
  char exe[PATH_MAX] = {};
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "LKSHELPF.TTT";
  return (std::filesystem::path(std::string(exe, static_cast<size_t>(n))).parent_path() /
          "LKSHELPF.TTT")
      .string();
}

void BM_HelpPage(benchmark::State& state) {
  InstallExitSignalHandlers();
  const std::string source = HelpFilePath();
  if (!std::filesystem::exists(source)) {
    state.SkipWithError(("no help file at " + source).c_str());
    return;
  }
  // A private copy: opening may create or write the file.
  char tmpl[] = "/tmp/quillstone-bench-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const std::string copy = dir + "/LKSHELPF.TTT";
  std::filesystem::copy_file(source, copy);
  {
    Rig rig;
    FailTrap trap;
    HelpFile help(trap);
    help.Open(copy);
    ConsoleState& st = rig.st;
    st.NormalFg = 14;
    int page = kHelpFirst;
    st.HelpPage = static_cast<int16_t>(page);
    ShowTextPage(rig.con, help);
    rig.PresentAndCount();
    size_t bytes = 0, pages = 0;
    for (auto _ : state) {
      page = page + 5 > kHelpLast ? kHelpFirst : page + 5;
      st.HelpPage = static_cast<int16_t>(page);
      ShowTextPage(rig.con, help);
      state.PauseTiming();
      bytes += rig.PresentAndCount();
      ++pages;
      state.ResumeTiming();
    }
    help.Close();
    Report(state, "bytes_per_page", pages ? static_cast<double>(bytes) / pages : 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

BENCHMARK(BM_TypedCharacter)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedCharacterInsert)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HelpPage)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
