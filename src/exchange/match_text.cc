#include "exchange/match_text.h"

#include <algorithm>
#include <cstdint>

namespace qs {
namespace {

// The plain capitals of the code page 437 letters 0x80-0xA5 and 0xE1 (ß).
const char* FoldedCp437(uint8_t b) {
  static const char* const kHigh[0xA6 - 0x80] = {
      "C", "U", "E", "A", "A", "A", "A", "C", "E", "E", "E", "I", "I", "I", "A", "A",
      "E", "AE", "AE", "O", "O", "O", "U", "U", "Y", "O", "U", nullptr, nullptr, nullptr,
      nullptr, nullptr, "A", "I", "O", "U", "N", "N"};
  if (b >= 0x80 && b < 0xA6) return kHigh[b - 0x80];
  if (b == 0xE1) return "SS";
  return nullptr;
}

void Split(std::string_view field, std::vector<std::string>* words, size_t* stop) {
  std::string word;
  const auto end_word = [&] {
    if (!word.empty()) words->push_back(word);
    word.clear();
  };
  size_t i = 0;
  for (; i < field.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(field[i]);
    if (stop != nullptr && b == ',') break;
    if (b >= 'a' && b <= 'z') {
      word += static_cast<char>(b - 'a' + 'A');
    } else if ((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')) {
      word += static_cast<char>(b);
    } else if (const char* folded = FoldedCp437(b)) {
      word += folded;
    } else if (b == '.' || b == '\'') {
      // joins: N.E., O'Brien, St.
    } else if (b == '#') {
      end_word();
      words->push_back("#");
    } else {
      end_word();
    }
  }
  end_word();
  if (stop != nullptr) *stop = i;
}

}  // namespace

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
    if (a.substr(p + 1) == b.substr(p + 1)) return {K::kReplaced, p, a[p], b[p]};
    if (p + 1 < a.size() && a[p] == b[p + 1] && a[p + 1] == b[p] &&
        a.substr(p + 2) == b.substr(p + 2))
      return {K::kSwapped, p, a[p], b[p]};
    return {K::kMore};
  }
  if (a.size() == b.size() + 1 && a.substr(p + 1) == b.substr(p))
    return {K::kDeleted, p, a[p], 0};
  if (b.size() == a.size() + 1 && b.substr(p + 1) == a.substr(p))
    return {K::kInserted, p, 0, b[p]};
  return {K::kMore};
}

bool OneTypingSlip(const std::string& a, const std::string& b) {
  if (HasDigit(a) || HasDigit(b)) return false;
  const WordDifference d = DifferenceOf(a, b);
  const size_t longer = std::max(a.size(), b.size());
  switch (d.kind) {
    case WordDifference::Kind::kSwapped:
      return longer >= 3;
    case WordDifference::Kind::kDeleted:
    case WordDifference::Kind::kInserted:
    case WordDifference::Kind::kReplaced:
      return longer >= 4;
    default:
      return false;
  }
}

bool HasDigit(std::string_view word) {
  for (char c : word)
    if (c >= '0' && c <= '9') return true;
  return false;
}

bool IsVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

}  // namespace qs
