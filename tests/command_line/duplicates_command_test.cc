// The duplicate search as lkmn runs it: a label file made here, the report
// on standard output or in a file, the exit status, and --mark through the
// save and index merge (found by a keyword search group, other labels'
// bytes untouched).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "command_line/command_line.h"
#include "command_line/contacts_options.h"
#include "command_line/label_file_session.h"
#include "labeldata/file_format.h"
#include "support/faulty_file_system.h"
#include "support/index_check.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

LabelRecord Label(const char* sort, const char* street, const char* zip,
                  std::initializer_list<const char*> keywords = {}) {
  LabelRecord r;
  r.SetField(1, sort);
  r.SetField(3, street);
  r.SetField(5, "COLUMBUS");
  r.SetField(6, "OH");
  r.SetField(7, zip);
  r.SetField(10, kEmptyActionDate);
  int f = 11;
  for (const char* k : keywords) r.SetField(f++, k);
  return r;
}

class DuplicatesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUILLSTONE_DRIVE_A", tmp_.path().c_str(), 1);
    fs_.today = "01-25-1987";
  }
  void TearDown() override {
    ::unsetenv("QUILLSTONE_DRIVE_A");
  }
  std::string Path(const std::string& name) const { return tmp_.path() + "/" + name; }
  std::string ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A:LIST with `labels` saved and merged; their record numbers.
  std::vector<int32_t> MakeFile(const std::vector<LabelRecord>& labels) {
    LabelFileSession s(fs_);
    bool created = false;
    std::string problem;
    EXPECT_TRUE(s.Open("A:LIST", true, &created, &problem)) << problem;
    std::vector<int32_t> numbers;
    for (const LabelRecord& l : labels) numbers.push_back(s.Save(l));
    s.Merge();
    s.Close();
    return numbers;
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "lkmn");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int rc = RunContactsCommand(static_cast<int>(argv.size()), argv.data(), fs_);
    out_ = ::testing::internal::GetCapturedStdout();
    err_ = ::testing::internal::GetCapturedStderr();
    return rc;
  }

  testing::TempDir tmp_;
  testing::FaultyFileSystem fs_;  // the commands' file calls and their clock
  std::string out_, err_;
};

// Two groups (a pair, and a triple of which one label has no empty
// keyword) among people who are not duplicates.
std::vector<LabelRecord> Mailing() {
  return {
      Label("SMITH, JOHN", "12 Elm Street", "43215", {"FRIEND"}),
      Label("SMITH, MARY", "12 Elm Street", "43215"),
      Label("SMITH, J.", "12 Elm St", "43215-0001"),
      Label("JONES, AL", "9 Oak Ave", "43215"),
      Label("JONES, ALAN", "9 Oak Ave", "43216"),
      Label("BAKER, ANN", "400 N High St Apt 4", "43201", {"A", "B", "C", "D"}),
      Label("ANN BAKER", "400 North High Street", "43201"),
      Label("BAKER, A", "400 N High St", "43201"),
  };
}

