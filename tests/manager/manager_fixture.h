// Scenario fixture for the label manager's screens: a whole System on the
// scripted terminal, label files built straight through the label data
// layer (fast, for files of many labels), and the program's own screen
// dispatch, stopped once it would leave the file menu and the record screen
// or the script runs out.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "manager/screens.h"
#include "platform/drives.h"
#include "platform/record_file.h"
#include "support/test_system.h"

namespace qs::testing {

// Reverse video of the normal colours puts light grey (7) behind the text.
inline bool Reversed(const Cell& c) { return ((c.attr >> 4) & 7) == 7; }

// A label with a sort line, an address line and optional keywords.
inline LabelRecord MakeLabel(const std::string& sort_line, const std::string& address = "",
                             std::vector<std::string> keywords = {}) {
  LabelRecord r;
  r.SetField(1, sort_line);
  r.SetField(2, address);
  r.SetField(10, kEmptyActionDate);
  for (size_t k = 0; k < keywords.size() && k < 4; ++k)
    r.SetField(11 + static_cast<int>(k), keywords[k]);
  r.SetField(15, "01-02-1987");
  return r;
}

// Sort line of the n-th generated label: "LABEL 00001" ... in index order.
inline std::string NthSortLine(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "LABEL %05d", n);
  return buf;
}

class ManagerScenario : public ::testing::Test {
 protected:
  // The help file is open from start-up on.
  ManagerScenario() { ts.sys->help.Open("LKSHELPF.TTT"); }

  System& sys() { return *ts.sys; }
  ScriptedTerminal& term() { return ts.term; }
  const Screen& screen() { return ts.screen(); }
  std::string Text(int row, int col, int width) { return ts.Text(row, col, width); }
  BrowseState& browse() { return ts.sys->browse(); }
  LabelFileState& file() { return ts.sys->file(); }
  PendingLists& pending() { return ts.sys->pending; }

  // Creates and opens a new, empty label file "B:<name>.LKF" with its six
  // empty index files, as filename entry leaves a new file.
  void CreateLabelFile(const std::string& name = "TEST") {
    LabelFileState& st = file();
    st.LabelFileName = "B:" + name + ".LKF";
    st.DriveSpec = "B:";
    for (int i = 0; i < 6; ++i) st.IndexFileNames[i] = "B:" + name + kIndexExtensions[i];
    sys().labels.Open(st.LabelFileName);
    sys().labels.Create(st);
    for (int i = 0; i < 6; ++i) {
      RecordFile f;
      f.Open(ResolveFileName(st.IndexFileNames[i]), kIndexEntryLength[i]);
    }
  }

  // Saves labels and sorts them into the indexes, as a run of new entries
  // would, but without typing them.
  void AddLabels(const std::vector<LabelRecord>& labels) {
    for (const LabelRecord& r : labels) {
      if (pending().PendingAdds >= PendingLists::kMaxAdds) sys().indexes.RebuildIndexes();
      const int32_t n = sys().labels.SaveLabel(file(), r);
      QueueAddition(pending(), r, n);
    }
    sys().indexes.RebuildIndexes();
  }
  void AddNumberedLabels(int count) {
    std::vector<LabelRecord> v;
    for (int i = 1; i <= count; ++i) v.push_back(MakeLabel(NthSortLine(i), "ADDRESS"));
    AddLabels(v);
  }

  // Runs the screens from `first` through the program's own dispatch: the
  // file menu and the record screen run here; any other screen ends the run
  // and is returned. kEnd is returned when the script ran out or the
  // program ended.
  Next Run(Next first) {
    try {
      return RunScreens(sys(), first, [](Next n) {
        return n != Next::kFileMenu && n != Next::kRecordStart && n != Next::kRedisplay &&
               n != Next::kKeyLoop;
      });
    } catch (const ScriptExhausted&) {
      return Next::kEnd;
    } catch (const ProgramEnd&) {
      program_ended = true;
      return Next::kEnd;
    }
  }
  // Set when the error box ended the program (Esc).
  bool program_ended = false;

  // A script that runs out leaves the screens where they waited: a later
  // Run starts over at a screen's beginning. This puts the console's
  // variables back as they were at the start, so a screen drawn again
  // comes out cell for cell as before.
  void FreshConsole() {
    sys().cs() = ConsoleState();
    term().Clear();
  }

  // The record screen of the open file, keys typed afterwards.
  void StartRecordScreen() { ASSERT_EQ(Run(Next::kRecordStart), Next::kEnd) << Dump(); }

  std::string ShownSortLine() { return Text(2, 3, 30); }
  std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  std::string Dump() { return screen().Dump(); }

  std::string HostFile(const std::string& dos_name) {
    return ts.ReadHostFile(ResolveFileName(dos_name));
  }

  TestSystem ts;
};

}  // namespace qs::testing
