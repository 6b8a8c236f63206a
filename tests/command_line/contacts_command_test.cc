// The import and export commands end to end: files written here, the
// command run as lkmn runs it, the label file and its indexes checked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "command_line/command_line.h"
#include "command_line/contacts_options.h"
#include "command_line/label_file_session.h"
#include "labeldata/label_file.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

// Each test has its own temporary directory as drive A, so A:FRIENDS and Path("FRIENDS.LKF") are
// the same file. Run calls the command in this process with fs_, which is how a fault or a date
// set there reaches it, and leaves the error report in report_ for the checks that follow.
class ContactsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUILLSTONE_DRIVE_A", tmp_.path().c_str(), 1);
    // A fixed date keeps the results from depending on the day the tests run.
    fs_.today = "01-25-1987";
  }
  // The environment belongs to the whole process, so the variable would otherwise still name this
  // test's directory when the next one starts.
  void TearDown() override {
    ::unsetenv("QUILLSTONE_DRIVE_A");
  }
  std::string Path(const std::string& name) const { return tmp_.path() + "/" + name; }
  std::string Write(const std::string& name, const std::string& text) {
    // Binary mode keeps CR LF and single LF as the test gives them. The temporary stream is closed
    // at the end of the statement, so the file is complete before its path is returned.
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs lkmn with `args`; the report on standard error goes to report_.
  int Run(std::vector<std::string> args) {
    // The name goes in before the pointers are taken, since inserting can move the strings. `args`
    // is this call's own copy, so the pointers stay good until the command returns.
    args.insert(args.begin(), "lkmn");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    const int rc = RunContactsCommand(static_cast<int>(argv.size()), argv.data(), fs_);
    // Each run replaces the report, so a test has to check it before the next Run.
    report_ = ::testing::internal::GetCapturedStderr();
    return rc;
  }
  // The live labels of A:NAME in sort order, found through the indexes
  // when `group` is given (every one of them must be reachable).
  std::vector<LabelRecord> Labels(const std::string& name, const std::string& group_item = "") {
    // The file is opened anew through fs_, so the labels are those the command left on disk.
    // Faults still set on fs_ would hit these reads too.
    LabelFileSession s(fs_);
    bool created = false;
    std::string problem;
    EXPECT_TRUE(s.Open(name, false, &created, &problem)) << problem;
    SearchGroup g;
    if (!group_item.empty()) {
      EXPECT_TRUE(ParseGroupItem(group_item, &g, &problem));
    }
    std::vector<LabelRecord> out;
    for (int32_t n : s.GroupInSortOrder(g)) out.push_back(s.Read(n));
    s.Close();
    return out;
  }
  // Drops the trailing spaces of a field so that tests can compare with plain text; a field of
  // spaces gives an empty string.
  static std::string F(const LabelRecord& r, int f) {
    std::string s = r.Field(f);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  testing::TempDir tmp_;
  testing::FaultyFileSystem fs_;  // the commands' file calls and their clock
  std::string report_;
};

// The rows hold a comma and a line break inside quotes, letters with and without a close form in
// code page 437, a home and a business city, and a column no field takes. Three tests import this
// text, and their label counts and positions rest on its rows and their sort order.
constexpr const char* kCsv =
    "First Name,Last Name,Company,Home Street,Home City,Home State,ZIP,"
    "Business City,Mobile Phone,Categories,Favourite Colour\r\n"
    "John,Smith,\"Acme, Inc.\",\"1492 E. Main St\r\nSuite 4\",Columbus,OH,45319-4500,"
    "Dayton,(409)787-4532,\"dealer,midwest\",blue\r\n"
    "Zo\xC3\xAB,\xC5\x81ukasiewicz,,ul. D\xC5\x82uga 5,Krak\xC3\xB3w,,30-001,,,,\r\n"
    "Wen,\xE7\x8E\x8B,,1 Road,Beijing,,100000,,,,\r\n";

TEST_F(ContactsCommand, CsvImportCreatesAnIndexedLabelFile) {
  EXPECT_EQ(Run({"--import", Write("book.csv", kCsv), "A:FRIENDS"}), 0) << report_;
  EXPECT_NE(report_.find("A:FRIENDS.LKF (new): 3 labels added, 0 skipped"), std::string::npos)
      << report_;
  EXPECT_NE(report_.find("lkmn: ignored columns: Favourite Colour\n"),
            std::string::npos) << report_;
  // 王 has no close form: once in the sort line, once in the name line.
  EXPECT_NE(report_.find("2 characters replaced by ?"), std::string::npos) << report_;
  const std::vector<LabelRecord> all = Labels("A:FRIENDS");
  ASSERT_EQ(all.size(), 3u);
  // The last row of the file comes first: its name became "?", which sorts before the letters.
  EXPECT_EQ(F(all[0], 1), "?, WEN");
  EXPECT_EQ(F(all[1], 1), "LUKASIEWICZ, ZOE");
  // A2 is ó in code page 437, so this letter is kept, not replaced.
  EXPECT_EQ(F(all[1], 5), "Krak\xA2w");
  EXPECT_EQ(F(all[2], 1), "SMITH, JOHN");
  EXPECT_EQ(F(all[2], 2), "John Smith");
  EXPECT_EQ(F(all[2], 3), "1492 E. Main St");
  // The line break inside the quoted street starts a second address line.
  EXPECT_EQ(F(all[2], 4), "Suite 4");
  EXPECT_EQ(F(all[2], 5), "Columbus");  // the home city, not the business one
  EXPECT_EQ(F(all[2], 7), "45319-4500");  // a plain ZIP column goes with it
  EXPECT_EQ(F(all[2], 9), "Acme, Inc.");
  // The single Categories cell is split at its comma and put in capitals; MIDWEST is its second
  // part.
  EXPECT_EQ(F(all[2], 12), "MIDWEST");
  // Reachable through the indexes: the search group finds them.
  EXPECT_EQ(Labels("A:FRIENDS", "st=OH").size(), 1u);
  // A trailing ? matches any ending, so MID? finds MIDWEST, and ? alone finds every label with a
  // ZIP.
  EXPECT_EQ(Labels("A:FRIENDS", "keyword=MID?").size(), 1u);
  EXPECT_EQ(Labels("A:FRIENDS", "zip=?").size(), 3u);
  // A second import adds to the file.
  EXPECT_EQ(Run({"--import", Path("book.csv"), "a:friends.lkf"}), 0) << report_;
  EXPECT_EQ(Labels("A:FRIENDS", "sort=SMITH, JOHN").size(), 2u);
}

TEST_F(ContactsCommand, ReportCountsTakeTheirNumber) {
  // One label, one street cut to fit, one L stroke transliterated, one
  // character replaced by ?.
  const std::string one =
      "First Name,Last Name,Home Street,Home City,ZIP\r\n"
      "Ann,Lee,1234 Very Long Avenue Of The Americas,\xC5\x81omza,1\xE7\x8E\x8B\r\n";
  EXPECT_EQ(Run({"--import", Write("one.csv", one), "A:ONE"}), 0) << report_;
  // The whole report is compared, not searched, so a plural after 1 or an extra line fails as
  // well.
  EXPECT_EQ(report_,
            "lkmn: A:ONE.LKF (new): 1 label added, 0 skipped; 1 field cut to fit; "
            "1 character transliterated; 1 character replaced by ?\n");
  EXPECT_EQ(Run({"--export", "csv", "A:ONE", Path("one-out.csv")}), 0) << report_;
  EXPECT_EQ(report_, "lkmn: 1 label written from A:ONE.LKF\n");
  // Counts are for one run: the second import again reports 1 label and only loses "(new)", while
  // the export after it finds 2.
  EXPECT_EQ(Run({"--import", Path("one.csv"), "A:ONE"}), 0) << report_;
  EXPECT_EQ(report_,
            "lkmn: A:ONE.LKF: 1 label added, 0 skipped; 1 field cut to fit; "
            "1 character transliterated; 1 character replaced by ?\n");
  EXPECT_EQ(Run({"--export", "csv", "A:ONE", Path("two-out.csv")}), 0) << report_;
  EXPECT_EQ(report_, "lkmn: 2 labels written from A:ONE.LKF\n");
}

TEST_F(ContactsCommand, VcardImportOfEachVersion) {
  // The cards differ in version and line ends. The second one folds its FN over two lines, gives
  // the work address before the home address and has two telephone numbers.
  const std::string cards =
      "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:M=C3=BCller;J=C3=B6rg\r\n"
      "ADR;HOME:;;Hauptstr. 7;K\xC3\xB6ln;;50667\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\nVERSION:3.0\nFN:Mary\n  Jones\nN:Jones;Mary;;;\nADR;TYPE=work:;;Work;Dayton;OH;1;\n"
      "ADR;TYPE=home:;;2 Home Ln;Akron;OH;44301;\nTEL:555-1234\nTEL:555-9999\nEND:VCARD\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Acme Plumbing\r\nORG:Acme Plumbing\r\nEND:VCARD\r\n";
  EXPECT_EQ(Run({"--import", Write("c.vcf", cards), "A:CARDS"}), 0) << report_;
  const std::vector<LabelRecord> all = Labels("A:CARDS");
  ASSERT_EQ(all.size(), 3u);
  // This card has no N, so it is filed under its whole name with no comma.
  EXPECT_EQ(F(all[0], 1), "ACME PLUMBING");
  EXPECT_EQ(F(all[1], 1), "JONES, MARY");
  // Unfolding takes away the line break and one space; the second space is left to part the two
  // names.
  EXPECT_EQ(F(all[1], 2), "Mary Jones");
  // The home address wins although the work address comes first in the card. Of the telephone
  // numbers the first is kept.
  EXPECT_EQ(F(all[1], 5), "Akron");
  EXPECT_EQ(F(all[1], 8), "555-1234");
  EXPECT_EQ(F(all[2], 1), "M\x9A" "LLER, J\x99RG");  // Ü and Ö of code page 437
}

TEST_F(ContactsCommand, BadInputIsReportedAndEarlierLabelsKept) {
  // Status 1 goes with a file that was read but had faults or no contact in it, and 2 with a file
  // refused as a whole. `message` is only a part of the report.
  struct Case {
    const char* name;
    std::string text;
    int status;
    const char* message;
    size_t labels;  // 0: no label file made
  };
  const std::string card = "BEGIN:VCARD\nFN:Good Card\nEND:VCARD\n";
  // The binary text gives its length, 10, because a string made from the literal alone would stop
  // at the first zero byte. In columns.csv the rows with 3 fields and 1 field are passed over,
  // which leaves Ann Lee and Dee Fox. The long row is 1 MB, far over the 64 KB limit, and the row
  // after it must still be read.
  const Case cases[] = {
      {"noend.vcf", card + "BEGIN:VCARD\nFN:Lost", 1, "no END:VCARD", 1},
      {"binary.dat", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + std::string(500, '\0'),
       2, "binary data", 0},
      {"columns.csv", "Name,City\nAnn Lee,Akron\nBob Roe,Ohio,extra\nCy Day\nDee Fox,Kent\n", 1,
       "has 3 fields where the header has 2", 2},
      {"long.csv", "Name,City\nAnn Lee,Akron\n" + std::string(1 << 20, 'n') + ",x\nDee Fox,Kent\n",
       1, "longer than 64 KB", 2},
      {"nofield.csv", "Colour,Shoe Size\nred,9\n", 2, "no column of the header row", 0},
      {"empty.csv", "", 2, "no header row", 0},
      // Exit 1, never 0, for a file that yields no contact; no label file.
      {"nocard.vcf", "BEGIN:VCARDS\nFN:Not a card\nEND:VCARDS\n", 1,
       "no contact found: no card from BEGIN:VCARD to END:VCARD", 0},
      {"header.csv", "Name,City\r\n\r\n", 1, "no contact found: no row under the header", 0},
  };
  int k = 0;
  for (const Case& c : cases) {
    // Every case has its own label file, BAD0 to BAD7, so labels kept by one case are not counted
    // in another.
    const std::string label = "A:BAD" + std::to_string(k++);
    EXPECT_EQ(Run({"--import", Write(c.name, c.text), label}), c.status) << c.name << report_;
    EXPECT_NE(report_.find(c.message), std::string::npos) << c.name << ": " << report_;
    if (c.labels == 0) {
      // Taking off the two characters "A:" leaves the file's name in the temporary directory.
      EXPECT_FALSE(std::filesystem::exists(Path(label.substr(2) + ".LKF"))) << c.name;
    } else {
      // The search goes through the sort index, so a label that was kept but not indexed would be
      // missed here.
      EXPECT_EQ(Labels(label, "sort=?").size(), c.labels) << c.name;
    }
  }
  // From here on the fault lies in the paths and names, not in the contents of the contacts file.
  std::filesystem::create_directory(Path("adir"));
  EXPECT_EQ(Run({"--import", Path("adir"), "A:DIR"}), 2);
  EXPECT_NE(report_.find("is a directory"), std::string::npos) << report_;
  EXPECT_EQ(Run({"--import", Path("missing.csv"), "A:DIR"}), 2);
  EXPECT_NE(report_.find("cannot open"), std::string::npos) << report_;
  // The loop above has shown that columns.csv gives labels, so the label file's name is what gets
  // refused.
  EXPECT_EQ(Run({"--import", Path("columns.csv"), "A:TOOLONGNAME"}), 2);
  EXPECT_EQ(Run({"--export", "csv", "A:NOSUCH"}), 2);
  EXPECT_NE(report_.find("does not exist"), std::string::npos) << report_;
  // A file that is not a label file is never written to.
  Write("NOTLABEL.LKF", "hello");
  EXPECT_EQ(Run({"--import", Path("columns.csv"), "A:NOTLABEL"}), 2);
  EXPECT_EQ(ReadFile("NOTLABEL.LKF"), "hello");
}

// A read of the contacts file that fails part way ends the import with
// status 2; the labels read before it are saved and indexed.
TEST_F(ContactsCommand, FailedReadOfTheContactsFileKeepsTheLabelsBefore) {
  std::string csv = "Name,City\n";
  // Starting at 10000 keeps every row at 20 bytes, so the file is 80,010 bytes long with its
  // header, meant to take more than one read.
  for (int i = 0; i < 4000; ++i) csv += "Person " + std::to_string(10000 + i) + ",Dayton\n";
  const std::string path = Write("big.csv", csv);
  // The first read of big.csv succeeds and the second fails, so some labels are already in when
  // the error comes.
  fs_.Fail(FileCall::kRead, 5, /*nth=*/2, /*times=*/1, "big.csv");
  EXPECT_EQ(Run({"--import", path, "A:BIG"}), 2);
  EXPECT_NE(report_.find("stopped by a file error"), std::string::npos) << report_;
  // Labels reads through the same fs_, so the faults are cleared before the file is checked.
  fs_.ClearFaults();
  const size_t kept = Labels("A:BIG").size();
  // Only bounds are checked, since the exact number depends on how much one read brings in.
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, 4000u);
  EXPECT_EQ(Labels("A:BIG", "sort=?").size(), kept);  // all of them indexed
}

