// The contacts of one address-book file, whatever its format: the format
// is known from the content (a vCard begins with BEGIN:VCARD; a file with
// NUL bytes is refused; anything else is read as CSV with a header row).
// A file in UTF-16 with its byte order mark is read as the same file in
// UTF-8.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "exchange/contact.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_reader.h"
#include "exchange/exchange_input.h"
#include "exchange/vcard_reader.h"

namespace qs {

enum class ContactFormat { kVcard, kCsv, kBinary, kUtf16 };

// Judges the format from the first bytes of the file.
ContactFormat DetectContactFormat(std::string_view head);

class ContactSource {
 public:
  // Reads the first few KB of `in` to judge the format, then the rest as
  // the readers ask for it (`in` may be a pipe: nothing is read twice).
  ContactSource(ByteSource& in, std::vector<FieldMapping> maps);

  // False, with *problem, when the file cannot be read as contacts at all
  // (binary, a CSV header that fills nothing).
  bool Start(std::string* problem);
  ReadResult Next(Contact* contact, std::string* problem);
  ContactFormat format() const { return format_; }
  // The format of the file's text (a UTF-16 file's as that of its UTF-8).
  ContactFormat text_format() const { return text_format_; }
  // The CSV columns that fill nothing (empty for vCards).
  std::vector<std::string> UnusedColumns() const { return columns_.unused(); }
  // The error code of a failed read of the file (0 when none): the end
  // Next gave was that failure.
  int read_error() const;
  // How many bytes of the file have been read.
  int64_t offset() const { return prefixed_.offset(); }

 private:
  int head_error_ = 0;  // a failed read of the first bytes
  PrefixedByteSource prefixed_;
  ByteSource* in_;
  ContactFormat format_;
  ContactFormat text_format_;
  std::unique_ptr<MemoryByteSource> decoded_;  // a UTF-16 file as UTF-8
  std::vector<FieldMapping> maps_;
  char delimiter_;
  bool has_bom_;  // the text begins with UTF-8's byte order mark
  std::unique_ptr<VcardReader> vcard_;
  std::unique_ptr<CsvReader> csv_;
  CsvColumns columns_;
  std::vector<std::string> row_;
};

}  // namespace qs
