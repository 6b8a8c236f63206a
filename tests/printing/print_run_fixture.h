// Scenario fixture for the print run: a label file of numbered labels with
// their indexes merged, a form description chosen by the test, and the
// print-selection menu run with scripted keys. Expected printer output is
// written with the helpers below, line by line as the form prints it.
#pragma once
#include <string>
#include <vector>

#include "labeldata/index_files.h"
#include "printing/form_description.h"
#include "printing/print_selection.h"
#include "print_fixture.h"

namespace qs::testing {

// A form description: a name and the twelve measurements in their order
// (SingleLines, DoubleLines, TopLines, Across, GapWidth, ReturnMargin,
// ReturnGap, MessageMargin, MessageGap, AddressMargin, LabelGap,
// RowsPerSheet).
inline std::string Description(const std::array<int, 12>& m) {
  std::string d = "TEST FORM";
  d.resize(kFormNameLength, ' ');
  for (int v : m) {
    std::string f = std::to_string(v);
    if (f.size() < 2) f.insert(0, 2 - f.size(), ' ');
    d += f.substr(0, 2);
  }
  return d;
}

inline std::string Pad(std::string s, size_t width = 30) {
  s.resize(width, ' ');
  return s;
}
inline std::string Sp(int n) { return std::string(static_cast<size_t>(n), ' '); }
inline std::string Line(const std::string& text) { return text + "\r\n"; }
inline std::string Blanks(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "          \r\n";
  return out;
}
constexpr char kFormFeed = '\f';

// Label k (1-based) as the tests print it with the default print lines
// (address lines 1-3 and city ST ZIP on lines 1-4).
inline LabelRecord Label(int k, const std::string& sort_prefix = "PERSON ") {
  LabelRecord r;
  std::string num = (k < 10 ? "0" : "") + std::to_string(k);
  r.SetField(1, sort_prefix + num);
  r.SetField(2, num + " MAIN ST");
  r.SetField(3, "SUITE " + num);
  r.SetField(4, "BOX " + num);
  r.SetField(5, "TOWN");
  r.SetField(6, "OH");
  r.SetField(7, "45319");
  r.SetField(10, std::string(kEmptyActionDate));
  r.SetField(15, "01-02-1987");
  return r;
}
// The four text lines of Label(k), each 30 characters.
inline std::vector<std::string> LabelLinesOf(int k) {
  std::string num = (k < 10 ? "0" : "") + std::to_string(k);
  return {Pad(num + " MAIN ST"), Pad("SUITE " + num), Pad("BOX " + num),
          Pad("TOWN OH 45319")};
}

// A word of printed text and where the printer puts it: page from 0,
// column and line from 1.
struct PlacedWord {
  int page, line, column;
  std::string text;
};

// The words of a printer run, split at spaces, with their places.
inline std::vector<PlacedWord> WordsOf(const std::string& printed) {
  std::vector<PlacedWord> words;
  int page = 0, line = 1, column = 1;
  for (size_t i = 0; i < printed.size(); ++i) {
    const char c = printed[i];
    if (c == '\f') {
      ++page, line = 1, column = 1;
    } else if (c == '\n') {
      ++line;
    } else if (c == '\r') {
      column = 1;
    } else {
      if (c != ' ') {
        if (i == 0 || printed[i - 1] == ' ' || printed[i - 1] == '\n' || printed[i - 1] == '\r' ||
            printed[i - 1] == '\f')
          words.push_back({page, line, column, ""});
        words.back().text += c;
      }
      ++column;
    }
  }
  // A run ending in a form feed has no words on the page after it.
  return words;
}

class PrintRunScenario : public PrintScenario {
 protected:
  // Stores the labels in records 10 onwards and merges their index
  // entries, as the label manager hands the file over.
  // The merge needs the label manager's work buffer, so the labels are
  // stored through a System of the label manager's size.
  void AddLabels(const std::vector<LabelRecord>& labels) {
    System& sys = *ts.sys;
    sys.labels.Close();
    System manager(ts.term, ts.printer, kManagerWorkBufferBytes, TrapKind::kManager);
    manager.shared = sys.shared;
    LabelFileState& st = manager.file();
    manager.labels.Open(st.LabelFileName);
    int32_t n = st.HighestRecord;
    // Merged whenever the pending list is full, as the label manager does.
    auto merge = [&] {
      st.HighestRecord = n;
      st.RecordCount = n - 9;
      manager.labels.WriteHeader(st);
      manager.indexes.RebuildIndexes();
    };
    for (const LabelRecord& r : labels) {
      if (manager.pending.PendingAdds >= manager.pending.AddCapacity) merge();
      ++n;
      manager.labels.WriteRecord(n, r);
      QueueAddition(manager.pending, r, n);
    }
    merge();
    manager.labels.WriteEntryCounts(st.IndexEntryCounts);
    manager.CloseAll();
    sys.shared.file = st;
    sys.labels.Open(st.LabelFileName);
  }
  void AddNumberedLabels(int count) {
    std::vector<LabelRecord> v;
    for (int k = 1; k <= count; ++k) v.push_back(Label(k));
    AddLabels(v);
  }

  // The print-selection menu on form `s.FormNumber` described by `desc`,
  // with the keys queued. True when the user left the menu.
  bool Select(const PrintSettings& s, const std::string& desc,
              std::initializer_list<std::string> keys) {
    prog.settings = s;
    prog.FormDescription = desc;
    term().Keys(keys);
    try {
      PrintSelectionMenu(prog);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
  const std::string& Printed() const { return ts.printer.output; }
};

}  // namespace qs::testing