TEST_F(ContactsCommand, UsageFaultsExitWithTwo) {
  // In order: no label file, an unknown format, --group without an item, an unknown search item,
  // an unknown field to map, and an unknown option. The last argument names the case when a check
  // fails.
  const std::vector<std::vector<std::string>> bad = {
      {"--import", "x.csv"},
      {"--export", "pdf", "A:X"},
      {"--export", "csv", "A:X", "--group"},
      {"--export", "csv", "A:X", "--group", "colour=red"},
      {"--import", "x.csv", "A:X", "--map", "shoe=Size"},
      {"--import", "x.csv", "A:X", "--frobnicate"},
  };
  for (const auto& args : bad) EXPECT_EQ(Run(args), 2) << args.back();
}

TEST_F(ContactsCommand, MapOptionBeforeOrAfterTheFiles) {
  Write("de.csv", "Vorname,Nachname,Wohnort,PLZ\nHans,Meier,Bonn,53111\n");
  // The option is given on both sides of the files. Capitals do not matter: "wohnort" finds the
  // column Wohnort.
  EXPECT_EQ(Run({"--map", "city=wohnort", "--import", Path("de.csv"), "A:DE", "--map",
                 "ZIP=PLZ", "--map", "sort=Nachname"}),
            0)
      << report_;
  const std::vector<LabelRecord> all = Labels("A:DE");
  ASSERT_EQ(all.size(), 1u);
  // Mapping the sort line to Nachname gives the surname alone, without the "SURNAME, FIRST" form
  // of the other imports.
  EXPECT_EQ(F(all[0], 1), "MEIER");
  EXPECT_EQ(F(all[0], 5), "Bonn");
  EXPECT_EQ(F(all[0], 7), "53111");
  // A mapped column that the header lacks refuses the import, although the label file is already
  // there.
  EXPECT_EQ(Run({"--import", Path("de.csv"), "A:DE", "--map", "city=Stadt"}), 2);
  EXPECT_NE(report_.find("no column \"Stadt\""), std::string::npos) << report_;
}

