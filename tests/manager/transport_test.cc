// Transport: the menus and run screen as the user sees them, exports of the
// search group (or every label) to a new label file and to each product's
// format, imports from label files and text files through the record form,
// the refusal of the file in use under another name, and imports of bad
// input that end cleanly with the labels read so far.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/search_replay.h"
#include "exchange/delimited_writer.h"
#include "exchange/merge_record.h"
#include "labeldata/coding.h"
#include "labeldata/open_label_file.h"
#include "manager/transport_fixture.h"
#include "manager/transport_run.h"
#include "platform/drives.h"
#include "platform/io_error.h"
#include "platform/terminal.h"

namespace qs::testing {
namespace {

TEST_F(TransportScenario, TransportMenuAndItsSubMenusShowTheirTexts) {
  Transport(2, {});
  At(16, 1, ">>> for a dual-floppy system, an origin/destination data");
  At(17, 1, "    disk can now be put in place of the program disk ! <<<");
  At(21, 3, "W");
  At(21, 7, "Quillstone\x1b\x1aWord Processors");
  At(21, 42, "S");
  At(21, 46, "Quillstone\x1b\x1aSpreadsheets/Databases");
  At(24, 3, "M");
  At(24, 7, "Quillstone\x1b\x1aQuillstone");
  At(24, 43, "H");
  At(24, 47, "Help");
  At(24, 58, "Return");
  At(23, 67, "Quit");
  At(24, 67, "this");
  At(25, 67, "menu");

  FreshConsole();
  RunKeys({"M"});
  At(20, 7, "Export records from B:TEST.LKF    ");
  At(21, 7, " to a new Quillstone file");
  At(21, 46, "H");
  At(23, 7, "Import records from another");
  At(24, 7, " existing Quillstone file");
  At(25, 7, " into B:TEST.LKF");
  At(24, 46, "Return");
  At(23, 55, "Quit");

  FreshConsole();
  RunKeys({"W"});
  At(20, 7, "Export records");
  At(21, 7, " from B:TEST.LKF");
  At(22, 7, " To WordStar");
  At(22, 34, " To Word Perfect");
  At(21, 58, "I");
  At(21, 62, " from an ASCII file");
  At(22, 62, " to B:TEST.LKF");
  At(25, 7, " To MultiMate");
  At(25, 34, " To Microsoft Word");
  At(24, 58, "Return");

  FreshConsole();
  RunKeys({"S"});
  At(20, 7, "Export from B:TES");
  At(20, 7, "Export from B:TEST");
  At(21, 7, " to Lotus 1-2-3");
  At(20, 38, "Import to B:TEST");
  At(25, 38, " or from Framework");
  At(21, 67, "H");
  At(24, 67, "Return");
  At(25, 76, "menu");
}

TEST_F(TransportScenario, AnExportWithoutLabelsShowsTheNoLabelsScreen) {
  Transport(0, {"W", "A"});
  At(24, 1, "Return to main menu <N> New Entry, or transport");
  At(25, 1, "  Import options to create some records");
  At(24, 55, "Return");
  At(24, 65, "To continue");
  EXPECT_EQ(screen().cursor.row, 24);
  EXPECT_EQ(screen().cursor.col, 61);
  EXPECT_FALSE(std::filesystem::exists(ts.DrivePath('B', "OUT.DTA")));
}

TEST_F(TransportScenario, RunScreenOffersProceedAndAbandon) {
  Transport(2, {"W", "A", "B", ":", "O", "U", "T", keys::kReturn, "X"});
  At(16, 1, ">>> transport will send labels selected by search group! <<<");
  At(24, 3, "Return");
  At(24, 13, "To proceed with transport");
  At(24, 45, "Esc");
  At(23, 51, "To");
  At(24, 51, "abandon");
  At(25, 51, "transport");
  EXPECT_EQ(screen().cursor.row, 24);
  EXPECT_EQ(screen().cursor.col, 9);
  // Nothing is written before Return.
  EXPECT_EQ(HostFile("B:OUT.DTA"), "");
}

TEST_F(TransportScenario, AbandonedExportLeavesNoFileBehind) {
  Transport(3, Then({"M", "E"}, Name("B:OUT", /*proceed=*/false)));
  for (const char* ext : {".LKF", ".XSX", ".XGX", ".XPX", ".XEX", ".XAX", ".XKX"})
    EXPECT_FALSE(std::filesystem::exists(ts.DrivePath('B', std::string("OUT") + ext))) << ext;
  // Back on the transport menu, without the dual-floppy notice or H.
  At(21, 3, "W");
  EXPECT_EQ(Text(16, 1, 10), std::string(10, ' '));
  At(24, 43, " ");
}

TEST_F(TransportScenario, AbandonedImportKeepsTheFileItWouldReadFrom) {
  CreateLabelFile();
  AddNumberedLabels(1);
  const std::string text = "\"FROM A TEXT FILE\",\"1 MAIN ST\"\r\n";
  WriteHost(ts.DrivePath('B', "IN.TXT"), text);
  {
    OpenLabelFile other(sys().shared_trap, sys().work, sys().fs);
    other.labels.Open("B:SRC.LKF");
    other.Name("B:SRC.LKF");
    other.labels.Create(other.state);
    const LabelRecord r = MakeLabel("ONE");
    QueueAddition(other.pending, r, other.labels.SaveLabel(other.state, r));
    other.Close();
  }
  std::vector<std::pair<std::string, std::string>> source_files;
  for (const char* ext : {".LKF", ".XSX", ".XGX", ".XPX", ".XEX", ".XAX", ".XKX"})
    source_files.push_back({std::string("B:SRC") + ext, HostFile(std::string("B:SRC") + ext)});
  StartRecordScreen();
  // Esc on the run screen of a word-processor import, then of a label-file
  // import: nothing is read, and the file named stays as it was.
  RunKeys(Then({"W", "I"}, Name("B:IN.TXT", /*proceed=*/false)));
  EXPECT_EQ(HostFile("B:IN.TXT"), text);
  RunAgain(Then({"M", "I"}, Name("B:SRC", /*proceed=*/false)));
  for (const auto& [name, bytes] : source_files) {
    EXPECT_TRUE(std::filesystem::exists(ts.DrivePath('B', name.substr(2)))) << name;
    EXPECT_EQ(HostFile(name), bytes) << name;
  }
  EXPECT_EQ(file().RecordCount, 1) << "nothing imported";
}

TEST_F(TransportScenario, ExportOf250LabelsToANewLabelFileKeepsItsIndexesRight) {
  Transport(250, Then({"M", "E"}, Name("B:OUT")));
  EXPECT_EQ(HeaderCount("B:OUT.LKF", 10), 250);
  EXPECT_EQ(HeaderCount("B:OUT.LKF", 30), 259);
  std::vector<std::string> want;
  for (int i = 1; i <= 250; ++i) want.push_back(NthSortLine(i));
  EXPECT_EQ(SortLines("B:OUT.LKF"), want);
  EXPECT_EQ(IndexEntries("B:OUT.LKF", 3).size(), 0u);  // no telephones
  // The file in use is untouched.
  EXPECT_EQ(file().RecordCount, 250);
  EXPECT_EQ(pending().PendingAdds, 0);
}

TEST_F(TransportScenario, ExportSendsTheSearchGroupAndSkipsDeletedLabels) {
  CreateLabelFile();
  AddLabels({MakeLabel("ADAMS"), MakeLabel("BAKER", "", {"CLUB"}), MakeLabel("BROWN", "", {"CLUB"}),
             MakeLabel("BURNS", "", {"CLUB"}), MakeLabel("CLARK", "", {"CLUB"})});
  // BROWN deleted and merged away.
  browse().RecordNumber = 12;
  sys().labels.DeleteLabel(file(), 12);
  QueueDeletion(pending(), MakeLabel("BROWN", "", {"CLUB"}), 12);
  sys().indexes.RebuildIndexes();
  StartRecordScreen();
  browse().group.SearchItems[0] = "B";
  browse().group.PartialFlags[0] = 1;
  ASSERT_TRUE(FirstGroupHit(sys()));
  RunKeys(Then({"M", "E"}, Name("B:OUT")));
  EXPECT_EQ(SortLines("B:OUT.LKF"), (std::vector<std::string>{"BAKER", "BURNS"}));
  EXPECT_EQ(IndexEntries("B:OUT.LKF", 5).size(), 2u);
  EXPECT_EQ(browse().group.ContinueSearch, 0);
  EXPECT_EQ(browse().group.SearchItems[0], "B");
}

TEST_F(TransportScenario, ImportFromALabelFileSkipsItsDeletedLabels) {
  CreateLabelFile();
  AddLabels({MakeLabel("ZED")});
  {
    // The other label file, made through a bundle of its own.
    OpenLabelFile other(sys().shared_trap, sys().work, sys().fs);
    other.labels.Open("B:SRC.LKF");
    other.Name("B:SRC.LKF");
    other.labels.Create(other.state);
    for (const char* s : {"ONE", "TWO", "THREE"}) {
      LabelRecord r = MakeLabel(s);
      r.SetField(5, "A CITY LONGER THAN");
      const int32_t n = other.labels.SaveLabel(other.state, r);
      QueueAddition(other.pending, r, n);
    }
    other.labels.DeleteLabel(other.state, 11);  // TWO
    other.Close();
  }
  StartRecordScreen();
  RunKeys(Then({"M", "I"}, Name("B:SRC")));
  EXPECT_EQ(file().RecordCount, 3);
  EXPECT_EQ(SortLines("B:TEST.LKF"), (std::vector<std::string>{"ONE", "THREE", "ZED"}));
  // Leaving the menu: the record screen reads its labels from the file.
  FreshConsole();
  RunKeys({keys::kReturn, keys::kRight});
  EXPECT_EQ(browse().FileKind, 0);
  EXPECT_EQ(Trimmed(ShownSortLine()), "THREE");
  const std::string host = HostFile("B:TEST.LKF");
  // The city arrives cut to the form's 14 characters.
  EXPECT_EQ(host.substr(10 * 253 + 120, 15), "A CITY LONGER  ");
}

// Each export format, then imported back as a text file of the same kind
// of content.
TEST_F(TransportScenario, ExportsToEachFormat) {
  struct Case { std::vector<std::string> menu; const char* file; size_t bytes; };
  const std::vector<Case> cases = {
      {{"W", "A"}, "OUT.DTA", 3 * 295}, {{"W", "B"}, "OUT.SF", 3 * 283},
      {{"W", "C"}, "OUT.SEQ", 3 * 295}, {{"W", "D"}, "OUT.DOC", 3 * 295},
      {{"S", "A"}, "OUT.PRN", 3 * 230}, {{"S", "C"}, "OUT.DAT", 3 * 295},
  };
  CreateLabelFile();
  AddNumberedLabels(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RunAgain(Then(Then(c.menu, Name("B:OUT")), {keys::kReturn}));
    const std::string bytes = HostFile(std::string("B:") + c.file);
    ASSERT_EQ(bytes.size(), c.bytes);
    EXPECT_EQ(bytes.substr(0, 12), c.bytes == 3 * 283 ? "LABEL 00001 " : "\"LABEL 00001");
  }
  EXPECT_EQ(HostFile("B:OUT.DTA"),
            DelimitedLine(sys().labels.ReadRecord(10), 15) +
                DelimitedLine(sys().labels.ReadRecord(11), 15) +
                DelimitedLine(sys().labels.ReadRecord(12), 15));
  // Imported back: three more labels, each as it went out.
  RunAgain(Then({"W", "I"}, Name("B:OUT.DTA")));
  EXPECT_EQ(file().RecordCount, 6);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(sys().labels.ReadRecord(13 + i).bytes, sys().labels.ReadRecord(10 + i).bytes);
  EXPECT_EQ(IndexEntries("B:TEST.LKF", 0).size(), 6u);
}

TEST_F(TransportScenario, TheFileInUseIsRefusedUnderAnyName) {
  CreateLabelFile();
  AddNumberedLabels(2);
  ::setenv("QUILLSTONE_DRIVE_C", ts.DrivePath('B', "").c_str(), 1);
  std::filesystem::create_hard_link(ts.DrivePath('B', "TEST.LKF"), ts.DrivePath('B', "LINK.LKF"));
  for (const std::string name : {"C:TEST", "B:LINK", "B:TEST"}) {
    SCOPED_TRACE(name);
    RunAgain(Then({"M", "I"}, Typed(name)));
    EXPECT_EQ(Text(24, 13, 49), "Try again with a file OTHER than the current one!") << Dump();
  }
  ::setenv("QUILLSTONE_DRIVE_C", ts.DrivePath('C', "").c_str(), 1);
  EXPECT_EQ(file().RecordCount, 2);
}

// Bad input ends the import with the labels read before it, the indexes
// holding every label saved, and a notice that says why.
TEST_F(TransportScenario, BadInputEndsTheImportCleanly) {
  const std::string good = DelimitedLine(MakeLabel("GOOD ONE"), 15) +
                           DelimitedLine(MakeLabel("GOOD TWO"), 15);
  std::string garbage;
  for (int i = 0; i < 4000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  struct Case { const char* name; std::vector<std::string> menu; std::string bytes; int labels; const char* notice; };
  const std::vector<Case> cases = {
      {"quote", {"W", "I"}, good + "\"OPEN, NEVER CLOSED\r\n", 2, "a quote is not closed"},
      {"nul", {"W", "I"}, good + std::string("\"A\0B\",", 6), 2, "not a text file"},
      {"megabyte", {"W", "I"}, good + std::string(1 << 20, 'x') + "\r\n", 2, "last label incomplete"},
      {"garbage", {"S", "D"}, garbage, -1, "import ended"},
      {"printfile", {"S", "B"}, "NO LINE END AT ALL", 1, nullptr},
  };
  CreateLabelFile();
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteHost(ts.DrivePath('B', "IN.TXT"), c.bytes);
    FreshConsole();
    StartRecordScreen();
    const int before = file().RecordCount;
    RunKeys(Then(c.menu, Name("B:IN.TXT")));
    if (c.labels >= 0) {
      EXPECT_EQ(file().RecordCount - before, c.labels);
    }
    expected = file().RecordCount;
    if (c.notice) {
      EXPECT_NE(Text(18, 1, 60).find(c.notice), std::string::npos) << Dump();
    }
    EXPECT_EQ(HeaderCount("B:TEST.LKF", 10), expected);
    EXPECT_EQ(static_cast<int>(IndexEntries("B:TEST.LKF", 0).size()), expected);
  }
  EXPECT_EQ(Trimmed(sys().labels.ReadRecord(10 + expected - 1).Field(1)), "NO LINE END AT ALL");
}

// A large import merges in batches larger than 100 (outside the work
// buffer's layout); the indexes end as merging every 100 would leave them:
// every entry, in key order. Esc stops an import with every label saved
// so far in all six indexes.
TEST_F(TransportScenario, LargeImportsMergeInBatchesAndEscKeepsWhatWasSaved) {
  std::string bytes;
  for (int i = 2500; i >= 1; --i) {
    LabelRecord r = MakeLabel(NthSortLine(i), "", {"K" + std::to_string(i % 13), "ALL"});
    r.SetField(6, i % 2 ? "OH" : "NY");
    r.SetField(7, std::to_string(10000 + (i * 37) % 5000));
    r.SetField(8, "555-" + std::to_string(i));
    r.SetField(10, "87-01-" + std::to_string(10 + i % 18));
    bytes += DelimitedLine(r, 15);
  }
  WriteHost(ts.DrivePath('B', "BIG.TXT"), bytes);
  CreateLabelFile();
  StartRecordScreen();
  RunKeys(Then({"S", "D"}, Name("B:BIG.TXT")), /*esc_waiting=*/true);
  const int saved = file().RecordCount;
  EXPECT_GT(saved, 0);
  EXPECT_LT(saved, 2500);
  EXPECT_NE(Text(18, 1, 60).find("stopped by Esc"), std::string::npos) << Dump();
  for (int order = 0; order < 5; ++order)
    EXPECT_EQ(static_cast<int>(IndexEntries("B:TEST.LKF", order).size()), saved) << order;
  EXPECT_EQ(static_cast<int>(IndexEntries("B:TEST.LKF", 5).size()), 2 * saved);

  RunAgain(Then({"S", "D"}, Name("B:BIG.TXT")));
  const int all = saved + 2500;
  EXPECT_EQ(file().RecordCount, all);
  for (int order = 0; order < 5; ++order)
    EXPECT_EQ(static_cast<int>(IndexEntries("B:TEST.LKF", order).size()), all) << order;
  EXPECT_EQ(static_cast<int>(IndexEntries("B:TEST.LKF", 5).size()), 2 * all);
  const std::vector<std::string> lines = SortLines("B:TEST.LKF");
  EXPECT_EQ(lines.front(), NthSortLine(1));
  EXPECT_EQ(lines.back(), NthSortLine(2500));
  EXPECT_EQ(pending().AddCapacity, PendingLists::kMaxAdds);
}

// The same file is found under another case of its name, on a lookup that
// ignores case, and a file of another name is another file.
TEST_F(TransportScenario, TheSameFileUnderAnotherCaseIsTheFileInUse) {
  CreateLabelFile();
  CreateLabelFile("OTHER");
  EXPECT_EQ(ResolveFileName("B:test.lkf", sys().fs), ts.DrivePath('B', "TEST.LKF"));
  EXPECT_TRUE(sys().labels.SameHostFile("B:test.lkf", "B:TEST.LKF"));
  EXPECT_TRUE(sys().labels.SameHostFile("B:Test.Lkf", "B:TEST.LKF"));
  EXPECT_FALSE(sys().labels.SameHostFile("B:other.lkf", "B:TEST.LKF"));
  EXPECT_FALSE(sys().labels.SameHostFile("B:MISSING.LKF", "B:TEST.LKF"));
}

// An import source that filename entry could look at but the import then
// cannot open ends the import before its first label with a notice that
// says why (the second open of the file is the run screen's look for
// UTF-8, the third the import's own).
TEST_F(TransportScenario, AnImportFileThatCannotBeOpenedIsExplained) {
  struct Case { const char* name; int open_code; const char* notice; };
  const std::vector<Case> cases = {
      {"IN.TXT", err::kWriteProtected, ">>> nothing imported: the file may not be read <<<"},
      {"IN.TXT", err::kPathAccess, ">>> nothing imported: the file may not be read <<<"},
      {"IN.TXT", err::kDeviceIo, ">>> nothing imported: open error 57 <<<"},
  };
  WriteHost(ts.DrivePath('B', "IN.TXT"), DelimitedLine(MakeLabel("NEVER READ"), 15));
  CreateLabelFile();
  AddNumberedLabels(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.open_code));
    FreshConsole();
    StartRecordScreen();
    ts.fs.ClearFaults();
    ts.fs.Fail(FileCall::kOpen, c.open_code, /*nth=*/3, 1, c.name);
    RunKeys(Then({"W", "I"}, Name(std::string("B:") + c.name)));
    EXPECT_EQ(Text(18, 1, static_cast<int>(std::string(c.notice).size())), c.notice) << Dump();
    EXPECT_EQ(file().RecordCount, 1);
  }
}

