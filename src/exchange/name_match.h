// The addressee's name as the duplicate search compares it: a sort line
// ("SMITH, JOHN A") or a printed name ("Mr. John A. Smith") read as a
// family name and given names, in both orders where no comma says which.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qs {

struct NameReading {
  std::string family;              // its words joined: VAN DYKE -> VANDYKE
  std::vector<std::string> given;  // JOHN, A
  bool family_first = true;        // as in SMITH, JOHN
  bool certain = true;             // a comma said which the family name is
};

struct PersonName {
  std::vector<std::string> words;  // without titles and suffixes, in typed order
  std::vector<NameReading> readings;
  bool joint = false;  // "John & Mary Smith": two people
  bool empty() const { return words.empty(); }
};

// Titles (MR, DR ...) and suffixes (JR, III, PHD ...) are left out; "THE"
// is left out and company words shortened (COMPANY -> CO). With a comma
// the family name stands before it; without, the name is read both ways:
// family name last ("JOHN SMITH") and first ("SMITH JOHN").
PersonName ReadPersonName(const std::string& field);

namespace name_reason {
constexpr uint32_t kTypo = 1u << 8;          // one typing slip in a name
constexpr uint32_t kInitial = 1u << 9;       // J for JOHN
constexpr uint32_t kOrder = 1u << 10;        // SMITH, JOHN against JOHN SMITH
constexpr uint32_t kMiddleOnOne = 1u << 11;  // JOHN A against JOHN
}  // namespace name_reason

enum class NameVerdict {
  kSame,       // one person: *reasons says what was let pass
  kDifferent,  // one family name but given names that cannot be one person
  kUnrelated,  // nothing in common, or too little said to tell
};

// SMITH, JOHN and SMITH, J are the same (an initial); SMITH, JOHN and
// JOHN SMITH (order); SMITH, JOHN and SMYTH, JOHN or SMITH, JHON (one
// typing slip in all). SMITH, JOHN and SMITH, MARY are different; a given
// name on one only (SMITH against SMITH, JOHN) is unrelated.
NameVerdict CompareNames(const PersonName& a, const PersonName& b, uint32_t* reasons);

}  // namespace qs