TEST_F(DuplicatesCommandTest, ReportsEachGroupAndTheSummary) {
  const std::vector<int32_t> n = MakeFile(Mailing());
  EXPECT_EQ(Run({"--duplicates", "A:LIST"}), 1) << err_;
  EXPECT_NE(out_.find("Likely duplicates in A:LIST.LKF"), std::string::npos) << out_;
  // In sort-line order of each group's first label: ANN BAKER's group.
  const size_t g1 = out_.find("Group 1: 3 labels");
  const size_t g2 = out_.find("Group 2: 2 labels");
  ASSERT_NE(g1, std::string::npos) << out_;
  ASSERT_NE(g2, std::string::npos) << out_;
  EXPECT_NE(
      out_.find("record " + std::to_string(n[6]) + " (label " + std::to_string(n[6] - 9) + ")"),
      std::string::npos);
  EXPECT_NE(out_.find("  sort line   ANN BAKER                       BAKER, A\n"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("initial for a given name"), std::string::npos);
  EXPECT_EQ(out_.find("SMITH, MARY"), std::string::npos) << "MARY is in no group";
  EXPECT_EQ(out_.find("JONES"), std::string::npos) << "two ZIPs are two addresses";
  EXPECT_NE(out_.find("2 groups, 5 labels (of 8 labels in A:LIST.LKF)\n"), std::string::npos);
}

TEST_F(DuplicatesCommandTest, NoDuplicatesIsExitZero) {
  MakeFile(
      {Label("SMITH, JOHN", "12 Elm St", "43215"), Label("SMITH, MARY", "12 Elm St", "43215")});
  EXPECT_EQ(Run({"--duplicates", "A:LIST"}), 0) << err_;
  EXPECT_NE(out_.find("0 groups, 0 labels (of 2 labels in A:LIST.LKF)"), std::string::npos) << out_;
}

TEST_F(DuplicatesCommandTest, ReportFileWholeOrNotAtAll) {
  MakeFile(Mailing());
  const std::string report = Path("report.txt");
  EXPECT_EQ(Run({"--duplicates=A:LIST", "--report=" + report}), 1) << err_;
  EXPECT_TRUE(out_.empty());
  const std::string text = ReadFile(report);
  EXPECT_NE(text.find("2 groups, 5 labels"), std::string::npos);
  for (const auto& e : std::filesystem::directory_iterator(tmp_.path()))
    EXPECT_EQ(e.path().filename().string().find(".report.txt."), std::string::npos) << "temp left";

  // A label file that does not exist: the old report stays as it was.
  EXPECT_EQ(Run({"--duplicates", "A:NONE", "--report", report}), 2);
  EXPECT_NE(err_.find("A:NONE.LKF does not exist"), std::string::npos) << err_;
  EXPECT_EQ(ReadFile(report), text);
  EXPECT_EQ(Run({"--duplicates", "A:LIST", "--report", Path("no/such/dir/r.txt")}), 2);
  EXPECT_FALSE(std::filesystem::exists(Path("no")));
}

TEST_F(DuplicatesCommandTest, UsageFaults) {
  const std::vector<std::vector<std::string>> faults = {
      {"--duplicates"},
      {"--mark", "DUPLICATE"},
      {"--duplicates", "A:LIST", "--mark", "   "},
      {"--duplicates", "A:LIST", "--frobnicate"},
      {"--duplicates", "A:LIST", "A:OTHER"},
      {"--duplicates", "A:LIST", "--duplicates", "A:LIST"},
      {"--duplicates", "NOTADRIVE"},
  };
  for (const auto& args : faults) {
    EXPECT_EQ(Run(args), 2) << args.back();
    EXPECT_FALSE(err_.empty());
  }
}

TEST_F(DuplicatesCommandTest, FileInUseIsRefused) {
  MakeFile(Mailing());
  LabelFileSession other(fs_);
  bool created = false;
  std::string problem;
  ASSERT_TRUE(other.Open("A:LIST", false, &created, &problem));
  EXPECT_EQ(Run({"--duplicates", "A:LIST", "--mark", "DUPLICATE"}), 2);
  EXPECT_NE(err_.find("File in use by another program"), std::string::npos) << err_;
  other.Close();
}

TEST_F(DuplicatesCommandTest, MarkThroughTheIndexesLeavingOtherLabelsAsTheyWere) {
  const std::vector<int32_t> n = MakeFile(Mailing());
  const std::string before = ReadFile(Path("LIST.LKF"));
  const auto record_bytes = [](const std::string& file, int32_t r) {
    return file.substr(static_cast<size_t>(r - 1) * kLabelRecordLength, kLabelRecordLength);
  };
  EXPECT_EQ(Run({"--duplicates", "A:LIST", "--mark", "duplicate-of-someone"}), 1) << err_;
  // Cut to ten characters and upper-cased.
  const std::string keyword = "DUPLICATE-";
  EXPECT_NE(out_.find("record " + std::to_string(n[0]) + ": marked " + keyword + " in keyword 2"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("record " + std::to_string(n[6]) + ": kept, not marked"), std::string::npos);
  EXPECT_NE(out_.find("record " + std::to_string(n[5]) + ": no empty keyword; left as it is"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("; 2 marked DUPLICATE-, 1 without an empty keyword left as they are"),
            std::string::npos)
      << out_;

  // The first of each group in sort-line order (ANN BAKER, SMITH, J.) is
  // not marked; BAKER, A and SMITH, JOHN are, and BAKER, ANN has no room.
  const std::string after = ReadFile(Path("LIST.LKF"));
  ASSERT_EQ(after.size(), before.size()) << "the changes kept their records";
  for (size_t i : {1u, 2u, 3u, 4u, 5u, 6u}) {
    EXPECT_EQ(record_bytes(after, n[i]), record_bytes(before, n[i])) << i;
  }
  LabelFileSession s(fs_);
  bool created = false;
  std::string problem;
  ASSERT_TRUE(s.Open("A:LIST", false, &created, &problem));
  EXPECT_EQ(s.Read(n[7]).Field(11), keyword);
  EXPECT_EQ(s.Read(n[0]).Field(11), "FRIEND    ");
  EXPECT_EQ(s.Read(n[0]).Field(12), keyword);
  // A keyword search group holds exactly the marked labels, through the
  // keyword index; every other index still holds every label once.
  SearchGroup group;
  ASSERT_TRUE(ParseGroupItem("keyword=" + keyword, &group, &problem));
  EXPECT_EQ(s.GroupInSortOrder(group), (std::vector<int32_t>{n[7], n[0]}));
  EXPECT_EQ(s.state().RecordCount, 8);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.state().IndexEntryCounts[i], 8) << "index " << i;
  EXPECT_EQ(s.state().IndexEntryCounts[5], 1 + 4 + 2);
  s.Close();

  // Marking again adds nothing.
  EXPECT_EQ(Run({"--duplicates", "A:LIST", "--mark", "DUPLICATE-"}), 1) << err_;
  EXPECT_NE(out_.find("holds DUPLICATE- already"), std::string::npos) << out_;
  EXPECT_EQ(ReadFile(Path("LIST.LKF")), after);
}

// A file left with labels not sorted in (a program ended before its merge)
// has its indexes made again before anything is marked, so the merge of
// the marks cannot leave those labels out of every index.
TEST_F(DuplicatesCommandTest, MarkingAFileLeftUnsortedHealsItFirst) {
  MakeFile(Mailing());
  {
    LabelFileSession s(fs_);
    bool created = false;
    std::string problem;
    ASSERT_TRUE(s.Open("A:LIST", false, &created, &problem)) << problem;
    s.Save(Label("SMITH, JON", "12 Elm Street", "43215"));
    s.Close();  // no merge: as a program that was killed
  }
  EXPECT_EQ(Run({"--duplicates", "A:LIST", "--mark", "DUP"}), 1) << err_;
  EXPECT_NE(err_.find("lkmn: records sorting ...."), std::string::npos) << err_;
  testing::GoOnTrapForChecks trap;
  EXPECT_EQ(testing::IndexesVersusLabels("A:LIST.LKF", trap), "");
}

// With no room on the free list the changed label goes to a new record at
// the end and the old one stays behind deleted, as an edit on the record
// form does; the report names the label by its new number.
TEST_F(DuplicatesCommandTest, MarkedLabelMovedByAFullFreeList) {
  const std::vector<int32_t> n = MakeFile(
      {Label("SMITH, JOHN", "12 Elm Street", "43215"), Label("SMITH, J.", "12 Elm St", "43215")});
  {
    // Record 9 says 100 slots, none of them a deleted label.
    std::fstream f(Path("LIST.LKF"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((kFreeListRecord - 1) * kLabelRecordLength + 243);
    f.put(100).put(0);
  }
  EXPECT_EQ(Run({"--duplicates", "A:LIST", "--mark", "DUPLICATE"}), 1) << err_;
  const int32_t moved = n[1] + 1;
  EXPECT_NE(out_.find("record " + std::to_string(moved) + ": marked DUPLICATE in keyword 1"),
            std::string::npos)
      << out_;
  EXPECT_NE(
      out_.find("why: record " + std::to_string(n[1]) + " with record " + std::to_string(moved)),
      std::string::npos)
      << out_;
  LabelFileSession s(fs_);
  bool created = false;
  std::string problem;
  ASSERT_TRUE(s.Open("A:LIST", false, &created, &problem));
  EXPECT_TRUE(s.Read(n[0]).IsDeleted());
  EXPECT_EQ(s.Read(moved).Field(1), Label("SMITH, JOHN", "", "").Field(1));
  EXPECT_EQ(s.state().RecordCount, 2);
  SearchGroup group;
  ASSERT_TRUE(ParseGroupItem("keyword=DUPLICATE", &group, &problem));
  EXPECT_EQ(s.GroupInSortOrder(group), (std::vector<int32_t>{moved}));
  s.Close();
}

}  // namespace
}  // namespace qs