// A read failing part way through an import ends it as the end of the file
// would: every whole label before it saved and in all six indexes, the
// label being read dropped, and the reason shown.
TEST_F(TransportScenario, AReadFailingInAnImportKeepsTheLabelsReadSoFar) {
  std::string bytes;
  for (int i = 1; i <= 400; ++i) bytes += DelimitedLine(MakeLabel(NthSortLine(i), "", {"ALL"}), 15);
  WriteHost(ts.DrivePath('B', "IN.TXT"), bytes);
  CreateLabelFile();
  StartRecordScreen();
  // The second read of the import's own, after the run screen's look
  // through the file for UTF-8.
  const int reads = ts.fs.calls(FileCall::kRead);
  ASSERT_FALSE(IsUtf8TextFile(sys(), "B:IN.TXT"));
  const int survey_reads = ts.fs.calls(FileCall::kRead) - reads;
  ts.fs.Fail(FileCall::kRead, err::kDeviceIo, survey_reads + 2, /*times=*/1, "IN.TXT");
  RunKeys(Then({"W", "I"}, Name("B:IN.TXT")));
  const int saved = file().RecordCount;
  EXPECT_GT(saved, 0);
  EXPECT_LT(saved, 400);
  EXPECT_NE(Text(18, 1, 60).find("read error 57"), std::string::npos) << Dump();
  EXPECT_EQ(HeaderCount("B:TEST.LKF", 10), saved);
  EXPECT_EQ(static_cast<int>(IndexEntries("B:TEST.LKF", 0).size()), saved);
  EXPECT_EQ(static_cast<int>(IndexEntries("B:TEST.LKF", 5).size()), saved);
  std::vector<std::string> want;
  for (int i = 1; i <= saved; ++i) want.push_back(NthSortLine(i));
  EXPECT_EQ(SortLines("B:TEST.LKF"), want);
}

