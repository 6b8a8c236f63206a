// Reads labels from a spreadsheet's print file, one label a line, fields 1
// to 14 in fixed columns:
//   columns   field            columns   field
//     1- 30   sort line        139-148   ZIP
//    31- 60   address line 1   149-163   telephone
//    61- 90   address line 2   164-191   comment
//    91-120   address line 3   192-199   action date
//   121-134   city             200-239   keywords 1-4, 10 columns each
//   135-138   ST
// A line ends at CR LF, at a lone CR or at a lone LF. A line that stops
// early leaves the fields from there on blank; field 15 is always blank.
// Empty lines make no label. An action date without a digit is the empty
// one (BlankDigitlessActionDate). Whatever stands after column 239 is ignored up
// to the line end. The end of the input ends the label being read, which
// is still given if it holds anything; the next call reports the end.
// A NUL byte (the input is not text) or a failed read ends the import and
// drops the label being read.
#pragma once
#include <cstdint>

#include "exchange/exchange_input.h"
#include "exchange/read_result.h"
#include "labeldata/label_record.h"

namespace qs {

constexpr int kPrintFileLineLength = 239;  // columns holding fields 1-14

class PrintFileReader {
 public:
  explicit PrintFileReader(ByteSource& source) : in_(source) {}

  // As DelimitedReader::Next: kRecord with the next label in *label, kEnd
  // once the import has ended (end() says why), and kEnd from then on.
  ReadResult Next(LabelRecord* label);

  ImportEnd end() const { return end_; }
  int error_code() const { return in_.error_code(); }
  int64_t line_number() const { return in_.line_number(); }

 private:
  ReadResult Finish(ImportEnd why);

  ExchangeInput in_;
  ImportEnd end_ = ImportEnd::kNone;
};

}  // namespace qs
