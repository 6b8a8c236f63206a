// The one byte input of the import readers: every line end address books
// and phones write comes out of Get as one LF, counted once, wherever the
// source's pieces end; a prefix taken to judge a file is given again.
#include "exchange/exchange_input.h"

#include <gtest/gtest.h>

#include <string>

namespace qs {
namespace {

struct LineEndCase {
  const char* what;
  std::string bytes;
  std::string text;  // what Get gives
  int64_t lines;     // the line the input ends on
};

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, OneLfForEachLineEndInPiecesOfAnySize) {
  const LineEndCase& c = GetParam();
  for (size_t chunk : {1, 2, 3, 64}) {
    MemoryByteSource source(c.bytes, chunk);
    ExchangeInput in(source, chunk);
    std::string got;
    for (int b; (b = in.Get()) != -1;) got += static_cast<char>(b);
    EXPECT_EQ(got, c.text) << "pieces of " << chunk;
    EXPECT_EQ(in.line_number(), c.lines) << "pieces of " << chunk;
    EXPECT_FALSE(in.failed());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LineEnds,
    ::testing::Values(LineEndCase{"lf", "a\nb\n", "a\nb\n", 3},
                      LineEndCase{"cr_lf", "a\r\nb\r\n", "a\nb\n", 3},
                      LineEndCase{"lone_cr", "a\rb\r", "a\nb\n", 3},
                      LineEndCase{"cr_cr_lf", "a\r\r\nb\r\r\n", "a\nb\n", 3},
                      // CR CR without LF is two line ends; CR CR CR LF, CR and CR LF.
                      LineEndCase{"cr_cr", "a\r\rb", "a\n\nb", 3},
                      LineEndCase{"cr_cr_cr_lf", "a\r\r\r\nb", "a\n\nb", 3},
                      LineEndCase{"cr_at_the_end", "a\r", "a\n", 2},
                      LineEndCase{"no_line_end", "ab", "ab", 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ExchangeInput, PeekTextShowsALineEndAsLf) {
  MemoryByteSource source("a\r\r\nb", 1);
  ExchangeInput in(source);
  EXPECT_EQ(in.PeekText(), 'a');
  in.Get();
  EXPECT_EQ(in.PeekText(), '\n');
  EXPECT_EQ(in.Get(), '\n');
  EXPECT_EQ(in.PeekText(), 'b');
}

TEST(PrefixedByteSource, GivesTheHeadAgainThenTheRestAndCountsIt) {
  MemoryByteSource rest("-rest", 2);
  PrefixedByteSource source("\xEF\xBB\xBFhead", rest);
  source.SkipHead(3);
  ExchangeInput in(source, 3);
  std::string got;
  for (int b; (b = in.Get()) != -1;) got += static_cast<char>(b);
  EXPECT_EQ(got, "head-rest");
  EXPECT_EQ(source.offset(), 9);
}

}  // namespace
}  // namespace qs
