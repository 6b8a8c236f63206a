// Which sheet of label stock a label print run places its labels on. Only a
// destination that draws its own pages (PDF) places labels; there a stock
// named by QUILLSTONE_SHEET applies to every label form, and without one
// the laser sheet forms print on their own stock (on A4 paper the A4 stock
// closest to it). Other forms, and every form on plain text, print as
// their form table line says.
#pragma once
#include <string>

#include "platform/label_sheets.h"
#include "platform/label_stock.h"

namespace qs {

// The forms that print one address label at a time (not the cards, the
// I.D. mailer or the listings).
inline bool IsLabelForm(int form) { return (form >= 1 && form <= 24) || form == 31 || form == 32; }

struct RunStock {
  const LabelStock* stock = nullptr;  // none: the run prints plain text
  std::string refusal;                // not empty: the named stock is unknown
};

RunStock ChooseRunStock(int form, LabelSheets* sheets);

}  // namespace qs
