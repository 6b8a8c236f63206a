// The delimited reader's rules, as a table of inputs and the labels and end
// they give; every case is also fed one byte at a time, so nothing depends
// on where a chunk of input ends.
#include "exchange/delimited_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exchange_sample.h"
#include "platform/io_error.h"

namespace qs {
namespace {

using Fields = std::vector<std::string>;  // trimmed fields 1.. ; missing ones blank

// A line of `count` quoted fields "<p>1", "<p>2", ...
std::string QuotedFields(const std::string& p, int count, int from = 1) {
  // The second number is a count and not an end: ("a", 12, 4) gives "a4" to "a15". No comma or
  // line end follows the last field, so callers can append either.
  std::string s;
  for (int i = from; i < from + count; ++i) s += (i > from ? ",\"" : "\"") + p + std::to_string(i) + "\"";
  return s;
}
// Here `to` is the last number and is included, unlike the count in QuotedFields: ("a", 3, 15)
// matches QuotedFields("a", 13, 3).
Fields Numbered(const std::string& p, int from, int to) {
  Fields f;
  for (int i = from; i <= to; ++i) f.push_back(p + std::to_string(i));
  return f;
}
Fields Concat(Fields a, const Fields& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An input, the labels it must give and the reason reading must stop with. Labels may list fewer
// than 15 fields, since Padded fills them up.
struct Case {
  const char* name;
  std::string input;
  std::vector<Fields> labels;
  ImportEnd end;
};

// Collects the labels with their fields trimmed, then asks an ended reader once more: it must give
// nothing and keep its end reason.
std::vector<Fields> ReadAll(const std::string& input, size_t chunk, ImportEnd* end) {
  MemoryByteSource src(input, chunk);
  DelimitedReader reader(src);
  std::vector<Fields> got;
  LabelRecord r;
  while (reader.Next(&r) == ReadResult::kRecord) {
    Fields f;
    for (int n = 1; n <= 15; ++n) f.push_back(testing::Trimmed(r, n));
    got.push_back(f);
  }
  *end = reader.end();
  EXPECT_EQ(reader.Next(&r), ReadResult::kEnd) << "an ended reader gives no more labels";
  EXPECT_EQ(reader.end(), *end);
  return got;
}

// Adds empty strings up to 15 fields, which is how a blank field looks after trimming.
std::vector<Fields> Padded(std::vector<Fields> labels) {
  for (auto& f : labels) f.resize(15);
  return labels;
}

// These two must stay above kCases, which is built from them: objects in one source file are
// initialised in the order they are written.
const std::string L1 = QuotedFields("a", 15);
const std::string L2 = QuotedFields("b", 15);

// A label is 15 fields, wherever the line ends fall. In FourteenFieldsTakeTheNextLinesFirstField
// the lines hold 14 + 15 + 15 = 44 fields: two labels use 30, and the remaining 14 are dropped
// with kMissingFields. An incomplete last label is never handed out, and the end reason tells why
// it was incomplete.
const std::vector<Case> kCases = {
    {"TwoLinesCrLf", L1 + "\r\n" + L2 + "\r\n",
     {Numbered("a", 1, 15), Numbered("b", 1, 15)}, ImportEnd::kEndOfFile},
    {"NoFinalLineEnd", L1 + "\r\n" + L2, {Numbered("a", 1, 15), Numbered("b", 1, 15)},
     ImportEnd::kEndOfFile},
    {"LoneCrAndLoneLf", L1 + "\r" + L2 + "\n", {Numbered("a", 1, 15), Numbered("b", 1, 15)},
     ImportEnd::kEndOfFile},
    {"EmptyLinesMakeNoLabel", "\r\n\n  \r\n" + L1 + "\r\n\r\n\r\n" + L2 + "\r\n\r\n",
     {Numbered("a", 1, 15), Numbered("b", 1, 15)}, ImportEnd::kEndOfFile},
    {"UnquotedFields", "u1,u2,u3,u4,u5,u6,u7,u8,u9,u10,u11,u12,u13,u14,u15\n",
     {Numbered("u", 1, 15)}, ImportEnd::kEndOfFile},
    {"BlanksBeforeFieldsAreSkipped",
     "   \"a1\",  a2, \"a3\"," + QuotedFields("a", 12, 4) + "\r\n", {Numbered("a", 1, 15)},
     ImportEnd::kEndOfFile},
    {"QuotedCommaStaysInItsField", "\"SMITH\",\"Suite 4, Bldg 2\"," + QuotedFields("a", 13, 3) + "\r\n",
     {Concat({"SMITH", "Suite 4, Bldg 2"}, Numbered("a", 3, 15))}, ImportEnd::kEndOfFile},
    {"FourteenFieldsTakeTheNextLinesFirstField",
     QuotedFields("a", 14) + "\r\n" + L2 + "\r\n" + QuotedFields("c", 15) + "\r\n",
     {Concat(Numbered("a", 1, 14), {"b1"}), Concat(Numbered("b", 2, 15), {"c1"})},
     ImportEnd::kMissingFields},
    {"LastLabelOfTenFieldsIsDropped", L1 + "\r\n" + L2 + "\r\n" + QuotedFields("c", 10) + "\r\n",
     {Numbered("a", 1, 15), Numbered("b", 1, 15)}, ImportEnd::kMissingFields},
    {"LabelSpansTwoLines", QuotedFields("a", 7) + "\r\n" + QuotedFields("a", 8, 8) + "\r\n",
     {Numbered("a", 1, 15)}, ImportEnd::kEndOfFile},
    {"TwoLabelsOnOneLine", L1 + "," + L2 + "\r\n", {Numbered("a", 1, 15), Numbered("b", 1, 15)},
     ImportEnd::kEndOfFile},
    {"EmptyFieldsBetweenCommasAndBeforeLineEnd",
     "\"a1\",,\"a3\"," + QuotedFields("a", 11, 4) + ",\r\n" + L2,
     {{"a1", "", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12", "a13", "a14", ""},
      Numbered("b", 1, 15)},
     ImportEnd::kEndOfFile},
    {"QuotedFieldHoldsALineEnd", "\"x\r\ny\"," + QuotedFields("a", 14, 2),
     {Concat({"x\r\ny"}, Numbered("a", 2, 15))}, ImportEnd::kEndOfFile},
    {"TextAfterClosingQuoteIsDropped", "\"a1\"junk,\"a2\" x," + QuotedFields("a", 13, 3),
     {Numbered("a", 1, 15)}, ImportEnd::kEndOfFile},
    {"LongFieldsAreCutToTheLabelField",
     "\"" + std::string(40, 'S') + "\",a2,a3,a4," + std::string(20, 'C') + ",STATE," +
         QuotedFields("a", 9, 7),
     {Concat({std::string(30, 'S'), "a2", "a3", "a4", std::string(15, 'C'), "STATE"},
             Numbered("a", 7, 15))},
     ImportEnd::kEndOfFile},
    {"UnquotedLastFieldEndsAtEndOfInput", QuotedFields("a", 14) + ",a15", {Numbered("a", 1, 15)},
     ImportEnd::kEndOfFile},
    {"CommaAfterLastLabelThenEnd", L1 + ",", {Numbered("a", 1, 15)}, ImportEnd::kEndOfFile},
    {"CtrlZEndsTheFile", L1 + "\r\n\x1a" + L2 + "\r\n", {Numbered("a", 1, 15)},
     ImportEnd::kEndOfFile},
    {"EmptyInput", "", {}, ImportEnd::kEndOfFile},
    {"EndInsideAField", L1 + "\r\n\"b1\",\"b", {Numbered("a", 1, 15)},
     ImportEnd::kUnterminatedQuote},
    {"UnterminatedQuoteInLastFieldDropsTheLabel", L1 + "\r\n" + QuotedFields("b", 14) + ",\"b15",
     {Numbered("a", 1, 15)}, ImportEnd::kUnterminatedQuote},
    {"NulByteEndsTheImport", L1 + "\r\n\"b1\",\"b" + std::string(1, '\0') + "2\"," + L2,
     {Numbered("a", 1, 15)}, ImportEnd::kBadInput},
    {"NulByteBetweenFields", L1 + "\r\n" + std::string(1, '\0'), {Numbered("a", 1, 15)},
     ImportEnd::kBadInput},
};

class DelimitedReaderRules : public ::testing::TestWithParam<Case> {};

TEST_P(DelimitedReaderRules, GivesItsLabelsAndEnd) {
  const Case& c = GetParam();
  // Single bytes split each CR LF pair, 7 puts the breaks at shifting places, and SIZE_MAX hands
  // over the whole input at once. All three must agree.
  for (size_t chunk : {size_t{1}, size_t{7}, SIZE_MAX}) {
    ImportEnd end;
    EXPECT_EQ(ReadAll(c.input, chunk, &end), Padded(c.labels)) << "chunk " << chunk;
    EXPECT_EQ(end, c.end) << "chunk " << chunk;
  }
}

// The case name becomes part of the test's name, so it may hold only letters, digits and
// underscores, and no name may occur twice.
INSTANTIATE_TEST_SUITE_P(Table, DelimitedReaderRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DelimitedReader, FifteenthFieldBecomesTheDateOfLastSave) {
  MemoryByteSource src(QuotedFields("a", 14) + ",\"03-04-1990\"\r\n");
  DelimitedReader reader(src);
  LabelRecord r;
  ASSERT_EQ(reader.Next(&r), ReadResult::kRecord);
  EXPECT_EQ(r.Field(15), "03-04-1990");
}

TEST(DelimitedReader, LineNumberTellsWhereTheImportStopped) {
  MemoryByteSource src(L1 + "\r\n" + L2 + "\n\"x\r\ny\",\"c2" + std::string(1, '\0'));
  DelimitedReader reader(src);
  LabelRecord r;
  while (reader.Next(&r) == ReadResult::kRecord) {
  }
  EXPECT_EQ(reader.end(), ImportEnd::kBadInput);
  EXPECT_EQ(reader.line_number(), 4);
}

// A source that fails after handing out `good` bytes, and notes whether it
// was asked again after failing or after its end.
class FailingSource : public ByteSource {
 public:
  // `good` must not exceed the length of `bytes`, since Read copies up to that point without
  // looking at the string's size.
  FailingSource(std::string bytes, size_t good) : bytes_(std::move(bytes)), good_(good) {}
  size_t Read(uint8_t* buf, size_t max) override {
    // Tested before done_ can be set below, so the read that fails does not count as asking again,
    // but the next one would.
    if (done_) asked_after_end = true;
    if (pos_ >= good_) {
      done_ = true;
      throw IoError(err::kDeviceIo, "test");
    }
    // At most 5 bytes at a time, so the reader has to come back several times and the failure
    // arrives in a read of its own, after all the good bytes were delivered.
    const size_t n = std::min({max, good_ - pos_, size_t{5}});
    std::copy(bytes_.begin() + pos_, bytes_.begin() + pos_ + n, buf);
    pos_ += n;
    return n;
  }
  bool asked_after_end = false;

 private:
  std::string bytes_;
  size_t good_, pos_ = 0;
  bool done_ = false;
};

// Passes a source through and notes whether it was asked again after it
// reported its end.
class WatchedSource : public ByteSource {
 public:
  // Keeps a reference, so the inner source must outlive this one.
  explicit WatchedSource(ByteSource& inner) : inner_(inner) {}
  size_t Read(uint8_t* buf, size_t max) override {
    if (ended_) asked_after_end = true;
    const size_t n = inner_.Read(buf, max);
    // A read of 0 bytes is how a source reports its end; a later call sets the flag.
    if (n == 0) ended_ = true;
    return n;
  }
  bool asked_after_end = false;

 private:
  ByteSource& inner_;
  bool ended_ = false;
};

TEST(DelimitedReader, FailedReadEndsTheImportAndDropsTheLabelItCut) {
  // Fails inside field 15 of the second label, just before its closing
  // quote: that label must not be taken as complete.
  const std::string input = L1 + "\r\n" + L2 + "\r\n";
  // The three bytes held back are the closing quote, CR and LF, so the text of field 15 has
  // arrived in full and only the quote is lacking.
  FailingSource src(input, input.size() - 3);
  DelimitedReader reader(src);
  LabelRecord r;
  // The label completed before the failure is still handed out.
  ASSERT_EQ(reader.Next(&r), ReadResult::kRecord);
  EXPECT_EQ(reader.Next(&r), ReadResult::kEnd);
  EXPECT_EQ(reader.end(), ImportEnd::kReadError);
  EXPECT_EQ(reader.error_code(), err::kDeviceIo);
  EXPECT_EQ(reader.Next(&r), ReadResult::kEnd);
  // The reader must remember the failure itself; the second Next above may not go back to the
  // source.
  EXPECT_FALSE(src.asked_after_end);
}

TEST(DelimitedReader, FailureRightAfterAnUnquotedLastFieldDropsIt) {
  const std::string input = QuotedFields("a", 14) + ",a15xyz";
  // The reader gets "a15x" and then the failure. At a plain end of input an unquoted last field
  // would be complete, so a failure taken for an end would yield a label with a shortened field.
  FailingSource src(input, input.size() - 2);
  DelimitedReader reader(src);
  LabelRecord r;
  EXPECT_EQ(reader.Next(&r), ReadResult::kEnd);
  EXPECT_EQ(reader.end(), ImportEnd::kReadError);
}

TEST(DelimitedReader, MegabyteLineIsOneFieldCutToWidth) {
  // A field of 1 MB must be cut to the 30 characters of field 1 without disturbing the fields
  // after it. The second long line is a single field, so its label is 14 short and ends as
  // kMissingFields.
  const std::string input = "\"" + std::string(1 << 20, 'x') + "\"," + QuotedFields("a", 14, 2) +
                            "\r\n" + std::string(1 << 20, 'y');
  MemoryByteSource src(input);
  DelimitedReader reader(src);
  LabelRecord r;
  ASSERT_EQ(reader.Next(&r), ReadResult::kRecord);
  EXPECT_EQ(r.Field(1), std::string(30, 'x'));
  EXPECT_EQ(testing::Trimmed(r, 2), "a2");
  EXPECT_EQ(reader.Next(&r), ReadResult::kEnd);
  EXPECT_EQ(reader.end(), ImportEnd::kMissingFields);
}

TEST(DelimitedReader, BinaryGarbageEndsWithoutReadingPastTheInput) {
  // A fixed seed makes the 200 rounds the same on each run, so a failing round can be repeated.
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    std::string junk(1 + rng() % 4000, '\0');
    for (auto& ch : junk) ch = static_cast<char>(rng() % 256);
    if (round % 2 == 0)  // half the rounds without NUL, so the reader meets the end
      for (auto& ch : junk)
        if (ch == '\0') ch = '"';
    // The piece size varies between 1 and 100 bytes from round to round.
    MemoryByteSource bytes(junk, 1 + rng() % 100);
    WatchedSource src(bytes);
    DelimitedReader reader(src);
    LabelRecord r;
    int labels = 0;
    while (reader.Next(&r) == ReadResult::kRecord) ++labels;
    // The 15 fields of a label have at least 14 separators between them, one byte or more each, so
    // n labels need at least 14 * n bytes. More would mean fields made from bytes that were not
    // there.
    EXPECT_LE(labels * 14, static_cast<int>(junk.size()));
    // Whatever the bytes, the reader must give a reason for stopping, and it cannot be a read
    // error because a source in memory does not fail here.
    EXPECT_NE(reader.end(), ImportEnd::kNone);
    EXPECT_NE(reader.end(), ImportEnd::kReadError);
    EXPECT_FALSE(src.asked_after_end);
  }
}

}  // namespace
}  // namespace qs
