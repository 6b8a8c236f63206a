// The transport scenarios' fixture: the record screen of a test label file,
// T and the keys of a run, and what the run left in the label file and its
// indexes.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "labeldata/coding.h"
#include "labeldata/open_label_file.h"
#include "manager/manager_fixture.h"
#include "platform/drives.h"
#include "platform/terminal.h"

namespace qs::testing {

class TransportScenario : public ManagerScenario {
 protected:
  void WriteHost(const std::string& host_path, const std::string& bytes) {
    std::ofstream out(host_path, std::ios::binary);
    out << bytes;
  }
  // The record screen of a file of `count` numbered labels, then T and
  // `keys`, run until the script runs out.
  void Transport(int count, const std::vector<std::string>& keys) {
    CreateLabelFile();
    if (count > 0) AddNumberedLabels(count);
    StartRecordScreen();
    RunKeys(keys);
  }
  // With `esc_waiting`, an Esc is typed ahead behind the script, as if
  // pressed while the run goes on.
  void RunKeys(const std::vector<std::string>& keys, bool esc_waiting = false) {
    term().Key("T");
    for (const std::string& k : keys) term().Key(k);
    if (esc_waiting) term().TypeAhead(keys::kEsc);
    ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd) << Dump();
  }
  // A fresh console on the record screen of the file as it now is, then T
  // and `keys`.
  void RunAgain(const std::vector<std::string>& keys, bool esc_waiting = false) {
    FreshConsole();
    StartRecordScreen();
    RunKeys(keys, esc_waiting);
  }
  // Typed name and Return to end the field.
  std::vector<std::string> Typed(const std::string& name) {
    std::vector<std::string> v;
    for (char c : name) v.push_back(std::string(1, c));
    v.push_back(keys::kReturn);
    return v;
  }
  // Typed name, Return to end the field, Return on the run screen.
  std::vector<std::string> Name(const std::string& name, bool proceed = true) {
    return Then(Typed(name), {proceed ? keys::kReturn : keys::kEsc});
  }
  // The text at (row, col) is `want`.
  void At(int row, int col, const std::string& want) {
    EXPECT_EQ(Text(row, col, static_cast<int>(want.size())), want) << row << "," << col;
  }
  std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  // The entries of index `order` of label file `dos_name` as its header
  // counts them; checks that they stand in key order.
  std::vector<std::string> IndexEntries(const std::string& dos_name, int order) {
    const std::string header = HostFile(dos_name).substr(0, 253);
    const int32_t count =
        DecodeSingleInt(reinterpret_cast<const uint8_t*>(header.data()) + 34 + 4 * order);
    const std::string bytes = HostFile(CompanionName(dos_name, kIndexExtensions[order]));
    const int e = kIndexEntryLength[order];
    EXPECT_GE(bytes.size(), static_cast<size_t>(count) * e);
    std::vector<std::string> v;
    for (int32_t i = 0; i < count && (i + 1) * e <= static_cast<int>(bytes.size()); ++i)
      v.push_back(bytes.substr(static_cast<size_t>(i) * e, e));
    for (size_t i = 1; i < v.size(); ++i)
      EXPECT_LE(v[i - 1].substr(0, e - 4), v[i].substr(0, e - 4)) << dos_name << " " << order;
    return v;
  }
  int32_t HeaderCount(const std::string& dos_name, int offset) {
    const std::string header = HostFile(dos_name).substr(0, 253);
    return DecodeSingleInt(reinterpret_cast<const uint8_t*>(header.data()) + offset);
  }
  // Sort lines of the labels an index leads to, in its order.
  std::vector<std::string> SortLines(const std::string& dos_name) {
    const std::string file = HostFile(dos_name);
    std::vector<std::string> v;
    for (const std::string& e : IndexEntries(dos_name, 0)) {
      const int32_t n = EntryRecordNumber(e);
      v.push_back(Trimmed(file.substr(static_cast<size_t>(n - 1) * 253, 30)));
    }
    return v;
  }
};

}  // namespace qs::testing
