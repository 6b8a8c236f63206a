// Labels for the exchange-format tests, built the way the record form
// stores them unless a test wants the spare characters filled.
#pragma once
#include <string>
#include <vector>

#include "labeldata/label_record.h"

namespace qs::testing {

inline LabelRecord LabelOf(const std::vector<std::string>& fields) {
  LabelRecord r;
  for (size_t i = 0; i < fields.size() && i < 15; ++i) r.SetField(static_cast<int>(i) + 1, fields[i]);
  return r;
}

// City, ST and comment fill their label fields to the last character, so
// an export that does not cut them to 14, 4 and 28 shows it.
inline LabelRecord FullWidthSample() {
  return LabelOf({"SMITH JOHN", "Suite 4, Bldg 2", "100 Main St", "", "SPRINGFIELDXXXY",
                  "IL  Z", "62701-1234", "(217) 555-0100", "Call before noon on Tuesdays!!",
                  "87-01-25", "FRIEND", "CLIENT", "", "XMAS", "01-25-1987"});
}

// A label as the record form leaves it: the spare characters are blanks.
inline LabelRecord FormSample(int i) {
  const std::string n = std::to_string(i);
  return LabelOf({"JONES " + n, "Apt " + n + ", Rear", "12 Elm St", "", "AUSTIN", "TX",
                  "7870" + n, "512-555-01" + n, "No calls, " + n, "88-02-2" + std::to_string(i % 10),
                  "K" + n, "", "LOCAL", "", "02-0" + std::to_string(i % 10) + "-1988"});
}

// Field n of a label without its trailing blanks.
inline std::string Trimmed(const LabelRecord& r, int n) {
  std::string s = r.Field(n);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace qs::testing
