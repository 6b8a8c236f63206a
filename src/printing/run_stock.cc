#include "printing/run_stock.h"

namespace qs {

const char* OwnLetterStock(int form) {
  switch (form) {
    case 9: return "5161";
    case 10: return "5160";
    case 11: return "5196";
    default: return "";
  }
}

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
  if (*OwnLetterStock(form) != '\0') r.stock = &OwnStockOn(OwnLetterStock(form), sheets->a4_paper());
  return r;
}

}  // namespace qs
