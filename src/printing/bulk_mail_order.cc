/*
 * Passes the print run's requests to the sort, which leaves the chosen label's number in the
 * browse state's RecordNumber; First and Next read it back from there.
 */
#include "printing/bulk_mail_order.h"

namespace qs {

void BulkMailOrder::Build(PrintProgram&, int scope) {
  sort_.Build(scope == kGroupScope ? BulkSelection::kSearchGroup : BulkSelection::kAllLabels);
}

std::optional<int32_t> BulkMailOrder::First() {
  if (!sort_.Restart()) return std::nullopt;
  return sys_.browse().RecordNumber;
}

std::optional<int32_t> BulkMailOrder::Next() {
  if (!sort_.Next()) return std::nullopt;
  return sys_.browse().RecordNumber;
}

}  // namespace qs
