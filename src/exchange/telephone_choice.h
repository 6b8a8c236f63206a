// Which of a contact's telephones goes on the label, by the types the
// address book gives them (vCard TEL;TYPE=..., a CSV "Phone 1 - Type"
// column or the word in a header such as "Home Phone"): a home, mobile,
// main or work number before an untyped one, that before one of any other
// type, and never a fax or a pager. Of equal standing the first offered.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qs {

class TelephoneChoice {
 public:
  // Offers `number` of the types `type_words` (any case, "* Mobile",
  // "HOME,VOICE", "work fax" ... each word counts; empty for none).
  void Offer(std::string_view number, const std::vector<std::string>& type_words);
  // The number chosen ("" when none was fit).
  const std::string& number() const { return number_; }

 private:
  std::string number_;
  int rank_ = -1;  // of number_; -1 while none
};

// The words of a type text: letters and digits, split at anything else,
// in lower case ("* Home Fax" gives home, fax).
std::vector<std::string> TypeWords(std::string_view text);

}  // namespace qs
