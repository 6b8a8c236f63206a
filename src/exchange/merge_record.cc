/*
 * Copies each field's stored bytes, padding included and unconverted, from the label into one
 * fixed-length record, closing each field with its end code.
 */
#include "exchange/merge_record.h"

#include "exchange/exchange_fields.h"

namespace qs {

std::string MergeRecord(const LabelRecord& label) {
  std::string rec;
  rec.reserve(kMergeRecordLength);
  for (int n = 1; n <= kExchangeFieldCount; ++n) {
    rec.append(reinterpret_cast<const char*>(label.bytes.data()) + kFields[n].offset,
               kExchangeWidths[n]);
    rec += kMergeEndOfField;
    rec += '\n';
    if (n == 9) rec += "  ";
  }
  rec += kMergeEndOfRecord;
  rec += '\n';
  return rec;
}

}  // namespace qs
