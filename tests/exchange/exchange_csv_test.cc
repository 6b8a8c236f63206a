// Round trips with Python's csv module, a reader and writer of delimited
// files that this system did not write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/delimited_reader.h"
#include "exchange/delimited_writer.h"
#include "exchange/exchange_fields.h"
#include "exchange_sample.h"
#include "platform/sequential_file.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

// Sends labels out through DelimitedLine and in through DelimitedReader, with a Python script on
// the other side of each trip. The script and the tests exchange rows as hex text, one row a line
// with blanks between fields, so commas, quotes and high bytes cannot disturb the comparison. Both
// tests start from the same Labels list and work in the fixture's temporary directory.
const std::string kScript = std::string(QUILLSTONE_TEST_DATA) + "/csv_roundtrip.py";

// Gives two lower-case digits a byte, so M (77) becomes 4d. The loop variable is unsigned because
// a byte such as 0x81 could otherwise be negative and index before the digit table.
std::string Hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string h;
  for (unsigned char c : s) h += {d[c >> 4], d[c & 15]};
  return h;
}
// Reverses Hex two digits at a time. An odd last digit is dropped, and std::stoi throws if a pair
// does not start with a hex digit.
std::string Unhex(const std::string& h) {
  std::string s;
  for (size_t i = 0; i + 1 < h.size(); i += 2) s += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
  return s;
}

// True only when the command ends with status 0. Single quotes keep blanks in the paths together,
// so a path must not itself contain one.
bool RunScript(const std::string& mode, const std::string& from, const std::string& to) {
  const std::string cmd = "python3 '" + kScript + "' " + mode + " '" + from + "' '" + to + "'";
  return std::system(cmd.c_str()) == 0;
}

// Labels with what a csv reader must get right: commas inside fields,
// blanks kept, empty fields, bytes above 127.
std::vector<LabelRecord> Labels() {
  std::vector<LabelRecord> v;
  for (int i = 1; i <= 4; ++i) v.push_back(testing::FormSample(i));
  v.push_back(testing::LabelOf({"M\x81LLER, ANNA", "", "", "", "K\x94LN", "", "", "", "",
                                "  -  -  ", "", "", "", "", "01-01-1990"}));
  return v;
}

class CsvRoundTrip : public ::testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running at all where Python is absent.
  void SetUp() override {
    if (std::system("python3 -c 'import csv' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  }
  testing::TempDir tmp_;
};

TEST_F(CsvRoundTrip, ExportReadByCsvGivesTheLabelFields) {
  const std::string csv = tmp_.path() + "/OUT.DTA", hex = tmp_.path() + "/rows.hex";
  SequentialFile f;
  f.Create(csv);
  for (const auto& l : Labels()) f.Write(DelimitedLine(l, 15));
  // Closed first, because another process reads the file next.
  f.Close();
  ASSERT_TRUE(RunScript("read", csv, hex));

  std::ifstream in(hex);
  std::string line;
  size_t row = 0;
  for (; std::getline(in, line); ++row) {
    ASSERT_LT(row, Labels().size());
    std::istringstream fields(line);
    std::string h;
    int n = 0;
    while (fields >> h) {
      ++n;
      ASSERT_LE(n, 15);
      // Compared at the exported width, blanks included: a city stored in 15 characters leaves as
      // 14.
      EXPECT_EQ(Unhex(h), Labels()[row].Field(n).substr(0, kExchangeWidths[n]))
          << "row " << row << " field " << n;
    }
    EXPECT_EQ(n, 15) << "row " << row;
  }
  // Catches rows missing at the end, which the loop alone would not notice.
  EXPECT_EQ(row, Labels().size());
}

TEST_F(CsvRoundTrip, FileWrittenByCsvImportsAsTheSameLabels) {
  const std::string hex = tmp_.path() + "/rows.hex", csv = tmp_.path() + "/IN.CSV";
  {
    // The inner block ends the stream's life, so the rows are on file before the script opens
    // them.
    std::ofstream out(hex);
    for (const auto& l : Labels()) {
      for (int n = 1; n <= 15; ++n)
        out << (n > 1 ? " " : "") << Hex(testing::Trimmed(l, n).substr(0, kExchangeWidths[n]));
      out << "\n";
    }
  }
  ASSERT_TRUE(RunScript("write", hex, csv));

  SequentialFile f;
  f.OpenForReading(csv);
  FileByteSource src(f);
  DelimitedReader reader(src);
  LabelRecord r;
  for (const auto& want : Labels()) {
    ASSERT_EQ(reader.Next(&r), ReadResult::kRecord);
    // Fields went out without trailing blanks, yet the label must equal the stored one in full.
    EXPECT_EQ(r, want);
  }
  EXPECT_EQ(reader.Next(&r), ReadResult::kEnd);
  EXPECT_EQ(reader.end(), ImportEnd::kEndOfFile);
}

}  // namespace
}  // namespace qs
