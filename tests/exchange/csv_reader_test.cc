/*
 * Reads small CSV texts through CsvReader and checks the rows, the reported problems and the
 * guesses made from a file's first bytes. A faulty row is reported in place of a record and
 * reading continues until the end.
 */
#include "exchange/csv_reader.h"
#include "exchange/exchange_input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "exchange/contact_source.h"

namespace qs {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Input arrives one byte at a time, so quotes and CR LF pairs are split across reads.
Rows ReadRows(const std::string& text, std::vector<std::string>* problems, char delim = ',') {
  MemoryByteSource in(text, 1);
  CsvReader reader(in, delim);
  Rows rows;
  std::vector<std::string> row;
  std::string problem;
  for (;;) {
    const ReadResult r = reader.Next(&row, &problem);
    if (r == ReadResult::kEnd) break;
    if (r == ReadResult::kRecord) rows.push_back(row);
    else problems->push_back(problem);
  }
  return rows;
}

// A CR LF inside quotes becomes a single LF, the empty line makes no row, and the last row needs
// no line end.
TEST(CsvReader, QuotedDelimitersLineBreaksAndQuotes) {
  std::vector<std::string> problems;
  const Rows rows = ReadRows(
      "a,b,c\r\n\"x, y\",\"two\r\nlines\",\"say \"\"hi\"\"\"\r\n\r\nlast,,\"\"", &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(rows, (Rows{{"a", "b", "c"}, {"x, y", "two\nlines", "say \"hi\""}, {"last", "", ""}}));
}

TEST(CsvReader, FaultsNameTheRowAndReadingGoesOn) {
  std::vector<std::string> problems;
  const Rows rows =
      ReadRows("ok,1\n" + std::string(1 << 20, 'z') + ",2\nok,3\n\"open,4\n", &problems);
  EXPECT_EQ(rows, (Rows{{"ok", "1"}, {"ok", "3"}}));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("line 2: a field is longer than 64 KB"), std::string::npos);
  EXPECT_NE(problems[1].find("line 4 is not closed"), std::string::npos) << problems[1];
}

TEST(CsvReader, DelimiterAndFormatJudgedFromTheContent) {
  // The comma inside quotes does not count. In the third text comma and semicolon occur once each,
  // and the comma wins.
  EXPECT_EQ(GuessCsvDelimiter("Name;City;\"A,B\"\n"), ';');
  EXPECT_EQ(GuessCsvDelimiter("Name\tCity\n"), '\t');
  EXPECT_EQ(GuessCsvDelimiter("Name,City;x\n"), ',');
  EXPECT_EQ(DetectContactFormat("\xEF\xBB\xBF  begin:vcard\n"), ContactFormat::kVcard);
  EXPECT_EQ(DetectContactFormat("Name,City\n"), ContactFormat::kCsv);
  EXPECT_EQ(DetectContactFormat(std::string("PK\x03\x04\0\0", 6)), ContactFormat::kBinary);
  EXPECT_EQ(DetectContactFormat("\xFF\xFEN\0a\0"), ContactFormat::kUtf16);
}

}  // namespace
}  // namespace qs
