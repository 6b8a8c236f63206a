// Reads labels from a delimited file, one label a call, 15 fields each:
// - fields are separated by a comma or by a line end (CR LF, a lone CR or a
//   lone LF); so a label may span lines and a line may hold several labels;
// - blanks in front of a field are skipped; line ends and blanks in front
//   of a label's first field are skipped, so empty lines make no label;
// - a field beginning with a double quote runs to the next double quote and
//   may hold commas and line ends; what stands between its closing quote
//   and the next separator is dropped;
// - a field without quotes runs to the next comma or line end, trailing
//   blanks included;
// - each field is put into its label field, cut or blank-padded to that
//   field's width; exchange field n is label field n, field 15 included;
// - the end of the input (or a Ctrl-Z, the end mark of a text file) ends
//   the field being read; if that is field 15 the label is complete,
//   otherwise the label is dropped and the import ends (kMissingFields);
//   where a field would begin, the end of the input means it is missing,
//   so "...,\"a14\"\r\n" at the end of the file lacks field 15.
// An action date without a digit is the empty one (BlankDigitlessActionDate).
// The import also ends, dropping the label being read, at an unterminated
// quote, at a NUL byte (the input is not text) and at a failed read.
#pragma once
#include <cstdint>

#include "exchange/exchange_input.h"
#include "exchange/read_result.h"
#include "labeldata/label_record.h"

namespace qs {

class DelimitedReader {
 public:
  explicit DelimitedReader(ByteSource& source) : in_(source) {}

  // Reads the next label into *label (all 15 fields): kRecord, or kEnd
  // when the import has ended: end() says why, and every later call gives
  // kEnd without reading.
  ReadResult Next(LabelRecord* label);

  ImportEnd end() const { return end_; }
  // The error code of a failed read (end() == kReadError), otherwise 0.
  int error_code() const { return in_.error_code(); }
  // The line (from 1) the reader is on: where it stopped after the end.
  int64_t line_number() const { return in_.line_number(); }

 private:
  enum class Stop { kComma, kLineEnd, kInputEnd, kMissing, kOpenQuote, kNul };
  int Peek();
  Stop ReadField(int n, LabelRecord* label);
  Stop SkipToSeparator();
  ReadResult Finish(ImportEnd why);

  ExchangeInput in_;
  ImportEnd end_ = ImportEnd::kNone;
};

}  // namespace qs
