// Label text as the duplicate search compares it: code page 437 folded to
// plain capitals, split into words at spaces and punctuation, and the
// measure of how far two words are apart.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qs {

// The words of a field: letters with their accents taken off (é as E,
// ß as SS) and upper-cased, digits kept; "." and "'" join what they stand
// between (N.E. -> NE, O'BRIEN -> OBRIEN); "#" is a word of its own; every
// other character separates words. With `comma`, the words before the
// first comma are returned and *after receives the words after it (the
// comma that parts a family name from the given names).
std::vector<std::string> MatchWords(std::string_view field);

// The same words one at a time without allocating (for the pass over every
// label of a file).
class MatchWordCursor {
 public:
  explicit MatchWordCursor(std::string_view field, bool stop_at_comma = false)
      : field_(field), stop_at_comma_(stop_at_comma) {}
  bool Next();
  std::string_view word() const { return {word_, length_}; }
  // Where reading stopped: the comma, or the end of the field.
  size_t position() const { return at_; }

 private:
  std::string_view field_;
  bool stop_at_comma_;
  size_t at_ = 0;
  char word_[72];
  size_t length_ = 0;
};
void MatchWordsAtComma(std::string_view field, std::vector<std::string>* before,
                       std::vector<std::string>* after, bool* had_comma);

// How two words differ when they are not equal: by one typed character
// (left out, put in or replaced at `at`, or two neighbours swapped), or by
// more.
struct WordDifference {
  enum class Kind { kEqual, kDeleted, kInserted, kReplaced, kSwapped, kMore } kind;
  size_t at = 0;  // position of the edit in the longer word
  char from = 0;  // the character of `a` that differs (replaced, deleted)
  char to = 0;    // the character of `b` that differs (replaced, inserted)
};
WordDifference DifferenceOf(std::string_view a, std::string_view b);

// Whether two unequal words are one word typed twice with one slip: one
// character left out, put in, replaced or two swapped, in words of four
// characters or more (swaps from three); never in a word with figures.
bool OneTypingSlip(const std::string& a, const std::string& b);

bool HasDigit(std::string_view word);
bool IsVowel(char c);

}  // namespace qs
