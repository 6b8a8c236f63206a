// Set-up shared by the benchmarks that work on a large label file through a
// whole System: a private drive B, a label file written in bulk with one
// index as a merge would leave it, an empty one for an import to fill, and
// the print runs' labels and form.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "console/system.h"
#include "labeldata/file_format.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "labeldata/label_record.h"
#include "manager/transport_run.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/scripted_terminal.h"
#include "printing/form_description.h"

namespace qs {

// A private directory as drive B, removed at the end. `tmpl` is a mkdtemp
// template ending in XXXXXX.
struct BenchDrive {
  explicit BenchDrive(std::string tmpl) {
    dir = ::mkdtemp(tmpl.data());
    ::setenv("QUILLSTONE_DRIVE_B", dir.c_str(), 1);
  }
  ~BenchDrive() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

// Creates `name` ("B:NAME.LKF") in `sys` with `count` labels in records 10
// onwards, label i (from 0) being make_label(i). Only index `slot` (0-5)
// is filled, sorted, with the labels' entries; the other five are empty.
// The header holds the count, the highest record, the edit date 01-02-1987
// and the one index's entry count.
template <class MakeLabel>
void WriteLargeLabelFile(System& sys, const std::string& name, int count, int slot,
                         MakeLabel make_label) {
  LabelFileState& st = sys.file();
  st.LabelFileName = name;
  st.DriveSpec = name.substr(0, 2);
  for (int i = 0; i < 6; ++i)
    st.IndexFileNames[i] = CompanionName(st.LabelFileName, kIndexExtensions[i]);
  sys.labels.Open(st.LabelFileName);
  sys.labels.Create(st);

  std::vector<std::string> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const LabelRecord r = make_label(i);
    const int32_t n = kFirstLabelRecord + i;
    sys.labels.WriteRecord(n, r);
    entries.push_back(BuildIndexEntry(slot, r, n));
  }
  std::sort(entries.begin(), entries.end());
  std::string bytes;
  for (const std::string& e : entries) bytes += e;
  for (int i = 0; i < 6; ++i) {
    RecordFile f;
    f.Open(ResolveFileName(st.IndexFileNames[i]), kIndexEntryLength[i]);
    if (i == slot)
      f.WriteAt(0, reinterpret_cast<const uint8_t*>(bytes.data()),
                static_cast<int64_t>(bytes.size()));
  }
  st.RecordCount = count;
  st.HighestRecord = kFirstLabelRecord + count - 1;
  st.LastEditDate = "01-02-1987";
  st.IndexEntryCounts = {0, 0, 0, 0, 0, 0};
  st.IndexEntryCounts[static_cast<size_t>(slot)] = count;
  sys.labels.WriteHeader(st);
  sys.labels.WriteEntryCounts(st.IndexEntryCounts);
}

// Removes the label file `name` ("B:NAME.LKF") and its six index files,
// those that are there.
inline void RemoveLabelFile(const std::string& name) {
  std::filesystem::remove(ResolveFileName(name));
  for (const char* ext : kIndexExtensions)
    std::filesystem::remove(ResolveFileName(CompanionName(name, ext)));
}

// The label manager on a new, empty label file `name` ("B:NAME.LKF") as
// the transport import's destination; a file left by an earlier run is
// removed with its indexes first.
struct ImportDestination {
  explicit ImportDestination(const std::string& name)
      : sys(term, printer, kManagerWorkBufferBytes, TrapKind::kManager) {
    LabelFileState& st = sys.file();
    st.LabelFileName = name;
    RemoveLabelFile(name);
    sys.labels.Open(st.LabelFileName);
    sys.labels.Create(st);
    sys.browse().FileKind = 11;
  }
  // Whether the import saved all `count` labels, counted and indexed them.
  bool HoldsAll(const ImportResult& r, int count) {
    LabelFileState& st = sys.file();
    return r.labels == count && st.RecordCount == count && st.IndexEntryCounts[0] == count;
  }
  ScriptedTerminal term;
  MemoryPrinter printer;
  System sys;
};

// Label i of the print runs' files: a three-line Columbus address.
inline LabelRecord PrintBenchLabel(int i) {
  char sort[40];
  std::snprintf(sort, sizeof sort, "LABEL %06d, A PERSON", i + 1);
  LabelRecord r;
  r.SetField(1, sort);
  r.SetField(2, "1492 E. MAIN STREET APT " + std::to_string(i % 97));
  r.SetField(3, "BUILDING " + std::to_string(i % 13));
  r.SetField(5, "COLUMBUS");
  r.SetField(6, "OH");
  r.SetField(7, "45319-4500");
  r.SetField(10, kEmptyActionDate);
  r.SetField(15, "01-02-1987");
  return r;
}

// 3 across, 5 lines a label, a gap of 6, margin 2, one line between rows.
inline std::string ThreeAcrossForm() {
  std::string d = "3-ACROSS BENCH FORM";
  d.resize(kFormNameLength, ' ');
  return d + " 5 3 0 3 6 0 0 0 0 2 1 0";
}

}  // namespace qs
