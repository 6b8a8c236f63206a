// The command line under crashes and a full disk: whatever write an import
// stops at, the labels it reported saved are in the file, the next command
// finds the indexes out of step and heals them first, and an export by
// group gives every label of the group. Nothing a failed command made is
// left behind, and a failed export leaves its file as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "command_line/command_line.h"
#include "labeldata/file_format.h"
#include "labeldata/label_file.h"
#include "platform/error_messages.h"
#include "platform/io_error.h"
#include "support/faulty_file_system.h"
#include "support/index_check.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

using std::string;

struct SimulatedCrash {};

// `count` contacts from `first` on, every other one in Ohio.
string Contacts(int first, int count) {
  string csv = "First Name,Last Name,Home Street,Home City,Home State,ZIP\r\n";
  for (int i = first; i < first + count; ++i)
    csv += "Ann,Name" + std::to_string(i) + "," + std::to_string(i) + " Elm St,Town," +
           (i % 2 ? "OH" : "IN") + "," + std::to_string(43000 + i) + "\r\n";
  return csv;
}

class ImportFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUILLSTONE_DRIVE_A", tmp_.path().c_str(), 1);
    fs_.today = "01-25-1987";
  }
  void TearDown() override {
    ::unsetenv("QUILLSTONE_DRIVE_A");
  }
  string Path(const string& name) const { return tmp_.path() + "/" + name; }
  string Write(const string& name, const string& text) {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  string ReadFile(const string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::map<string, string> Snapshot() const {
    std::map<string, string> all;
    for (const auto& f : std::filesystem::directory_iterator(tmp_.path()))
      all[f.path().filename().string()] = ReadFile(f.path().filename().string());
    return all;
  }
  void Restore(const std::map<string, string>& files) {
    for (const auto& f : std::filesystem::directory_iterator(tmp_.path()))
      std::filesystem::remove(f.path());
    for (const auto& [name, bytes] : files) Write(name, bytes);
  }
  // Runs lkmn with `args` on fs_; the report goes to report_. A simulated
  // crash ends the run as a kill would (no way out is taken): -1.
  int Run(std::vector<string> args) {
    args.insert(args.begin(), "lkmn");
    std::vector<char*> argv;
    for (string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    int rc = -1;
    try {
      rc = RunContactsCommand(static_cast<int>(argv.size()), argv.data(), fs_);
    } catch (const SimulatedCrash&) {
    }
    report_ = ::testing::internal::GetCapturedStderr();
    return rc;
  }
  // The live labels of A:MAIL read straight from the file: all, and those
  // in Ohio.
  std::pair<int, int> LiveLabels() {
    testing::GoOnTrapForChecks trap;
    LabelFile labels(trap);
    labels.OpenAlone("A:MAIL.LKF");
    LabelFileState st;
    labels.ReadHeader(st);
    int all = 0, ohio = 0;
    for (int32_t n = kFirstLabelRecord; n <= st.HighestRecord; ++n) {
      const LabelRecord r = labels.ReadRecord(n);
      if (r.IsDeleted()) continue;
      ++all;
      ohio += r.Field(6).compare(0, 2, "OH") == 0;
    }
    return {all, ohio};
  }
  // Exports the Ohio group; the number of labels written.
  int ExportOhio() {
    EXPECT_EQ(Run({"--export", "csv", "A:MAIL", Path("oh.csv"), "--group", "st=OH"}), 0) << report_;
    const string csv = ReadFile("oh.csv");
    return static_cast<int>(std::count(csv.begin(), csv.end(), '\n')) - 1;
  }
  string Indexes() {
    testing::GoOnTrapForChecks trap;
    return testing::IndexesVersusLabels("A:MAIL.LKF", trap);
  }
  // After an import that stopped: the file holds the labels before it and
  // as many more as the report says were added, with its indexes in step
  // or marked, and every label is found afterwards.
  void ExpectReportedLabelsKept(int labels_before) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(report_, m, std::regex("(\\d+) labels? added"))) << report_;
    EXPECT_EQ(LiveLabels().first, labels_before + std::stoi(m[1])) << report_;
    ExpectInStepOrMarked();
    ExpectEverythingFoundAfterwards(labels_before);
  }

  // Stopped part way, an import leaves indexes in step with the labels or
  // the unsorted mark set, never a clean header over indexes that lost
  // labels.
  void ExpectInStepOrMarked() {
    const string verdict = Indexes();
    EXPECT_TRUE(verdict.empty() || verdict == "the unsorted mark is set") << verdict;
  }
  // After an import stopped part way: the export by group, a second
  // import, the export again; every label in every index.
  void ExpectEverythingFoundAfterwards(int labels_before) {
    const auto [all, ohio] = LiveLabels();
    EXPECT_GE(all, labels_before);
    EXPECT_EQ(ExportOhio(), ohio) << "the group read while the indexes are out of step";
    EXPECT_EQ(Run({"--import", Path("one.csv"), "A:MAIL"}), 0) << report_;
    EXPECT_EQ(Indexes(), "");
    EXPECT_EQ(LiveLabels().first, all + 1);
    EXPECT_EQ(ExportOhio(), ohio + 1);
  }

  testing::TempDir tmp_;
  testing::FaultyFileSystem fs_;
  string report_;
};

constexpr int kBase = 6;

