// Every location number of the label manager, module by module (the label
// data layer, the console, the manager's screens, transport and the
// command line), checked at compile time: each lies in its module's range
// and no two places share one.
#pragma once
#include "command_line/contacts_locations.h"
#include "console/help_locations.h"
#include "console/locations.h"
#include "console/record_locations.h"
#include "labeldata/locations.h"
#include "manager/manager_locations.h"
#include "manager/record_locations.h"
#include "manager/search_locations.h"
#include "manager/transport_locations.h"
#include "platform/location_list.h"

namespace qs::loc {

inline constexpr auto kLabelManagerLocations =
    Joined(kLabelDataLocations, kConsoleLocations, kHelpLocations, kEnterFilenameLocations,
           kRecordSaveLocations, kManagerStartLocations, kFileMenuLocations, kSearchLocations,
           kCommandLineLocations, kTransportLocations);
static_assert(EachUsedOnce(kLabelManagerLocations));
static_assert(AllWithin(kLabelManagerLocations, Range{kLabelDataFirst, kPrintingFirst - 1}));

}  // namespace qs::loc
