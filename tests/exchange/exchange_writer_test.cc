// Exports of one label to each format, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "exchange/delimited_reader.h"
#include "exchange/delimited_writer.h"
#include "exchange/exchange_fields.h"
#include "exchange/merge_record.h"
#include "exchange_sample.h"

namespace qs {
namespace {

using testing::FullWidthSample;

// City, ST and comment appear cut to 14, 4 and 28 characters.
const std::string kSampleFields15 =
    "\"SMITH JOHN                    \","
    "\"Suite 4, Bldg 2               \","
    "\"100 Main St                   \","
    "\"                              \","
    "\"SPRINGFIELDXXX\","
    "\"IL  \","
    "\"62701-1234\","
    "\"(217) 555-0100 \","
    "\"Call before noon on Tuesdays\","
    "\"87-01-25\","
    "\"FRIEND    \","
    "\"CLIENT    \","
    "\"          \","
    "\"XMAS      \","
    "\"01-25-1987\"";

// The fields hold 249 characters. Fifteen pairs of quotes add 30 and the commas between fields add
// 14, which makes 293 before the line end.
TEST(DelimitedWriter, FifteenFieldLineIs293CharactersAndCrLf) {
  const std::string line = DelimitedLine(FullWidthSample(), 15);
  EXPECT_EQ(line, kSampleFields15 + "\r\n");
  EXPECT_EQ(line.size(), 293u + 2);
}

// The first ten fields hold 199 characters; 20 quotes and 9 commas bring them to 228. Cutting the
// long sample there ends it on the closing quote of field 10, so the short line must have no comma
// after its last field.
TEST(DelimitedWriter, SpreadsheetLineHoldsTenFieldsAndNoKeywords) {
  const std::string line = DelimitedLine(FullWidthSample(), 10);
  EXPECT_EQ(line.size(), 228u + 2);
  EXPECT_EQ(line, kSampleFields15.substr(0, 228) + "\r\n");
  EXPECT_EQ(line.find("FRIEND"), std::string::npos);
}

// Field 1 with its quotes takes positions 0 to 31 and the comma 32, so field 2 opens at 33. The
// blank after each text shows that padding follows the unusual bytes directly.
TEST(DelimitedWriter, BytesOutsideAsciiAreWrittenAsStored) {
  LabelRecord r = testing::LabelOf({"M\x81LLER \x82", "\x01\x7f\xff"});
  const std::string line = DelimitedLine(r, 15);
  EXPECT_EQ(line.substr(0, 10), "\"M\x81LLER \x82 ");
  EXPECT_EQ(line.substr(33, 5), "\"\x01\x7f\xff ");
}

// Uses a form label because its texts fit the export widths. The full-width sample would lose the
// last character of its city and could not come back equal.
TEST(DelimitedWriter, ExportReadsBackAsTheSameLabel) {
  const LabelRecord form = testing::FormSample(3);
  const std::string file = DelimitedLine(form, 15);
  MemoryByteSource src(file);
  DelimitedReader reader(src);
  LabelRecord back;
  ASSERT_EQ(reader.Next(&back), ReadResult::kRecord);
  EXPECT_EQ(back, form);
  EXPECT_EQ(reader.Next(&back), ReadResult::kEnd);
  EXPECT_EQ(reader.end(), ImportEnd::kEndOfFile);
}

// Each of the 15 slots ends in two bytes, which adds 30 to the 249 of text. The two blanks before
// the date and the two closing bytes make 283.
TEST(MergeRecord, OneLabelIsItsSlotsByteForByte) {
  const std::string expected = std::string(
      "SMITH JOHN                    \022\n"
      "Suite 4, Bldg 2               \022\n"
      "100 Main St                   \022\n"
      "                              \022\n"
      "SPRINGFIELDXXX\022\n"
      "IL  \022\n"
      "62701-1234\022\n"
      "(217) 555-0100 \022\n"
      "Call before noon on Tuesdays\022\n  "
      "87-01-25\022\n"
      "FRIEND    \022\n"
      "CLIENT    \022\n"
      "          \022\n"
      "XMAS      \022\n"
      "01-25-1987\022\n"
      "\005\n");
  EXPECT_EQ(MergeRecord(FullWidthSample()), expected);
  // Checks the literal itself, so a miscounted blank in it is told apart from a change in the
  // writer.
  EXPECT_EQ(expected.size(), 283u);
}

// Records follow one another with nothing between them: 3 times 283 is 849, and record i ends at
// byte i * 283.
TEST(MergeRecord, ThreeLabelsMake849BytesWithoutCarriageReturn) {
  std::string file;
  for (int i = 1; i <= 3; ++i) file += MergeRecord(testing::FormSample(i));
  EXPECT_EQ(file.size(), 849u);
  EXPECT_EQ(file.find('\r'), std::string::npos);
  // Every record ends with the end-of-record code at the same place.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(file.substr(i * 283 - 2, 2), "\005\n");
}

// Format alone does not tell whether a kind is an import: 9 and 10 share kDelimited15, but only 10
// is one.
TEST(ExchangeKinds, EachTransportKindHasItsFormat) {
  EXPECT_EQ(ExchangeFormatOfKind(3), ExchangeFormat::kDelimited15);
  EXPECT_EQ(ExchangeFormatOfKind(4), ExchangeFormat::kMergeRecords);
  EXPECT_EQ(ExchangeFormatOfKind(5), ExchangeFormat::kDelimited15);
  EXPECT_EQ(ExchangeFormatOfKind(6), ExchangeFormat::kDelimited15);
  EXPECT_EQ(ExchangeFormatOfKind(7), ExchangeFormat::kDelimited10);
  EXPECT_EQ(ExchangeFormatOfKind(8), ExchangeFormat::kPrintFile);
  EXPECT_EQ(ExchangeFormatOfKind(9), ExchangeFormat::kDelimited15);
  EXPECT_EQ(ExchangeFormatOfKind(10), ExchangeFormat::kDelimited15);
  EXPECT_EQ(ExchangeFormatOfKind(11), ExchangeFormat::kDelimited15);
  for (int k = 3; k <= 11; ++k)
    EXPECT_EQ(IsExchangeImportKind(k), k == 8 || k == 10 || k == 11) << k;
}

}  // namespace
}  // namespace qs
