// The print-file reader: fixed columns, three kinds of line end, lines that
// stop early, and the end of the input.
#include "exchange/print_file_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange_sample.h"

namespace qs {
namespace {

using Fields = std::vector<std::string>;

// A full print-file line: field n filled with its letter ('A' + n - 1) to
// its column width, the action date (which without a digit would read as
// the empty date) with 9s.
constexpr int kWidths[] = {30, 30, 30, 30, 14, 4, 10, 15, 28, 8, 10, 10, 10, 10};
// n counts from 0 here, so n == 9 is the tenth field, the action date; the letters run from 'A'
// for n = 0 to 'N' for n = 13. A field cut at the wrong column shows a neighbour's character.
char FillOf(int n) { return n == 9 ? '9' : static_cast<char>('A' + n); }
// The widths add up to 239, so text appended to this line lies past the last column.
std::string FullLine() {
  std::string s;
  for (int n = 0; n < 14; ++n) s += std::string(kWidths[n], FillOf(n));
  return s;
}
Fields FullLineFields() {
  Fields f;
  for (int n = 0; n < 14; ++n) f.push_back(std::string(kWidths[n], FillOf(n)));
  // Field 15 of a label has no column in the print file, so it is expected empty.
  f.push_back("");
  return f;
}
// Fields 1-9 full, then `date` as the action date.
std::string LineWithDate(const std::string& date) { return FullLine().substr(0, 191) + date; }
Fields FieldsWithDate(const std::string& date) {
  Fields f = FullLineFields();
  // Drops fields 10 to 15. Only the date is put back, since the test widens the list to 15 with
  // empty strings.
  f.resize(9);
  f.push_back(date);
  return f;
}

// An entry of labels lists trimmed fields from field 1 on and may leave off empty ones at its end.
struct Case {
  const char* name;
  std::string input;
  std::vector<Fields> labels;
  ImportEnd end;
};

// 45 characters fill field 1 and half of field 2, so the line stops inside a column. Both
// constants must stand before kCases, which copies them: objects in one file are initialized in
// the order of their definitions.
const std::string k45 = std::string(30, 'S') + std::string(15, 'a');
const Fields k45Fields = {std::string(30, 'S'), std::string(15, 'a')};

const std::vector<Case> kCases = {
    {"FortyFiveCharacterLine", k45 + "\r\n", {k45Fields}, ImportEnd::kEndOfFile},
    {"FullLineFillsFourteenFields", FullLine() + "\r\n", {FullLineFields()}, ImportEnd::kEndOfFile},
    {"CrLfAfterEveryLineGivesOneLabelPerLine", "ONE\r\nTWO\r\nTHREE\r\n",
     {{"ONE"}, {"TWO"}, {"THREE"}}, ImportEnd::kEndOfFile},
    {"LoneCrAndLoneLf", "ONE\rTWO\nTHREE", {{"ONE"}, {"TWO"}, {"THREE"}}, ImportEnd::kEndOfFile},
    {"EmptyLinesMakeNoLabel", "\r\n\n\rONE\r\n\r\n\nTWO\n\n", {{"ONE"}, {"TWO"}},
     ImportEnd::kEndOfFile},
    {"NoLineEndAtAll", k45, {k45Fields}, ImportEnd::kEndOfFile},
    {"ColumnsAfter239AreIgnored", FullLine() + "EXTRA TEXT\r\nNEXT\r\n",
     {FullLineFields(), {"NEXT"}}, ImportEnd::kEndOfFile},
    {"LineOfExactly239ThenLineEnd", FullLine() + "\nNEXT", {FullLineFields(), {"NEXT"}},
     ImportEnd::kEndOfFile},
    {"BlanksAreFieldCharacters", "  X\r\n", {{"  X"}}, ImportEnd::kEndOfFile},
    {"ActionDateWithoutADigitIsTheEmptyOne",
     LineWithDate("-  -") + "\r\n" + LineWithDate("26-01-15") + "\r\n" + LineWithDate("  ") + "\r\n",
     {FieldsWithDate("  -  -"), FieldsWithDate("26-01-15"), FieldsWithDate("")},
     ImportEnd::kEndOfFile},
    {"EmptyInput", "", {}, ImportEnd::kEndOfFile},
    {"NulByteEndsTheImport", "ONE\r\nT" + std::string(1, '\0') + "WO\r\nTHREE\r\n", {{"ONE"}},
     ImportEnd::kBadInput},
};

class PrintFileRules : public ::testing::TestWithParam<Case> {};

TEST_P(PrintFileRules, GivesItsLabelsAndEnd) {
  const Case& c = GetParam();
  // One-byte chunks put the CR and LF of a pair in separate reads, which must still count as one
  // line end.
  for (size_t chunk : {size_t{1}, size_t{7}, SIZE_MAX}) {
    MemoryByteSource src(c.input, chunk);
    PrintFileReader reader(src);
    std::vector<Fields> got;
    LabelRecord r;
    // Bad input ends this loop just as the end of the file does. In NulByteEndsTheImport the T
    // before the NUL makes no label.
    while (reader.Next(&r) == ReadResult::kRecord) {
      Fields f;
      for (int n = 1; n <= 15; ++n) f.push_back(testing::Trimmed(r, n));
      got.push_back(f);
    }
    std::vector<Fields> want = c.labels;
    // {"ONE"} becomes ONE and fourteen empty strings, to match the 15 fields read from each label.
    for (auto& f : want) f.resize(15);
    EXPECT_EQ(got, want) << "chunk " << chunk;
    EXPECT_EQ(reader.end(), c.end) << "chunk " << chunk;
    // One more call after the end must not resume reading, so THREE behind the NUL byte stays
    // unread.
    EXPECT_EQ(reader.Next(&r), ReadResult::kEnd);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PrintFileRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintFileReader, CityAndStateLandInTheirLabelFieldsPadded) {
  MemoryByteSource src(FullLine());
  PrintFileReader reader(src);
  LabelRecord r;
  ASSERT_EQ(reader.Next(&r), ReadResult::kRecord);
  // Fields 5, 6 and 9 are wider in the label (15, 5 and 30) than in the print file (14, 4 and 28),
  // so blanks fill the difference.
  EXPECT_EQ(r.Field(5), std::string(14, 'E') + " ");
  EXPECT_EQ(r.Field(6), "FFFF ");
  EXPECT_EQ(r.Field(9), std::string(28, 'I') + "  ");
  EXPECT_EQ(r.Field(15), std::string(10, ' '));
}

TEST(PrintFileReader, MegabyteLineGivesOneLabel) {
  MemoryByteSource src(std::string(1 << 20, 'q') + "\r\nNEXT");
  PrintFileReader reader(src);
  LabelRecord r;
  ASSERT_EQ(reader.Next(&r), ReadResult::kRecord);
  // Field 14 takes columns 230 to 239; the rest of the long line is dropped and must not spill
  // into a second label.
  EXPECT_EQ(r.Field(14), std::string(10, 'q'));
  ASSERT_EQ(reader.Next(&r), ReadResult::kRecord);
  EXPECT_EQ(testing::Trimmed(r, 1), "NEXT");
  EXPECT_EQ(reader.line_number(), 2);
  EXPECT_EQ(reader.Next(&r), ReadResult::kEnd);
  EXPECT_EQ(reader.end(), ImportEnd::kEndOfFile);
}

}  // namespace
}  // namespace qs