// A phone's vCards (CR CR LF) and a mail client's CSV (a comma ending
// every row and the header): every contact read, the unused columns named
// on one line, a state that is no code named once.
TEST_F(ContactsCommand, ExportsOfOtherProgramsAndTheirReport) {
  const std::string cards =
      "BEGIN:VCARD\r\r\nVERSION:3.0\r\r\nN:Lee;Ann\r\r\n"
      "ADR;TYPE=HOME:;;1 Main St;Albany;New York;12207;USA\r\r\nEND:VCARD\r\r\n"
      "BEGIN:VCARD\r\r\nVERSION:3.0\r\r\nN:Roe;Bob\r\r\nADR:;;Marienplatz 1;M\xC3\xBCnchen;"
      "Bavaria;80331;\r\r\nEND:VCARD\r\r\n"
      "BEGIN:VCARD\r\r\nVERSION:3.0\r\r\nN:Day;Cy\r\r\nADR:;;2 Ring;N\xC3\xBCrnberg;Bavaria;"
      "90402;\r\r\nEND:VCARD\r\r\n";
  EXPECT_EQ(Run({"--import", Write("phone.vcf", cards), "A:PHONE"}), 0) << report_;
  EXPECT_NE(report_.find(": 3 labels added, 0 skipped"), std::string::npos) << report_;
  EXPECT_NE(report_.find("lkmn: state 'Bavaria' kept as BAVA\n"), std::string::npos) << report_;
  // The first and the last place of the name are the same, so it stands in the report once
  // although two cards have it.
  EXPECT_EQ(report_.find("Bavaria"), report_.rfind("Bavaria")) << report_;
  const std::vector<LabelRecord> cards_read = Labels("A:PHONE");
  ASSERT_EQ(cards_read.size(), 3u);
  // The order is Day, Lee, Roe, so this is Ann Lee, whose state written out in full became its
  // code.
  EXPECT_EQ(F(cards_read[1], 6), "NY");

  // The comma at the end of the header makes a ninth column with no name.
  const std::string csv =
      "First Name,Last Name,E-mail Address,Home Phone,Home City,Home State,Notes,Web Page,\r\n"
      "Ann,Lee,ann@example.org,555-0102,Albany,new york,friend,,\r\n"
      "Bob,Roe,,,Toronto,Ontario,,,\r\n";
  EXPECT_EQ(Run({"--import", Write("mail.csv", csv), "A:MAIL"}), 0) << report_;
  // Notes is not in the list because it fills the comment, field 9, checked below.
  EXPECT_NE(report_.find("lkmn: ignored columns: E-mail Address, Web Page\n"), std::string::npos)
      << report_;
  // The column without a name must not be reported as an empty pair of quotes.
  EXPECT_EQ(report_.find("\"\""), std::string::npos) << report_;
  const std::vector<LabelRecord> rows = Labels("A:MAIL");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(F(rows[0], 6), "NY");
  EXPECT_EQ(F(rows[0], 9), "friend");
  EXPECT_EQ(F(rows[1], 6), "ON");
}

