// A label file B:TEST.LKF on a private drive B, with today fixed at
// 01-25-1987, a fake trap, the pending lists and the index routines, and
// helpers to make labels and to look at raw file bytes.
#pragma once
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "labeldata/data_state.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "labeldata/work_buffer.h"
#include "labeldata/fake_trap.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace qs::testing {

inline LabelRecord MakeLabel(const std::string& sort, const std::string& st = "",
                             const std::string& zip = "", const std::string& phone = "",
                             const std::string& date = "  -  -  ",
                             std::vector<std::string> keywords = {}) {
  LabelRecord r;
  r.SetField(1, sort);
  r.SetField(2, "1 MAIN STREET");
  r.SetField(6, st);
  r.SetField(7, zip);
  r.SetField(8, phone);
  r.SetField(10, date);
  for (size_t i = 0; i < keywords.size() && i < 4; ++i)
    r.SetField(11 + static_cast<int>(i), keywords[i]);
  r.SetField(15, "01-25-1987");
  return r;
}

class LabelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUILLSTONE_DRIVE_B", dir.path().c_str(), 1);
    fs.today = "01-25-1987";
    labels.Open("B:TEST.LKF");
    st.LabelFileName = "B:TEST.LKF";
    labels.Create(st);
  }
  void TearDown() override {
    indexes.CloseIndex();
    labels.Close();
    ::unsetenv("QUILLSTONE_DRIVE_B");
  }

  std::string HostPath(const std::string& name) const { return dir.path() + "/" + name; }
  std::string FileBytes(const std::string& name) const {
    std::ifstream in(HostPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void PutFileBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(HostPath(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Bytes [from, to] of record n of the label file.
  std::string RecordBytes(int n, int from = 0, int to = 252) {
    LabelRecord r = labels.ReadRecord(n);
    return std::string(reinterpret_cast<const char*>(r.bytes.data()) + from, to - from + 1);
  }
  // Saves a label and queues its entries, as the record save does.
  int32_t Save(const LabelRecord& label) {
    const int32_t n = labels.SaveLabel(st, label);
    QueueAddition(pending, labels.ReadRecord(n), n);
    return n;
  }
  void Delete(int32_t n) {
    const LabelRecord old = labels.DeleteLabel(st, n);
    QueueDeletion(pending, old, n);
  }
  // The valid entries of index `order` (0-5), by the header's count.
  std::vector<std::string> Entries(int order) {
    const std::string bytes = FileBytes(std::string("TEST") + kIndexExtensions[order]);
    const int e = kIndexEntryLength[order];
    std::vector<std::string> out;
    for (int i = 0; i < st.IndexEntryCounts[order]; ++i)
      out.push_back(bytes.substr(static_cast<size_t>(i) * e, e));
    return out;
  }

  TempDir dir;
  FakeTrap trap;
  FaultyFileSystem fs;  // every file call of the fixture goes through it
  LabelFile labels{trap, fs};
  LabelFileState st;
  BrowseState browse;
  PendingLists pending;
  WorkBuffer work = GetWorkBuffer(kManagerWorkBufferBytes);
  IndexFiles indexes{trap, work, labels, st, browse, pending};
};

}  // namespace qs::testing
