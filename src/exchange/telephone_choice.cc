/*
 * Keeps the best telephone number offered so far, judged by the words of its type. TypeWords cuts
 * a type text into lower-case words, Rank compares them with fixed lists, and Offer replaces the
 * held number only when the new rank is strictly lower, so ties go to the earlier one.
 */
#include "exchange/telephone_choice.h"

#include <cctype>

namespace qs {
namespace {

// Lower is better: Offer compares these as numbers, so their order matters.
constexpr int kPreferred = 0, kUntyped = 1, kOther = 2, kNever = 3;

// Words that say nothing of which number it is (vCard's VOICE, PREF and
// a 2.1 card's bare QUOTED-PRINTABLE, the "value" and "number" of a CSV
// header).
bool IsNeutral(const std::string& w) {
  return w == "voice" || w == "pref" || w == "tel" || w == "phone" || w == "telephone" ||
         w == "value" || w == "number" || w == "x" || w == "quoted" || w == "printable" ||
         w.empty() || std::isdigit(static_cast<unsigned char>(w[0]));
}

// Words must be in lower case, as TypeWords gives them.
int Rank(const std::vector<std::string>& words) {
  bool preferred = false, other = false;
  for (const std::string& w : words) {
    // Returns at once, so "work fax" is refused although "work" alone is preferred.
    if (w == "fax" || w == "pager" || w == "beeper" || w == "telex" || w == "tty" || w == "tdd" ||
        w == "textphone" || w == "modem" || w == "bbs")
      return kNever;
    if (w == "home" || w == "mobile" || w == "cell" || w == "cellular" || w == "iphone" ||
        w == "main" || w == "work" || w == "business" || w == "primary" || w == "personal")
      preferred = true;
    else if (!IsNeutral(w))
      other = true;
  }
  if (preferred) return kPreferred;
  return other ? kOther : kUntyped;
}

}  // namespace

std::vector<std::string> TypeWords(std::string_view text) {
  std::vector<std::string> words(1);
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      words.back() += static_cast<char>(std::tolower(c));
    } else if (!words.back().empty()) {
      // A new word is opened only after a non-empty one, so "* Mobile" gives just "mobile".
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

void TelephoneChoice::Offer(std::string_view number, const std::vector<std::string>& type_words) {
  const size_t b = number.find_first_not_of(" \t");
  if (b == std::string_view::npos) return;
  const int rank = Rank(type_words);
  if (rank == kNever || (rank_ >= 0 && rank >= rank_)) return;
  number_ = std::string(number.substr(b, number.find_last_not_of(" \t") - b + 1));
  rank_ = rank;
}

}  // namespace qs
