/*
 * Reduces code page 437 text to words of plain capitals and digits, then measures how far two
 * words differ. MatchWordCursor does the splitting in a fixed buffer; MatchWords and
 * MatchWordsAtComma run it through Split and copy each word out, since the next call to Next
 * overwrites it. DifferenceOf finds a single edit and OneTypingSlip decides whether it is small
 * enough for the word's length.
 */
#include "exchange/match_text.h"

#include <algorithm>
#include <cstdint>

namespace qs {
namespace {

// The plain capitals of the code page 437 letters 0x80-0xA5 and 0xE1 (ß).
const char* FoldedCp437(uint8_t b) {
  // The null entries, 0x9B to 0x9F, are not letters and part words as a space does.
  static const char* const kHigh[0xA6 - 0x80] = {
      "C", "U",     "E",     "A",     "A",     "A",     "A", "C", "E", "E", "E", "I", "I",
      "I", "A",     "A",     "E",     "AE",    "AE",    "O", "O", "O", "U", "U", "Y", "O",
      "U", nullptr, nullptr, nullptr, nullptr, nullptr, "A", "I", "O", "U", "N", "N"};
  if (b >= 0x80 && b < 0xA6) return kHigh[b - 0x80];
  if (b == 0xE1) return "SS";
  return nullptr;
}

void Split(std::string_view field, std::vector<std::string>* words, size_t* stop) {
  // Asking for stop also makes the cursor halt at the first comma.
  MatchWordCursor cursor(field, stop != nullptr);
  while (cursor.Next()) words->emplace_back(cursor.word());
  if (stop != nullptr) *stop = cursor.position();
}

}  // namespace

bool MatchWordCursor::Next() {
  size_t len = 0;
  while (at_ < field_.size()) {
    const uint8_t b = static_cast<uint8_t>(field_[at_]);
    // The comma is left unread, so position() points at it and the caller can skip it.
    if (stop_at_comma_ && b == ',') break;
    ++at_;
    if (b >= 'a' && b <= 'z') {
      word_[len++] = static_cast<char>(b - 'a' + 'A');
    } else if ((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')) {
      word_[len++] = static_cast<char>(b);
    } else if (const char* folded = FoldedCp437(b)) {
      for (; *folded != 0 && len < sizeof word_; ++folded) word_[len++] = *folded;
    } else if (b == '.' || b == '\'') {
      // joins: N.E., O'Brien, St.
    } else if (b == '#') {
      if (len > 0) {
        --at_;  // the # is a word of its own, next time
        break;
      }
      word_[len++] = '#';
      break;
    } else if (len > 0) {
      break;
    }
    // Leaves room for a fold of two letters such as SS: a word ends at 71 characters, or 72 when a
    // fold fills it, and the rest follows as another word.
    if (len + 2 > sizeof word_) break;
  }
  length_ = len;
  return len > 0;
}

std::vector<std::string> MatchWords(std::string_view field) {
  std::vector<std::string> words;
  Split(field, &words, nullptr);
  return words;
}

void MatchWordsAtComma(std::string_view field, std::vector<std::string>* before,
                       std::vector<std::string>* after, bool* had_comma) {
  before->clear();
  after->clear();
  size_t stop = 0;
  Split(field, before, &stop);
  *had_comma = stop < field.size();
  if (*had_comma) Split(field.substr(stop + 1), after, nullptr);
}

WordDifference DifferenceOf(std::string_view a, std::string_view b) {
  using K = WordDifference::Kind;
  if (a == b) return {K::kEqual};
  size_t p = 0;
  while (p < a.size() && p < b.size() && a[p] == b[p]) ++p;
  if (a.size() == b.size()) {
    // The words are unequal but of one length, so p lies inside both and p + 1 is a valid start
    // for substr.
    if (a.substr(p + 1) == b.substr(p + 1)) return {K::kReplaced, p, a[p], b[p]};
    if (p + 1 < a.size() && a[p] == b[p + 1] && a[p + 1] == b[p] &&
        a.substr(p + 2) == b.substr(p + 2))
      return {K::kSwapped, p, a[p], b[p]};
    return {K::kMore};
  }
  // JOHN against JON stops at p = 2; the N after the H equals the rest of JON, so H was deleted
  // there.
  if (a.size() == b.size() + 1 && a.substr(p + 1) == b.substr(p)) return {K::kDeleted, p, a[p], 0};
  if (b.size() == a.size() + 1 && b.substr(p + 1) == a.substr(p)) return {K::kInserted, p, 0, b[p]};
  return {K::kMore};
}

bool OneTypingSlip(const std::string& a, const std::string& b) {
  if (HasDigit(a) || HasDigit(b)) return false;
  const WordDifference d = DifferenceOf(a, b);
  const size_t longer = std::max(a.size(), b.size());
  switch (d.kind) {
    case WordDifference::Kind::kSwapped: return longer >= 3;
    case WordDifference::Kind::kDeleted:
    case WordDifference::Kind::kInserted:
    case WordDifference::Kind::kReplaced: return longer >= 4;
    default: return false;
  }
}

bool HasDigit(std::string_view word) {
  for (char c : word)
    if (c >= '0' && c <= '9') return true;
  return false;
}

bool IsVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

}  // namespace qs
