// Reads CSV files (RFC 4180) one row at a time: fields separated by the
// delimiter, a field in double quotes may hold delimiters, line breaks and
// doubled quotes; rows end at any line end (ExchangeInput::Get).
// Lenient where spreadsheets are (a quote inside an unquoted field is kept
// as text). A field or row too long to be an address book's is skipped
// with a message, and reading goes on at the next row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/exchange_input.h"
#include "exchange/read_result.h"

namespace qs {

class CsvReader {
 public:
  static constexpr size_t kMaxFieldBytes = 64 * 1024;
  static constexpr size_t kMaxFields = 1000;
  explicit CsvReader(ByteSource& source, char delimiter = ',')
      : in_(source), delim_(delimiter) {}

  // kContact: *fields holds the next row (blank lines are passed over).
  // kSkipped: *problem names the row and the fault. kEnd: no more rows.
  ReadResult Next(std::vector<std::string>* fields, std::string* problem);
  // The line on which the row last returned began.
  int64_t row_line() const { return row_line_; }
  // The error code of a failed read of the source (0 when none).
  int read_error() const { return in_.error_code(); }
  void set_delimiter(char d) { delim_ = d; }

 private:
  ExchangeInput in_;
  char delim_;
  int64_t row_line_ = 0;
};

// The delimiter of a CSV file judged from its first line: comma, unless
// that line holds no comma outside quotes but semicolons or tabs (as some
// spreadsheets write).
char GuessCsvDelimiter(std::string_view first_line);

}  // namespace qs
