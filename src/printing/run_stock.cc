/*
 * Settles the stock in a fixed order: no sheets gives an empty result, a sheet name decides alone
 * whether or not it is known, and only without a name does the form's own stock count.
 */
#include "printing/run_stock.h"

namespace qs {

RunStock ChooseRunStock(int form, LabelSheets* sheets) {
  RunStock r;
  if (sheets == nullptr) return r;
  const std::string& name = sheets->sheet_name();
  if (!name.empty()) {
    r.stock = FindLabelStock(name);
    if (r.stock == nullptr)
      r.refusal = "QUILLSTONE_SHEET=" + name + " is no label stock known here; known are: " +
                  LabelStockNames();
    else if (!IsLabelForm(form))
      r.stock = nullptr;
    return r;
  }
  if (const char* own = LaserSheetFormStock(form); *own != '\0')
    r.stock = &OwnStockOn(own, sheets->a4_paper());
  return r;
}

}  // namespace qs
