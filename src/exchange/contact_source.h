// The contacts of one address-book file, whatever its format: the format
// is known from the content (a vCard begins with BEGIN:VCARD; a file with
// NUL bytes or UTF-16 is refused; anything else is read as CSV with a
// header row).
#pragma once
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "exchange/contact.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_reader.h"
#include "exchange/vcard_reader.h"

namespace qs {

enum class ContactFormat { kVcard, kCsv, kBinary, kUtf16 };

// Judges the format from the first bytes of the file.
ContactFormat DetectContactFormat(std::string_view head);

class ContactSource {
 public:
  // `in` is read from its current position; `head` is a copy of its first
  // bytes (as many as were at hand, up to a few KB).
  ContactSource(std::istream& in, std::string_view head, std::vector<FieldMapping> maps);

  // False, with *problem, when the file cannot be read as contacts at all
  // (binary, UTF-16, a CSV header that fills nothing).
  bool Start(std::string* problem);
  ReadResult Next(Contact* contact, std::string* problem);
  ContactFormat format() const { return format_; }
  // The CSV columns that fill nothing (empty for vCards).
  std::vector<std::string> UnusedColumns() const { return columns_.unused(); }

 private:
  std::istream& in_;
  ContactFormat format_;
  std::vector<FieldMapping> maps_;
  char delimiter_;
  std::unique_ptr<VcardReader> vcard_;
  std::unique_ptr<CsvReader> csv_;
  CsvColumns columns_;
  std::vector<std::string> row_;
};

}  // namespace qs
