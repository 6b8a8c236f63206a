/*
 * Builds one quoted, comma-separated line by copying each field's leading bytes straight from the
 * label record.
 */
#include "exchange/delimited_writer.h"

#include "exchange/exchange_fields.h"

namespace qs {

std::string DelimitedLine(const LabelRecord& label, int field_count) {
  std::string line;
  // Room for the longest line, 295 bytes with its CR LF.
  line.reserve(kDelimitedLineLength15 + 2);
  for (int n = 1; n <= field_count; ++n) {
    if (n > 1) line += ',';
    line += '"';
    line.append(reinterpret_cast<const char*>(label.bytes.data()) + kFields[n].offset,
                kExchangeWidths[n]);
    line += '"';
  }
  line += "\r\n";
  return line;
}

}  // namespace qs
