// Every location number of the printing program, module by module (the
// label data layer, the console, the print menus and settings, the print
// run and the bulk-mail sort), checked at compile time: each lies in its
// module's range and no two places share one.
#pragma once
#include "console/help_locations.h"
#include "console/locations.h"
#include "console/record_locations.h"
#include "labeldata/locations.h"
#include "platform/location_list.h"
#include "printing/print_locations.h"
#include "printing/print_run_locations.h"

namespace qs::loc {

inline constexpr auto kPrintProgramLocations =
    Joined(kLabelDataLocations, kConsoleLocations, kHelpLocations, kEnterFilenameLocations,
           kRecordSaveLocations, kPrintStartLocations, kPrintRunLocations, kBulkLocations);
static_assert(EachUsedOnce(kPrintProgramLocations));
static_assert(Apart(kLabelDataRange, kPrintingRange) && Apart(kConsoleRange, kPrintingRange));

}  // namespace qs::loc
