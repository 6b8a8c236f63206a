// Transport imports of text files as today's programs write them: UTF-8
// (mapped to code page 437, said once on the run screen), a delimited
// file saved by a spreadsheet (quotes dropped, blank action dates trimmed),
// and the round trip of an export through LibreOffice Calc as the README
// describes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/delimited_writer.h"
#include "manager/transport_fixture.h"

namespace qs::testing {
namespace {

constexpr const char* kUtf8Notice = ">>> a UTF-8 file: read as code page 437 characters <<<";

TEST_F(TransportScenario, Utf8TextFilesAreReadAsCodePage437) {
  struct Case {
    const char* name;
    std::vector<std::string> menu;
    std::string bytes;
    bool utf8;                 // the run screen says the file is UTF-8
    std::string sort, address;  // fields 1 and 2 as stored
  };
  // A delimited line of 15 fields: the two given, then empty ones.
  auto line = [](const std::string& sort, const std::string& address) {
    std::string s = "\"" + sort + "\",\"" + address + "\"";
    for (int f = 3; f <= 15; ++f) s += ",\"\"";
    return s + "\r\n";
  };
  const std::vector<Case> cases = {
      {"delimited", {"W", "I"}, line("MULLER, RENEE", "Ren\xC3\xA9" "e M\xC3\xBCller"), true,
       "MULLER, RENEE", "Ren\x82" "e M\x81ller"},
      // e and a combining acute: composed, so code page 437's é.
      {"decomposed", {"W", "I"}, line("A", "Rene\xCC\x81" "e"), true, "A", "Ren\x82" "e"},
      {"no close form", {"W", "I"}, line("B", "\xE7\x8E\x8B \xC5\x81" "ukasz"), true, "B",
       "? Lukasz"},
      {"print file", {"S", "B"}, "C" + std::string(29, ' ') + "Zo\xC3\xAB\r\n", true, "C",
       "Zo\x89"},
      // Code page 437 bytes are no UTF-8: read as they stand.
      {"code page 437", {"W", "I"}, line("D", "Ren\x82" "e"), false, "D", "Ren\x82" "e"},
      {"ascii", {"W", "I"}, line("E", "Plain"), false, "E", "Plain"},
  };
  CreateLabelFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteHost(ts.DrivePath('B', "IN.TXT"), c.bytes);
    // The run screen, waiting for Return.
    FreshConsole();
    StartRecordScreen();
    RunKeys(Then(c.menu, Typed("B:IN.TXT")));
    EXPECT_EQ(Text(16, 1, 60).find(kUtf8Notice) != std::string::npos, c.utf8) << Dump();
    const int before = file().RecordCount;
    RunAgain(Then(c.menu, Name("B:IN.TXT")));
    ASSERT_EQ(file().RecordCount, before + 1) << Dump();
    const LabelRecord got = sys().labels.ReadRecord(10 + before);
    EXPECT_EQ(Trimmed(got.Field(1)), c.sort);
    EXPECT_EQ(Trimmed(got.Field(2)), c.address);
  }
}

// What LibreOffice Calc writes when it saves a transport export as CSV:
// quotes only where a field holds a comma, the padding trimmed where the
// import was told to trim, LF line ends.
TEST_F(TransportScenario, ASpreadsheetsSavedExportImportsItsFields) {
  CreateLabelFile();
  WriteHost(ts.DrivePath('B', "SAVED.CSV"),
            "\"SMITH, JOHN\",John Smith,1492 E. Main St,,Columbus,OH,07001,(409)787-4532,"
            "\"Acme, Inc.\",-  -,DEALER,,,,12-25-2026\n"
            "DOE,Jane Doe,,,,,,,,26-01-15,,,,,01-02-2026\n");
  StartRecordScreen();
  RunKeys(Then({"W", "I"}, Name("B:SAVED.CSV")));
  ASSERT_EQ(file().RecordCount, 2) << Dump();
  const LabelRecord smith = sys().labels.ReadRecord(10), doe = sys().labels.ReadRecord(11);
  EXPECT_EQ(Trimmed(smith.Field(1)), "SMITH, JOHN");
  EXPECT_EQ(Trimmed(smith.Field(9)), "Acme, Inc.");
  EXPECT_EQ(smith.Field(10), kEmptyActionDate);  // "-  -" holds no digit
  EXPECT_EQ(Trimmed(smith.Field(15)), "12-25-2026");
  EXPECT_EQ(doe.Field(10), "26-01-15");
}

// A transport export opened in LibreOffice Calc, saved as an ODF
// spreadsheet, saved again as CSV with the options the README gives, and
// imported: the same labels, byte for byte.
TEST_F(TransportScenario, AnExportThroughLibreOfficeCalcComesBackTheSame) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "LibreOffice Calc (soffice) is not installed, so the round trip through it "
                    "cannot run; scripts/ensure_packages.sh installs libreoffice-calc-nogui";
  CreateLabelFile();
  LabelRecord accents = MakeLabel("MULLER, RENEE", "Ren\x82" "e M\x81ller", {"DEALER", "EU"});
  accents.SetField(3, "Hauptstra\xE1" "e 7, Hinterhaus");
  accents.SetField(5, "K\x94ln");
  accents.SetField(7, "07001");
  accents.SetField(10, "26-01-15");
  LabelRecord empty_lines = MakeLabel("ACME CO");
  empty_lines.SetField(4, "PO Box 12");
  empty_lines.SetField(6, "NY");
  empty_lines.SetField(8, "(212)555-0100");
  empty_lines.SetField(9, "say 'hi', then go");
  AddLabels({accents, empty_lines, MakeLabel("ZED, Z", "1 Road")});
  StartRecordScreen();
  RunKeys(Then({"W", "A"}, Name("B:OUT")));

  const std::string dir = ts.DrivePath('B', "");
  const std::string lo = "soffice -env:UserInstallation=file://" + dir + "/lo-profile --headless ";
  const std::string to_ods = lo +
                             "--infilter='Text - txt - csv (StarCalc):44,34,3,1,,0,true' "
                             "--convert-to ods --outdir " + dir + " " + dir + "/OUT.DTA";
  const std::string to_csv = lo +
                             "--convert-to 'csv:Text - txt - csv (StarCalc):44,34,3,1' "
                             "--outdir " + dir + "/back " + dir + "/OUT.ods";
  ASSERT_EQ(std::system((to_ods + " >/dev/null 2>&1").c_str()), 0) << to_ods;
  ASSERT_EQ(std::system((to_csv + " >/dev/null 2>&1").c_str()), 0) << to_csv;
  ASSERT_TRUE(std::filesystem::exists(dir + "/back/OUT.csv"));
  std::filesystem::rename(dir + "/back/OUT.csv", dir + "/BACK.CSV");

  RunAgain(Then({"W", "I"}, Name("B:BACK.CSV")));
  ASSERT_EQ(file().RecordCount, 6) << Dump();
  // Exported in sort-line order, so imported in it.
  for (int i = 0; i < 3; ++i) {
    const int original = i == 0 ? 11 : i == 1 ? 10 : 12;
    EXPECT_EQ(sys().labels.ReadRecord(13 + i).bytes, sys().labels.ReadRecord(original).bytes)
        << i;
  }
}

}  // namespace
}  // namespace qs::testing
