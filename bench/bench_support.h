// Set-up shared by the benchmarks that work on a large label file through a
// whole System: a private drive B, and a label file written in bulk with
// one index as a merge would leave it.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "console/system.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "labeldata/label_record.h"
#include "platform/drives.h"
#include "platform/record_file.h"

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

}  // namespace qs
