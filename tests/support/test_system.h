// A whole program's System on the scripted terminal, in a private temporary
// directory: drives A-D are its subdirectories A/ to D/ (created), the
// current directory is the temporary directory, the built help file is
// copied in as LKSHELPF.TTT, today's date is fixed at 01-25-1987, printer
// output goes to memory, and every file call goes through `fs`.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "console/system.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"
#include "platform/printer.h"
#include "platform/scripted_terminal.h"

namespace qs::testing {

struct TestSystem {
  explicit TestSystem(int work_bytes = kManagerWorkBufferBytes,
                      TrapKind kind = TrapKind::kManager, bool copy_help = true)
      : old_cwd(std::filesystem::current_path()) {
    for (char d = 'A'; d <= 'D'; ++d) {
      std::string dir = tmp.path() + "/" + d;
      std::filesystem::create_directories(dir);
      std::string var = std::string("QUILLSTONE_DRIVE_") + d;
      ::setenv(var.c_str(), dir.c_str(), 1);
    }
    std::filesystem::current_path(tmp.path());
    fs.today = "01-25-1987";
#ifdef QUILLSTONE_HELPFILE
    if (copy_help)
      std::filesystem::copy_file(QUILLSTONE_HELPFILE, tmp.path() + "/LKSHELPF.TTT",
                                 std::filesystem::copy_options::overwrite_existing);
#endif
    sys = std::make_unique<System>(term, printer, work_bytes, kind, fs);
  }
  ~TestSystem() {
    sys.reset();
    std::filesystem::current_path(old_cwd);
    for (char d = 'A'; d <= 'D'; ++d) {
      std::string var = std::string("QUILLSTONE_DRIVE_") + d;
      ::unsetenv(var.c_str());
    }
  }

  // The colour palette as start-up sets it with colour on: yellow on blue,
  // light cyan key lines, light magenta highlights.
  void UseColourPalette() {
    ConsoleState& cs = sys->cs();
    cs.ColourOn = 1;
    cs.NormalFg = 14;
    cs.NormalBg = 1;
    cs.CurrentBg = 1;
    cs.HighlightFg = 13;
    cs.KeyLineFg = 11;
  }

  // Host path of a file on drive `d`.
  std::string DrivePath(char d, const std::string& name) const {
    return tmp.path() + "/" + d + "/" + name;
  }
  std::string ReadHostFile(const std::string& host_path) const {
    std::ifstream in(host_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const Screen& screen() const { return sys->con.screen(); }
  // Text of `width` cells at (row, col) of the console's screen.
  std::string Text(int row, int col, int width) const {
    return screen().Text(row, col, width);
  }
  std::string Row(int row) const { return screen().RowText(row); }

  TempDir tmp;
  std::filesystem::path old_cwd;
  ScriptedTerminal term;
  MemoryPrinter printer;
  FaultyFileSystem fs;  // the System's file calls, for tests to fail or watch
  std::unique_ptr<System> sys;
};

}  // namespace qs::testing
