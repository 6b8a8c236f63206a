// Location numbers of the printing program (400-499). Each names the one
// file or printer call that can fail there, so the error box and the retry
// point at it. The range is shared out: 400-439 start-up and the settings
// records, 440-449 the print run (print_run_locations.h), 450-469 the
// bulk-mail sort.
#pragma once
#include "platform/error_trap.h"
#include "platform/location_list.h"

namespace qs::loc {

// Start-up and leaving.
constexpr int kPrintOpenLabelFile = 400;  // opening the label file at start
constexpr int kStartLabelManager = 401;   // starting the label manager on leaving

// Settings record n (1-8) of the label file: read at 420 + n, written at
// 430 + n (the read of a record before it is written back uses the read
// location).
constexpr int kSettingsReadBase = 420;   // 421-428
constexpr int kSettingsWriteBase = 430;  // 431-438

// The bulk-mail sort (450-469).
constexpr int kBulkOpen = 450;           // open the bulk-sort file
constexpr int kBulkLength = 451;         // its length
constexpr int kBulkDelete = 452;         // delete it for a new sort
constexpr int kBulkWrite = 453;          // write a block of sorted entries
constexpr int kBulkMarkWrite = 454;      // rewrite one entry's mark
constexpr int kBulkRead = 455;           // read entries while handing out
constexpr int kBulkRunOpen = 456;        // the scratch file of sorted runs
constexpr int kBulkRunWrite = 457;
constexpr int kBulkRunRead = 458;
constexpr int kBulkRunDelete = 459;
constexpr int kBulkSortLineOpen = 460;   // the sort-line index (all labels)
constexpr int kBulkSortLineRead = 461;
constexpr int kBulkPlace = 462;          // the finished file under its name

inline constexpr Range kPrintingRange = {kPrintingFirst, kPrintingFirst + 99};
inline constexpr Range kPrintStartRange = {kPrintingFirst, kPrintingFirst + 39};
inline constexpr std::array kPrintStartLocations = {
    Span{kPrintOpenLabelFile}, Span{kStartLabelManager}, Span{kSettingsReadBase + 1, 8},
    Span{kSettingsWriteBase + 1, 8}};
static_assert(AllWithin(kPrintStartLocations, kPrintStartRange));
static_assert(EachUsedOnce(kPrintStartLocations));

inline constexpr Range kBulkRange = {kPrintingFirst + 50, kPrintingFirst + 69};
inline constexpr std::array kBulkLocations = {
    Span{kBulkOpen},    Span{kBulkLength},     Span{kBulkDelete},       Span{kBulkWrite},
    Span{kBulkMarkWrite}, Span{kBulkRead},     Span{kBulkRunOpen},      Span{kBulkRunWrite},
    Span{kBulkRunRead}, Span{kBulkRunDelete},  Span{kBulkSortLineOpen}, Span{kBulkSortLineRead},
};
static_assert(AllWithin(kBulkLocations, kBulkRange));
static_assert(EachUsedOnce(kBulkLocations));

}  // namespace qs::loc