// A write failing in an export shows the error box; Return there tries it
// again, and the export file ends byte for byte as without the failure.
TEST_F(TransportScenario, AWriteFailingInAnExportIsRetriedWithoutLosingALine) {
  struct Case { int nth; int code; };
  // The first write comes when the buffer fills in mid-export, the second
  // at the close.
  for (const Case c : {Case{1, err::kDiskFull}, Case{2, err::kDeviceIo}}) {
    SCOPED_TRACE(c.nth);
    std::filesystem::remove(ts.DrivePath('B', "OUT.DTA"));
    FreshConsole();
    if (c.nth == 1) {
      CreateLabelFile();
      AddNumberedLabels(300);
    }
    StartRecordScreen();
    ts.fs.ClearFaults();
    ts.fs.Fail(FileCall::kWrite, c.code, c.nth, 1, "OUT.DTA");
    int writes = 0;
    bool box_before_retry = false;
    ts.fs.watch = [&](FileCall kind, const std::string& path) {
      if (kind != FileCall::kWrite || path.find("OUT.DTA") == std::string::npos) return;
      if (++writes == c.nth)
        box_before_retry = term().last_presented().Dump().find(std::to_string(c.code) + "/ 39") !=
                           std::string::npos;
    };
    RunKeys(Then(Then({"W", "A"}, Name("B:OUT")), {keys::kReturn}));
    ts.fs.watch = nullptr;
    EXPECT_TRUE(box_before_retry) << Dump();
    EXPECT_EQ(writes, 2);
    std::string want;
    for (int i = 0; i < 300; ++i) want += DelimitedLine(sys().labels.ReadRecord(10 + i), 15);
    EXPECT_EQ(HostFile("B:OUT.DTA"), want);
  }
}