TEST_F(ImportFaultTest, ACrashAtAnyWriteOfAnImportLosesNoLabelFromAnyIndex) {
  ASSERT_EQ(Run({"--import", Write("base.csv", Contacts(0, kBase)), "A:MAIL"}), 0) << report_;
  Write("batch.csv", Contacts(100, 9));
  Write("one.csv", Contacts(201, 1));
  const auto base = Snapshot();
  int total = 0;
  fs_.watch = [&](FileCall kind, const string&) { total += kind == FileCall::kWrite; };
  ASSERT_EQ(Run({"--import", Path("batch.csv"), "A:MAIL"}), 0) << report_;
  fs_.watch = nullptr;
  ASSERT_GT(total, 5);

  for (int crash_at = 1; crash_at <= total; ++crash_at) {
    SCOPED_TRACE(::testing::Message() << "crash at write " << crash_at << " of " << total);
    Restore(base);
    int writes = 0;
    fs_.watch = [&](FileCall kind, const string&) {
      if (kind == FileCall::kWrite && ++writes == crash_at) throw SimulatedCrash{};
    };
    ASSERT_EQ(Run({"--import", Path("batch.csv"), "A:MAIL"}), -1);
    fs_.watch = nullptr;
    ExpectInStepOrMarked();
    ExpectEverythingFoundAfterwards(kBase);
    // Stopped after its first change, the import left the file to be
    // sorted: the next command says so.
    if (crash_at > 1 && crash_at < total) {
      Restore(base);
      writes = 0;
      fs_.watch = [&](FileCall kind, const string&) {
        if (kind == FileCall::kWrite && ++writes == crash_at) throw SimulatedCrash{};
      };
      Run({"--import", Path("batch.csv"), "A:MAIL"});
      fs_.watch = nullptr;
      Run({"--import", Path("one.csv"), "A:MAIL"});
      EXPECT_NE(report_.find("lkmn: records sorting ...."), string::npos) << report_;
    }
  }
}

// A full disk from any write on (and a single failed write): the import
// stops with exit 2, the labels it counts as added are in the file, and
// the next import heals before it adds.
TEST_F(ImportFaultTest, ADiskFullAtAnyWriteOfAnImportLosesNoLabelFromAnyIndex) {
  ASSERT_EQ(Run({"--import", Write("base.csv", Contacts(0, kBase)), "A:MAIL"}), 0) << report_;
  Write("batch.csv", Contacts(100, 9));
  Write("one.csv", Contacts(201, 1));
  const auto base = Snapshot();
  int total = 0;
  fs_.watch = [&](FileCall kind, const string&) { total += kind == FileCall::kWrite; };
  ASSERT_EQ(Run({"--import", Path("batch.csv"), "A:MAIL"}), 0) << report_;
  fs_.watch = nullptr;

  for (const int times : {1, 1000000}) {
    for (int full_at = 1; full_at <= total; ++full_at) {
      SCOPED_TRACE(::testing::Message() << "disk full at write " << full_at << " of " << total
                                        << (times == 1 ? ", once" : ", from then on"));
      Restore(base);
      fs_.Fail(FileCall::kWrite, err::kDiskFull, full_at, times);
      EXPECT_EQ(Run({"--import", Path("batch.csv"), "A:MAIL"}), 2) << report_;
      fs_.ClearFaults();
      EXPECT_NE(report_.find(ErrorMessage(err::kDiskFull)), string::npos) << report_;
      ExpectReportedLabelsKept(kBase);
    }
  }
}

// A merge of a long import fails at one index file: no merge may follow it
// (it would take the mark off over index files that lost or doubled
// entries), and the report counts the labels the file holds.
TEST_F(ImportFaultTest, AMergeThatFailsPartWayLeavesTheMarkSet) {
  ASSERT_EQ(Run({"--import", Write("base.csv", Contacts(0, kBase)), "A:MAIL"}), 0) << report_;
  Write("batch.csv", Contacts(100, 150));
  Write("one.csv", Contacts(301, 1));
  const auto base = Snapshot();
  for (const char* index : {".XSX", ".XGX", ".XPX"}) {
    SCOPED_TRACE(index);
    Restore(base);
    fs_.Fail(FileCall::kWrite, err::kDiskFull, 1, 1, index);
    EXPECT_EQ(Run({"--import", Path("batch.csv"), "A:MAIL"}), 2) << report_;
    fs_.ClearFaults();
    ExpectReportedLabelsKept(kBase);
  }
}

// An import into a new file that fails before its first label leaves no
// label file and no index files; an export that fails leaves the file it
// was to replace as it was, and both say why.
TEST_F(ImportFaultTest, AFailedCommandLeavesNothingItMadeAndSaysWhy) {
  Write("one.csv", Contacts(201, 1));
  for (const int full_at : {1, 4, 11}) {
    SCOPED_TRACE(full_at);
    fs_.Fail(FileCall::kWrite, err::kDiskFull, full_at, 1000000);
    EXPECT_EQ(Run({"--import", Path("one.csv"), "A:NEW"}), 2) << report_;
    fs_.ClearFaults();
    EXPECT_NE(report_.find(ErrorMessage(err::kDiskFull)), string::npos) << report_;
    EXPECT_EQ(Snapshot().size(), 1u) << "only one.csv";
  }

  ASSERT_EQ(Run({"--import", Write("base.csv", Contacts(0, kBase)), "A:MAIL"}), 0) << report_;
  Write("oh.csv", "the export of last week\r\n");
  const auto before = Snapshot();
  for (const FileCall kind :
       {FileCall::kOpen, FileCall::kWrite, FileCall::kSync, FileCall::kRename}) {
    fs_.Fail(kind, err::kDiskFull, 1, 1000000, "oh.csv");
    EXPECT_EQ(Run({"--export", "csv", "A:MAIL", Path("oh.csv"), "--group", "st=OH"}), 2);
    fs_.ClearFaults();
    EXPECT_NE(report_.find("cannot write " + Path("oh.csv") + ": " + ErrorMessage(err::kDiskFull)),
              string::npos)
        << report_;
    EXPECT_EQ(Snapshot(), before);
  }
  EXPECT_EQ(ExportOhio(), kBase / 2);
}

}  // namespace
}  // namespace qs
