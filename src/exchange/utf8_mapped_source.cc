/*
 * Presents a UTF-8 source as a stream of code page 437 bytes. Read hands out mapped_ and calls
 * MapMore when it is used up; MapMore collects bytes in raw_ and maps them up to the last line end
 * found. HoldsUtf8Text is a separate test that consumes its source, so mapping the same text
 * afterwards needs a source that starts again from the beginning.
 */
#include "exchange/utf8_mapped_source.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/transliterate.h"
#include "platform/utf8.h"

namespace qs {
namespace {

constexpr size_t kChunk = 16 * 1024;
// A line longer than this is mapped in pieces (cut between characters).
constexpr size_t kMaxHeld = 64 * 1024;

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Maps the text between control bytes and keeps the control bytes.
void MapInto(std::string_view utf8, std::string* out) {
  // Cutting at control bytes never splits a character, since UTF-8 has no bytes below 0x80 inside
  // a multi-byte one.
  size_t i = 0;
  while (i < utf8.size()) {
    size_t j = i;
    while (j < utf8.size() && !IsControl(static_cast<unsigned char>(utf8[j]))) ++j;
    if (j > i) *out += Utf8ToCp437Transliterated(utf8.substr(i, j - i)).text;
    while (j < utf8.size() && IsControl(static_cast<unsigned char>(utf8[j]))) *out += utf8[j++];
    i = j;
  }
}

}  // namespace

bool HoldsUtf8Text(ByteSource& source) {
  std::string carry;
  bool beyond_ascii = false;
  uint8_t buf[kChunk];
  for (;;) {
    const size_t n = source.Read(buf, sizeof buf);
    if (n == 0) break;
    carry.append(reinterpret_cast<const char*>(buf), n);
    // A read may stop in the middle of a character; its first bytes wait in carry for the next
    // read.
    const size_t tail = Utf8IncompleteTail(carry);
    const std::string_view whole(carry.data(), carry.size() - tail);
    if (!IsUtf8(whole)) return false;
    beyond_ascii = beyond_ascii ||
                   std::any_of(whole.begin(), whole.end(), [](char c) { return (c & 0x80) != 0; });
    carry.erase(0, whole.size());
  }
  // Bytes still in carry mean that the input ends inside a character.
  return carry.empty() && beyond_ascii;
}

bool Utf8MappedSource::MapMore() {
  mapped_.clear();
  given_ = 0;
  while (!ended_) {
    uint8_t buf[kChunk];
    const size_t n = source_.Read(buf, sizeof buf);
    if (n == 0) {
      ended_ = true;
      break;
    }
    raw_.append(reinterpret_cast<const char*>(buf), n);
    // Whole lines at a time, so that a letter and its combining accents
    // are composed together.
    size_t cut = raw_.find_last_of("\r\n");
    if (cut != std::string::npos) {
      ++cut;
    } else if (raw_.size() >= kMaxHeld) {
      cut = raw_.size() - Utf8IncompleteTail(raw_);
    } else {
      continue;
    }
    MapInto(std::string_view(raw_).substr(0, cut), &mapped_);
    raw_.erase(0, cut);
    // Read takes false for the end of the input, so an empty result must not be returned while
    // more can be read.
    if (!mapped_.empty()) return true;
  }
  // The last line may have no line end, so what remains is mapped here.
  MapInto(raw_, &mapped_);
  raw_.clear();
  return !mapped_.empty();
}

size_t Utf8MappedSource::Read(uint8_t* buf, size_t max) {
  if (given_ == mapped_.size() && !MapMore()) return 0;
  const size_t n = std::min(max, mapped_.size() - given_);
  std::memcpy(buf, mapped_.data() + given_, n);
  given_ += n;
  return n;
}

}  // namespace qs