// Esc stops an export between labels; what was sent is complete: a new
// label file holds it in all six indexes, an export file in whole lines,
// and the notice says how many went.
TEST_F(TransportScenario, EscStopsAnExportWithACompleteDestination) {
  CreateLabelFile();
  std::vector<LabelRecord> labels;
  for (int i = 1; i <= 250; ++i) labels.push_back(MakeLabel(NthSortLine(i), "", {"ALL"}));
  AddLabels(labels);
  for (const bool label_file : {true, false}) {
    SCOPED_TRACE(label_file);
    RunAgain(Then(label_file ? std::vector<std::string>{"M", "E"}
                             : std::vector<std::string>{"W", "A"},
                  Name("B:OUT")),
             /*esc_waiting=*/true);
    int sent = 0;
    if (label_file) {
      sent = HeaderCount("B:OUT.LKF", 10);
      EXPECT_EQ(HeaderCount("B:OUT.LKF", 30), sent + 9);
      EXPECT_EQ(static_cast<int>(IndexEntries("B:OUT.LKF", 0).size()), sent);
      EXPECT_EQ(static_cast<int>(IndexEntries("B:OUT.LKF", 5).size()), sent);
      std::vector<std::string> want;
      for (int i = 1; i <= sent; ++i) want.push_back(NthSortLine(i));
      EXPECT_EQ(SortLines("B:OUT.LKF"), want);
    } else {
      const std::string bytes = HostFile("B:OUT.DTA");
      sent = static_cast<int>(bytes.size() / 295);
      std::string want;
      for (int i = 0; i < sent; ++i) want += DelimitedLine(sys().labels.ReadRecord(10 + i), 15);
      EXPECT_EQ(bytes, want);
    }
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, 250);
    const std::string notice =
        ">>> export stopped by Esc: " + std::to_string(sent) + " labels sent <<<";
    EXPECT_EQ(Text(18, 1, static_cast<int>(notice.size())), notice) << Dump();
    EXPECT_EQ(file().RecordCount, 250);
  }
}

