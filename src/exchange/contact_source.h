// The contacts of one address-book file, whatever its format: the format
// is known from the content (a vCard begins with BEGIN:VCARD; a file with
// NUL bytes is refused; anything else is read as CSV with a header row).
// A file in UTF-16 with its byte order mark is read as the same file in
// UTF-8.
#pragma once
#include <istream>
#include <memory>
#include <sstream>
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
  // (binary, a CSV header that fills nothing).
  bool Start(std::string* problem);
  ReadResult Next(Contact* contact, std::string* problem);
  ContactFormat format() const { return format_; }
  // The format of the file's text (a UTF-16 file's as that of its UTF-8).
  ContactFormat text_format() const { return text_format_; }
  // The CSV columns that fill nothing (empty for vCards).
  std::vector<std::string> UnusedColumns() const { return columns_.unused(); }

 private:
  std::istream* in_;
  ContactFormat format_;
  ContactFormat text_format_;
  std::unique_ptr<std::istringstream> decoded_;  // a UTF-16 file as UTF-8
  std::vector<FieldMapping> maps_;
  char delimiter_;
  bool has_bom_;  // the text begins with UTF-8's byte order mark
  std::unique_ptr<VcardReader> vcard_;
  std::unique_ptr<CsvReader> csv_;
  CsvColumns columns_;
  std::vector<std::string> row_;
};

}  // namespace qs