// "-" is standard input for the import (a pipe, which cannot seek back)
// and standard output for the export, as leaving FILE out is.
TEST_F(ContactsCommand, DashIsStandardInputAndStandardOutput) {
  // The input starts with a UTF-8 byte order mark, which must not hide the first card. The literal
  // is split after it because the B of BEGIN would be read as another hex digit.
  const std::string cards = "\xEF\xBB\xBF" "BEGIN:VCARD\r\nN:Lee;Ann\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nN:Roe;Bob\r\nEND:VCARD\r\n";
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  // These few bytes fit in the pipe's buffer, so the write returns before anything reads. The
  // write end is then closed, without which the import would wait for more input and never see the
  // end.
  ASSERT_EQ(::write(pipe_fds[1], cards.data(), cards.size()), static_cast<ssize_t>(cards.size()));
  ::close(pipe_fds[1]);
  // Descriptor 0 itself is replaced, so the command reads the pipe whichever stream it uses. The
  // copy kept here puts the real standard input back afterwards.
  const int saved_stdin = ::dup(0);
  ::dup2(pipe_fds[0], 0);
  ::close(pipe_fds[0]);
  const int rc = Run({"--import", "-", "A:PIPED"});
  ::dup2(saved_stdin, 0);
  ::close(saved_stdin);
  // The streams can remember the end of the pipe, so both the C and the C++ one are cleared for
  // later readers.
  std::clearerr(stdin);
  std::cin.clear();
  EXPECT_EQ(rc, 0) << report_;
  EXPECT_NE(report_.find("2 labels added, 0 skipped"), std::string::npos) << report_;

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--export", "csv", "A:PIPED", "-"},
        std::vector<std::string>{"--export", "csv", "A:PIPED"}}) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Run(args), 0) << report_;
    // All of standard output is compared, so a report line printed there would fail the check.
    // Each row has 13 commas for the 14 columns, outside the quotes that the comma in the sort
    // line calls for.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Sort Line,Address 1,Address 2,Address 3,City,State,ZIP,Telephone,Comment,"
              "Action Date,Keyword 1,Keyword 2,Keyword 3,Keyword 4\r\n"
              "\"LEE, ANN\",Ann Lee,,,,,,,,,,,,\r\n\"ROE, BOB\",Bob Roe,,,,,,,,,,,,\r\n")
        << args.size();
  }
  EXPECT_FALSE(std::filesystem::exists(Path("-")));
}

