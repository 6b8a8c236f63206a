// UTF-8 exchange files read as code page 437: which files count as UTF-8,
// and the mapping whatever the size of the chunks the file comes in.
#include "exchange/utf8_mapped_source.h"

#include <gtest/gtest.h>

#include <string>

namespace qs {
namespace {

std::string MapAll(const std::string& bytes, size_t chunk) {
  MemoryByteSource source(bytes, chunk);
  Utf8MappedSource mapped(source);
  std::string out;
  uint8_t buf[7];
  for (size_t n; (n = mapped.Read(buf, sizeof buf)) > 0;)
    out.append(reinterpret_cast<const char*>(buf), n);
  return out;
}

TEST(Utf8MappedSource, FilesThatAreUtf8) {
  const std::pair<std::string, bool> cases[] = {
      {"\"Ren\xC3\xA9" "e\",\"K\xC3\xB6ln\"\r\n", true},
      {"plain ASCII\r\n", false},              // reads the same either way
      {"\"Ren\x82" "e\"\r\n", false},          // code page 437
      {"cut off \xC3", false},                 // a sequence the end cuts
      {"overlong \xC0\xAF", false},
      {"", false},
  };
  for (const auto& [bytes, utf8] : cases)
    for (size_t chunk : {size_t{1}, size_t{2}, SIZE_MAX}) {
      MemoryByteSource source(bytes, chunk);
      EXPECT_EQ(HoldsUtf8Text(source), utf8) << bytes << " chunk " << chunk;
    }
}

TEST(Utf8MappedSource, LettersMappedLineEndsAndDelimitersKept) {
  const std::string in =
      "\"Ren\xC3\xA9" "e\",\"Mu\xCC\x88ller\"\r\n\"\xE2\x80\x9CQ\xE2\x80\x9D\",\xE7\x8E\x8B\n"
      "\tx\x1A";
  const std::string want = "\"Ren\x82" "e\",\"M\x81ller\"\r\n\"\"Q\"\",?\n\tx\x1A";
  for (size_t chunk : {size_t{1}, size_t{3}, SIZE_MAX}) EXPECT_EQ(MapAll(in, chunk), want) << chunk;
  // A line longer than the reader holds is mapped in pieces, none lost.
  const std::string long_line = std::string(100000, 'a') + "\xC3\xA9" + std::string(50000, 'b');
  EXPECT_EQ(MapAll(long_line, 4096),
            std::string(100000, 'a') + "\x82" + std::string(50000, 'b'));
}

}  // namespace
}  // namespace qs