TEST_F(TransportScenario, ADirectoryIsNoFileToImport) {
  std::filesystem::create_directory(ts.DrivePath('B', "DIR.TXT"));
  Transport(1, Then({"W", "I"}, Then(Name("B:DIR.TXT"), {keys::kReturn})));
  EXPECT_EQ(file().RecordCount, 1);
  EXPECT_TRUE(std::filesystem::is_directory(ts.DrivePath('B', "DIR.TXT")));
}

TEST_F(TransportScenario, LeavingTheMenuWantsTheProgramDiskBack) {
  CreateLabelFile();
  AddNumberedLabels(1);
  StartRecordScreen();
  std::filesystem::rename("LKSHELPF.TTT", "SAVED.TTT");
  RunKeys({keys::kReturn});
  At(16, 5, "the program disk must now be put back in its drive !");
  EXPECT_FALSE(std::filesystem::exists("LKSHELPF.TTT"));
  std::filesystem::rename("SAVED.TTT", "LKSHELPF.TTT");
}

// ---- The label file in use stays this program's through transport ----

class TransportLockScenario : public TransportScenario {
 protected:
  // What another program's open of `dos_name` fails with (0: it opened,
  // and is closed again). Through the real file system, so that it can be
  // tried from inside a watched call of the test's one.
  int OtherProgramOpens(const std::string& dos_name) {
    LabelFile other(sys().program_trap, RealFileSystem());
    try {
      other.Open(dos_name);
    } catch (const IoError& e) {
      return e.code;
    }
    other.Close();
    return 0;
  }
  // A label file B:<stem>.LKF of two labels, closed.
  void MakeOtherLabelFile(const std::string& stem) {
    OpenLabelFile other(sys().shared_trap, sys().work, sys().fs);
    other.labels.Open("B:" + stem + ".LKF");
    other.Name("B:" + stem + ".LKF");
    other.labels.Create(other.state);
    for (const char* n : {"ONE", "TWO"}) other.labels.SaveLabel(other.state, MakeLabel(n));
    other.Close();
  }
};

