// Small builders for the layout tests: a form description line from its
// twelve numbers, a label record from named fields, padding helpers.
#pragma once
#include <array>
#include <cstdio>
#include <string>

#include "labeldata/label_record.h"

namespace qs::testing {

// An 80-character form description: the name padded to 56 characters, then
// each number right-aligned in two characters.
inline std::string Description(const std::string& name, const std::array<int, 12>& numbers) {
  std::string line = name;
  line.resize(56, ' ');
  for (int n : numbers) {
    char cell[4];
    std::snprintf(cell, sizeof cell, "%2d", n % 100);
    line += cell;
  }
  return line;
}

// `text` padded with spaces to `width`.
inline std::string Pad(const std::string& text, size_t width = 30) {
  std::string out = text;
  out.resize(width, ' ');
  return out;
}

struct Fields {
  std::string sort, addr1, addr2, addr3, city, st, zip, phone, comment, date = "  -  -  ";
  std::array<std::string, 4> keywords;
  std::string edited = "01-02-2024";
};

inline LabelRecord Label(const Fields& f) {
  LabelRecord r;
  r.SetField(1, f.sort);
  r.SetField(2, f.addr1);
  r.SetField(3, f.addr2);
  r.SetField(4, f.addr3);
  r.SetField(5, f.city);
  r.SetField(6, f.st);
  r.SetField(7, f.zip);
  r.SetField(8, f.phone);
  r.SetField(9, f.comment);
  r.SetField(10, f.date);
  for (int k = 0; k < 4; ++k) r.SetField(11 + k, f.keywords[k]);
  r.SetField(15, f.edited);
  return r;
}

// A label with every field filled, so each item's text is recognisable.
inline Fields FullFields() {
  Fields f;
  f.sort = "SMITH JOHN";
  f.addr1 = "John Smith";
  f.addr2 = "Acme Tools Ltd";
  f.addr3 = "12 Elm Street";
  f.city = "Springfield";
  f.st = "IL";
  f.zip = "62701-1234";
  f.phone = "(217) 555-0134";
  f.comment = "met at the spring fair, call in May";
  f.date = "24-05-01";
  f.keywords = {"CUSTOMER", "FAIR", "TOOLS", "VIP"};
  return f;
}

}  // namespace qs::testing
