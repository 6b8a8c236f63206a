// The bulk-mail order as a label source of the print run: BulkMailSort's
// build, restart and next behind the print run's BulkOrder.
#pragma once
#include "printing/bulk_mail_sort.h"
#include "printing/label_source.h"

namespace qs {

class BulkMailOrder : public BulkOrder {
 public:
  explicit BulkMailOrder(System& sys) : sys_(sys), sort_(sys) {}
  void Build(PrintProgram& prog, int scope) override;
  std::optional<int32_t> First() override;
  std::optional<int32_t> Next() override;

 private:
  System& sys_;
  BulkMailSort sort_;
};

}  // namespace qs