// Wherever transport waits for the user (its menus, the filename field,
// the prompts after a name, the run screen), another program that opens
// the label file in use is refused with 55; so it is after the menu is
// left, until this program closes the file.
TEST_F(TransportLockScenario, TheFileInUseStaysLockedWhereverTransportWaits) {
  CreateLabelFile();
  AddNumberedLabels(3);
  MakeOtherLabelFile("SRC");
  WriteHost(ts.DrivePath('B', "TAKEN.DTA"), "x");
  const std::string before = HostFile("B:TEST.LKF");
  struct Stop { const char* where; std::vector<std::string> keys; };
  const std::vector<Stop> stops = {
      {"transport menu", {}},
      {"label-file menu", {"M"}},
      {"filename field", {"M", "I"}},
      {"prompt for an existing file", Then({"M", "I"}, Typed("B:NONE"))},
      {"prompt for a new file", Then({"W", "A"}, Typed("B:TAKEN"))},
      {"prompt for another file", Then({"M", "E"}, Typed("B:TEST"))},
      {"run screen of an import", Then({"M", "I"}, Typed("B:SRC"))},
      {"run screen of an export to a label file", Then({"M", "E"}, Typed("B:OUT"))},
      {"run screen of an export file", Then({"W", "A"}, Typed("B:OUT"))},
      {"transport menu after an import", Then(Then({"M", "I"}, Typed("B:SRC")), {keys::kReturn})},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.where);
    RunAgain(stop.keys);
    EXPECT_TRUE(sys().labels.IsOpen());
    EXPECT_EQ(OtherProgramOpens("B:TEST.LKF"), err::kFileInUse);
    EXPECT_EQ(OtherProgramOpens("B:test.lkf"), err::kFileInUse);
  }
  // Left for the record screen: still this program's file, with the labels
  // imported above.
  FreshConsole();
  RunKeys({keys::kReturn});
  EXPECT_EQ(browse().FileKind, 0);
  EXPECT_EQ(OtherProgramOpens("B:TEST.LKF"), err::kFileInUse);
  EXPECT_EQ(file().RecordCount, 5);
  EXPECT_NE(HostFile("B:TEST.LKF"), before);
  // The refusal is the lock's: once closed, the file opens elsewhere.
  sys().labels.Close();
  EXPECT_EQ(OtherProgramOpens("B:TEST.LKF"), 0);
}

