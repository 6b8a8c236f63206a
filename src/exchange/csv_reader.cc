/*
 * Splits CSV text into rows of fields, one character at a time, and guesses the delimiter from a
 * first line. After a fault, Next reads on to the end of the row and keeps the first fault, so the
 * following call begins at a new row.
 */
#include "exchange/csv_reader.h"

namespace qs {

ReadResult CsvReader::Next(std::vector<std::string>* fields, std::string* problem) {
  for (;;) {
    fields->assign(1, std::string());
    row_line_ = in_.line_number();
    int c = in_.Get();
    if (c == -1) return ReadResult::kEnd;
    std::string fault;
    bool quoted = false;      // inside a quoted field
    bool at_start = true;     // nothing of the current field read yet
    int64_t quote_line = 0;
    for (;; c = in_.Get()) {
      if (c == -1) {
        if (quoted && fault.empty())
          fault = "the quoted field beginning at line " + std::to_string(quote_line) +
                  " is not closed before the end of the file";
        break;
      }
      if (quoted) {
        if (c == '"') {
          // Of a doubled quote the second is taken here, and c, still a quote, is added as text
          // below. A single quote closes the field.
          if (in_.PeekText() == '"') {
            in_.Get();
          } else {
            quoted = false;
            continue;
          }
        }
      } else if (c == '"' && at_start) {
        quoted = true;
        at_start = false;
        quote_line = in_.line_number();
        continue;
      } else if (c == delim_) {
        if (fields->size() >= kMaxFields) {
          if (fault.empty()) fault = "it has more than " + std::to_string(kMaxFields) + " fields";
        } else {
          fields->emplace_back();
        }
        at_start = true;
        continue;
      } else if (c == '\n') {
        break;
      }
      at_start = false;
      std::string& f = fields->back();
      if (f.size() < kMaxFieldBytes)
        f += static_cast<char>(c);
      else if (fault.empty())
        fault = "a field is longer than " + std::to_string(kMaxFieldBytes / 1024) + " KB";
    }
    if (!fault.empty()) {
      *problem = "the row beginning at line " + std::to_string(row_line_) + ": " + fault;
      return ReadResult::kSkipped;
    }
    // A last row without a line end is still returned if it holds anything; the next call then
    // gives kEnd.
    if (fields->size() == 1 && fields->front().empty()) {
      if (c == -1) return ReadResult::kEnd;
      continue;  // a blank line
    }
    return ReadResult::kRecord;
  }
}

char GuessCsvDelimiter(std::string_view first_line) {
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (char c : first_line) {
    // A doubled quote flips this twice and so changes nothing.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') break;
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  // One comma outside quotes outweighs any number of semicolons. "a;b;c" gives a semicolon, which
  // also wins a tie with tabs.
  if (commas > 0) return ',';
  if (semicolons > 0 && semicolons >= tabs) return ';';
  if (tabs > 0) return '\t';
  return ',';
}

}  // namespace qs
