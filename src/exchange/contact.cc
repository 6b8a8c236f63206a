/*
 * Sorts out names met in imported contacts: label field names become LabelField values, and groups
 * the address book made itself are told from the user's own.
 */
#include "exchange/contact.h"

#include <cctype>

namespace qs {

std::optional<LabelField> ParseLabelFieldName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // In the order of LabelField, so the index of a match is the enum value: "zip" is found at 6,
  // which is kZip.
  static constexpr const char* kNames[kLabelFieldCount] = {
      "sort",    "address1", "address2", "address3", "city",     "st",       "zip",
      "telephone", "comment", "date",   "keyword1", "keyword2", "keyword3", "keyword4"};
  for (int i = 0; i < kLabelFieldCount; ++i)
    if (name == kNames[i]) return static_cast<LabelField>(i);
  return std::nullopt;
}

bool IsAddressBookOwnGroup(std::string_view category) {
  while (!category.empty() && (category.front() == ' ' || category.front() == '\t'))
    category.remove_prefix(1);
  if (category.starts_with("*")) return true;
  constexpr std::string_view kSystem = "system group:";
  // Keeps category[i] below within range. Only the prefix is compared, whatever follows it.
  if (category.size() < kSystem.size()) return false;
  for (size_t i = 0; i < kSystem.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(category[i])) != kSystem[i]) return false;
  return true;
}

}  // namespace qs