// Export, then import what was written: the same labels (edit date aside),
// also with empty address lines anywhere.
TEST_F(ContactsCommand, RoundTripThroughCsvAndVcard) {
  ASSERT_EQ(Run({"--import", Write("book.csv", kCsv), "A:SOURCE"}), 0) << report_;
  // The rows leave out the first, the middle, the last or two of the three address lines. An
  // export that closed up the gaps would move a line to another field.
  ASSERT_EQ(Run({"--import",
                 Write("lines.csv",
                       "Sort Line,Address 1,Address 2,Address 3,City,ST,Telephone,Action Date\r\n"
                       "\"ONE, A\",,Line 2,Line 3,Kent,OH,555-0001,26-01-15\r\n"
                       "\"TWO, B\",Line 1,,Line 3,,,,\r\n"
                       "\"THREE, C\",Line 1,Line 2,,,,,\r\n"
                       "\"FOUR, D\",,,Line 3,,,,\r\n"
                       "\"FIVE, E\",,Line 2,,,,,\r\n"),
                 "A:SOURCE"}),
            0)
      << report_;
  const std::vector<LabelRecord> before = Labels("A:SOURCE");
  // Three labels come from kCsv and five from lines.csv.
  ASSERT_EQ(before.size(), 8u);
  for (const char* format : {"csv", "vcard"}) {
    const std::string out = Path(std::string("out.") + format);
    ASSERT_EQ(Run({"--export", format, "A:SOURCE", out}), 0) << report_;
    const std::string target = std::string("A:") + (format[0] == 'c' ? "BACKCSV" : "BACKVCF");
    ASSERT_EQ(Run({"--import", out, target}), 0) << report_;
    const std::vector<LabelRecord> after = Labels(target);
    // The loop below indexes both lists, so a difference in length has to stop the test here.
    ASSERT_EQ(after.size(), before.size()) << format;
    // No two sort lines are alike, so the same index means the same label in both lists. Fields
    // are compared with their padding.
    for (size_t i = 0; i < before.size(); ++i)
      for (int f = 1; f <= 14; ++f) EXPECT_EQ(after[i].Field(f), before[i].Field(f)) << format << f;
  }
}

