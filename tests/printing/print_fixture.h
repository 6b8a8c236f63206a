// Scenario fixture for the printing program's screens: a whole System with
// the printing program's trap and work buffer on the scripted terminal, a
// label file with chosen print settings on drive B, and runs of the print
// menu that end where the script runs out or where the user leaves.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "labeldata/label_file.h"
#include "labeldata/print_settings.h"
#include "printing/print_menu.h"
#include "printing/print_program.h"
#include "support/test_system.h"

namespace qs::testing {

// Reverse video of the normal colours puts light grey (7) behind the text.
inline bool Reversed(const Cell& c) { return ((c.attr >> 4) & 7) == 7; }
inline int Foreground(const Cell& c) { return c.attr & 15; }
constexpr uint8_t kBlinkBit = 0x80;

constexpr char kArrow = static_cast<char>(26);

class PrintScenario : public ::testing::Test {
 protected:
  PrintScenario() : ts(kPrintingWorkBufferBytes, TrapKind::kPrinting), prog(*ts.sys) {
    ts.UseColourPalette();
    LabelFileState& st = ts.sys->file();
    st.LabelFileName = "B:TEST.LKF";
    st.DriveSpec = "B:";
    for (int i = 0; i < 6; ++i) st.IndexFileNames[i] = std::string("B:TEST") + kIndexExtensions[i];
    ts.sys->labels.Open(st.LabelFileName);
    ts.sys->labels.Create(st);
    st.RecordCount = 3;  // as the label manager hands it over
  }

  // Writes `s` into records 1-8 of the label file, as a label file that
  // was printed from before holds them.
  void StoreSettings(const PrintSettings& s) {
    for (int n = 1; n <= 8; ++n) {
      LabelRecord r = ts.sys->labels.ReadRecord(n);
      ApplyPrintSettings(s, n, r);
      ts.sys->labels.WriteRecord(n, r);
    }
  }

  // Record n as it stands in the label file on disk.
  std::string FileRecord(int n) {
    const std::string bytes = ts.ReadHostFile(ts.DrivePath('B', "TEST.LKF"));
    return bytes.substr(static_cast<size_t>(n - 1) * kLabelRecordLength, kLabelRecordLength);
  }
  PrintSettings SavedSettings() {
    std::array<LabelRecord, 8> records;
    for (int n = 1; n <= 8; ++n) {
      const std::string r = FileRecord(n);
      std::copy(r.begin(), r.end(), records[n - 1].bytes.begin());
    }
    return ReadPrintSettings(records);
  }
  int16_t FileInt(int record, int offset) {
    const std::string r = FileRecord(record);
    return static_cast<int16_t>(static_cast<uint8_t>(r[offset]) |
                                (static_cast<uint8_t>(r[offset + 1]) << 8));
  }

  // Start-up, then the print menu with the keys queued so far. True when
  // the user left the print menu; false when the script ran out first.
  bool Run() {
    try {
      PrintProgramStartUp(prog);
      RunPrintMenu(prog);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
  // Start-up with `s` in the file, then the keys.
  bool RunWith(const PrintSettings& s, std::initializer_list<std::string> keys) {
    StoreSettings(s);
    term().Keys(keys);
    return Run();
  }

  ScriptedTerminal& term() { return ts.term; }
  const Screen& screen() { return ts.screen(); }
  const Cell& at(int row, int col) { return screen().at(row, col); }
  std::string Text(int row, int col, int width) { return ts.Text(row, col, width); }
  std::string Dump() { return screen().Dump(); }
  ConsoleState& cs() { return ts.sys->cs(); }
  PrintSettings& settings() { return prog.settings; }

  static PrintSettings Form(int n) {
    PrintSettings s;
    s.FormNumber = static_cast<int16_t>(n);
    return s;
  }
  static std::string Padded(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
  }

  TestSystem ts;
  PrintProgram prog;
};

}  // namespace qs::testing