// While labels go from one label file to the other, both are this
// program's: another program is refused either; the other file is let go
// when the run ends.
TEST_F(TransportLockScenario, BothLabelFilesAreLockedWhileARunReadsOrWritesThem) {
  CreateLabelFile();
  AddNumberedLabels(3);
  MakeOtherLabelFile("SRC");
  struct Case { const char* what; std::vector<std::string> keys; FileCall call; const char* other; };
  const std::vector<Case> cases = {
      {"import from a label file", Then({"M", "I"}, Name("B:SRC")), FileCall::kRead, "SRC.LKF"},
      {"export to a new label file", Then({"M", "E"}, Name("B:OUT")), FileCall::kWrite, "OUT.LKF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshConsole();
    StartRecordScreen();
    const std::string other = std::string("B:") + c.other;
    int current_code = -1;
    int other_code = -1;
    ts.fs.watch = [&](FileCall kind, const std::string& path) {
      if (kind != c.call || other_code != -1 || path.find(c.other) == std::string::npos) return;
      current_code = OtherProgramOpens("B:TEST.LKF");
      other_code = OtherProgramOpens(other);
    };
    RunKeys(c.keys);
    ts.fs.watch = nullptr;
    EXPECT_EQ(current_code, err::kFileInUse);
    EXPECT_EQ(other_code, err::kFileInUse);
    EXPECT_EQ(OtherProgramOpens(other), 0);  // let go after the run
    EXPECT_EQ(OtherProgramOpens("B:TEST.LKF"), err::kFileInUse);
  }
  EXPECT_EQ(file().RecordCount, 5);
  EXPECT_EQ(HeaderCount("B:OUT.LKF", 10), 5);
}

// An import into a label file that cannot be written is refused with the
// write-protect box as soon as it is chosen: no name is asked for, no
// other file opened or read, the label file unchanged.
TEST_F(TransportLockScenario, AnImportIntoAReadOnlyFileIsRefusedBeforeAnythingIsRead) {
  CreateLabelFile();
  AddNumberedLabels(2);
  MakeOtherLabelFile("SRC");
  WriteHost(ts.DrivePath('B', "IN.TXT"), DelimitedLine(MakeLabel("NEVER READ"), 15));
  sys().labels.Close();
  ts.fs.read_only_end = "TEST.LKF";
  sys().labels.Open("B:TEST.LKF");
  ASSERT_TRUE(sys().labels.read_only());
  const std::string before = HostFile("B:TEST.LKF");
  int other_calls = 0;
  ts.fs.watch = [&](FileCall, const std::string& path) {
    if (path.find("IN.TXT") != std::string::npos || path.find("SRC.LKF") != std::string::npos)
      ++other_calls;
  };
  const std::vector<std::vector<std::string>> imports = {
      {"M", "I"}, {"W", "I"}, {"S", "B"}, {"S", "D"}};
  for (const std::vector<std::string>& keys : imports) {
    SCOPED_TRACE(keys[0] + keys[1]);
    RunAgain(keys);  // the box waits
    EXPECT_NE(Dump().find("70/ 399"), std::string::npos) << Dump();
    // Return there, then the name that an import would have asked for.
    RunAgain(Then(Then(keys, {keys::kReturn}), Name(keys[0] == "M" ? "B:SRC" : "B:IN.TXT")));
    EXPECT_EQ(file().RecordCount, 2);
  }
  ts.fs.watch = nullptr;
  EXPECT_EQ(other_calls, 0);
  EXPECT_EQ(HostFile("B:TEST.LKF"), before);
}

}  // namespace
}  // namespace qs::testing