TEST_F(ContactsCommand, ExportOfASearchGroupInSortOrder) {
  Write("g.csv",
        "Sort Line,State,ZIP,Keyword 1,Keyword 2\n\"ZED, A\",OH,45301,X,\n\"ABLE, B\",OH,45399,"
        "ACME CO.,ACME INC.\n\"MID, C\",OH,45201,,\n\"FAR, D\",IN,45302,,\n");
  ASSERT_EQ(Run({"--import", Path("g.csv"), "A:GROUP"}), 0) << report_;
  // Both items must hold: MID fails on its ZIP 45201 and FAR on its state, although its ZIP fits
  // 453?. The small letters of "oh" still match OH.
  ASSERT_EQ(Run({"--export", "csv", "A:GROUP", Path("g.out"), "--group", "st=oh", "zip=453?"}),
            0)
      << report_;
  const std::string out = ReadFile("g.out");
  // The header is cut off, so only the rows are compared. ABLE comes first although ZED stands
  // first in the file.
  EXPECT_EQ(out.substr(out.find('\n') + 1),
            "\"ABLE, B\",,,,,OH,45399,,,,ACME CO.,ACME INC.,,\r\n"
            "\"ZED, A\",,,,,OH,45301,,,,X,,,\r\n");
  // A label with two matching keywords is written once.
  ASSERT_EQ(Run({"--export", "csv", "A:GROUP", Path("k.out"), "--group", "keyword=ACME?"}), 0);
  const std::string k = ReadFile("k.out");
  // Two line ends are the header's and that of the one row for ABLE, whose keywords ACME CO. and
  // ACME INC. both match.
  EXPECT_EQ(std::count(k.begin(), k.end(), '\n'), 2) << k;
}

