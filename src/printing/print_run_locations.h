// Location numbers of the print run and its label sources (printing range,
// 440-449). Each names the one file or printer call that can fail there;
// the error box shows it and Return retries just that call.
#pragma once
#include "platform/error_trap.h"
#include "platform/location_list.h"

namespace qs::loc {

constexpr int kPrintRowOutput = 440;     // the rows (and sheet form feeds) held since the last write
constexpr int kPrintListingHeader = 442; // the header of a listing
constexpr int kPrintEndJob = 443;        // handing the printed run over
constexpr int kAllLabelsOpen = 444;      // opening the sort-line index
constexpr int kAllLabelsLength = 445;    // its length
constexpr int kAllLabelsEntry = 446;     // reading one of its entries
constexpr int kPrintSheetLabel = 447;    // a label placed on a sheet of stock (PDF)

inline constexpr Range kPrintRunRange = {kPrintingFirst + 40, kPrintingFirst + 49};
inline constexpr std::array kPrintRunLocations = {
    Span{kPrintRowOutput}, Span{kPrintListingHeader}, Span{kPrintEndJob},
    Span{kAllLabelsOpen},  Span{kAllLabelsLength},    Span{kAllLabelsEntry},
    Span{kPrintSheetLabel},
};
static_assert(AllWithin(kPrintRunLocations, kPrintRunRange));
static_assert(EachUsedOnce(kPrintRunLocations));

}  // namespace qs::loc
