// One contact as the address-book readers deliver it, in UTF-8, before it
// is made into a label. The readers only sort what they read into these
// attributes; ContactToLabel decides how they fill the label fields.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qs {

// The label fields a reader can fill directly (a CSV column named for
// one, or --map), in label-record order.
enum class LabelField {
  kSort, kAddress1, kAddress2, kAddress3, kCity, kSt, kZip, kTelephone,
  kComment, kDate, kKeyword1, kKeyword2, kKeyword3, kKeyword4,
};
constexpr int kLabelFieldCount = 14;
// The label record field (1-14) a LabelField is stored in.
constexpr int RecordField(LabelField f) { return static_cast<int>(f) + 1; }

struct Contact {
  std::string full_name;  // as it is written for display ("Dr. Anna Kowalska")
  std::string given, middle, family, prefix, suffix;
  std::string organisation;
  std::vector<std::string> street_lines;  // street, one entry per line
  std::string extended;                   // extended address (c/o, flat ...)
  std::string city, region, postal_code;
  std::string telephone;
  std::string note;
  std::vector<std::string> categories;
  // Label fields given as such; each one set wins over the attributes.
  std::array<std::optional<std::string>, kLabelFieldCount> direct;

  std::optional<std::string>& Direct(LabelField f) { return direct[static_cast<int>(f)]; }
  const std::optional<std::string>& Direct(LabelField f) const {
    return direct[static_cast<int>(f)];
  }
};

// A label field named as on the command line: sort, address1-address3,
// city, st, zip, telephone, comment, date, keyword1-keyword4, any case.
std::optional<LabelField> ParseLabelFieldName(std::string name);

// True for a group a web address book adds by itself ("* myContacts",
// "* starred", "System Group: My Contacts"), which is no keyword of the
// user's.
bool IsAddressBookOwnGroup(std::string_view category);

}  // namespace qs