// Clients no one here wrote read what the export writes.
TEST_F(ContactsCommand, PythonReadsTheExportedFiles) {
  if (std::system("python3 -c 'import csv' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  ASSERT_EQ(Run({"--import", Write("book.csv", kCsv), "A:PY"}), 0) << report_;
  ASSERT_EQ(Run({"--export", "csv", "A:PY", Path("py.csv")}), 0);
  const std::string csv_check = "python3 -c \"import csv,sys\n"
      "rows=list(csv.DictReader(open(sys.argv[1],encoding='utf-8',newline='')))\n"
      "assert len(rows)==3, rows\n"
      "r=rows[2]\n"
      "assert r['Sort Line']=='SMITH, JOHN' and r['Comment']=='Acme, Inc.', r\n"
      "assert r['ZIP']=='45319-4500' and r['Keyword 2']=='MIDWEST', r\n"
      "assert rows[1]['City']=='Krak\\u00f3w', rows[0]\n\" " + Path("py.csv");
  EXPECT_EQ(std::system(csv_check.c_str()), 0);

  // The Debian package installs the module for the system's interpreter,
  // which need not be the first python3 on the path.
  std::string python;
  // The first interpreter that can load vobject is kept, and the second is tried only when the
  // first cannot.
  for (const char* p : {"python3", "/usr/bin/python3"})
    if (python.empty() &&
        std::system((std::string(p) + " -c 'import vobject' 2>/dev/null").c_str()) == 0)
      python = p;
  // The skip comes after the CSV checks, so those have run either way.
  if (python.empty())
    GTEST_SKIP() << "python3-vobject is not installed: the vCard check is skipped";
  ASSERT_EQ(Run({"--export", "vcard", "A:PY", Path("py.vcf")}), 0);
  // Smith is last in sort order and so is card 2. Its N has the capitals of the sort line, while
  // FN keeps the name as the address line has it.
  const std::string vcard_check = python + " -c \"import vobject,sys\n"
      "cards=list(vobject.readComponents(open(sys.argv[1],encoding='utf-8').read()))\n"
      "assert len(cards)==3, cards\n"
      "c=cards[2]\n"
      "assert c.fn.value=='John Smith', c.fn.value\n"
      "assert c.n.value.family=='SMITH' and c.n.value.given=='JOHN', c.n.value\n"
      "assert c.adr.value.city=='Columbus' and c.adr.value.code=='45319-4500', c.adr.value\n"
      "assert c.tel.value=='(409)787-4532' and c.note.value=='Acme, Inc.'\n"
      "assert list(c.categories.value)==['DEALER','MIDWEST'], c.categories.value\n\" " +
      Path("py.vcf");
  EXPECT_EQ(std::system(vcard_check.c_str()), 0);
}

}  // namespace
}  // namespace qs
