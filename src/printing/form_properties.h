// The fixed properties of the 34 form numbers: what a form takes besides
// the address and how it is printed. The measurements come from the help
// file's form table; these properties do not, so a form keeps them whatever
// its description says.
#pragma once

namespace qs {

constexpr int kFormCount = 34;
constexpr int kCustomForm = 32;
constexpr int kOneLineListing = 33;
constexpr int kFiveLineListing = 34;
constexpr int kChangeOfAddressForm = 25;
constexpr int kIdMailerForm = 30;

// Only these forms print a return address (and show the R key).
inline bool TakesReturnAddress(int form) {
  return (form >= 12 && form <= 18) || (form >= 26 && form <= 30) || form == kCustomForm;
}
// Only these forms print a message (and show the M key).
inline bool TakesMessage(int form) { return form >= 26 && form <= 30; }
inline bool NeedsWidePrinter(int form) {
  return form == 3 || form == 4 || form == 13 || form == 14 || form == kIdMailerForm;
}
// Forms 9-11 are laser sheets: the Printer control switch applies.
inline bool HasLaserSwitch(int form) { return form >= 9 && form <= 11; }
inline bool IsListing(int form) { return form == kOneLineListing || form == kFiveLineListing; }
// Sheet forms end each sheet with a form feed after RowsPerSheet rows.
inline bool IsSheetForm(int form) { return HasLaserSwitch(form) || IsListing(form); }
// Forms 10 and 11 have room for 24 characters a line.
inline bool IsNarrowCut(int form) { return form == 10 || form == 11; }
inline bool IsCentred(int form) { return form == 19 || form == 20; }
// Printed on both sides: the side is asked before printing.
inline bool IsTwoSided(int form) { return form >= 25 && form <= 27; }

}  // namespace qs
