// Location numbers of transport (392-399 of the manager's range). Each
// names one operation that can fail; the error box shows it.
#pragma once
#include "platform/error_trap.h"
#include "platform/location_list.h"

namespace qs::loc {

constexpr int kTransportReopenLabelFile = 392;  // the label file in use, if closed
constexpr int kTransportOpenDestination = 393;  // the new label or export file
constexpr int kTransportWriteExport = 394;      // one label to an export file
constexpr int kTransportCloseExport = 395;      // the export file's last bytes
constexpr int kTransportOpenSource = 396;       // the label file labels come from
constexpr int kTransportDeleteAbandoned = 397;  // a new file of an abandoned export
constexpr int kTransportHelpFile = 398;         // the help file, when leaving
constexpr int kTransportImportReadOnly = 399;   // an import into a read-only file

inline constexpr Range kTransportRange = {kManagerFirst + 92, kPrintingFirst - 1};
inline constexpr std::array kTransportLocations = {
    Span{kTransportReopenLabelFile}, Span{kTransportOpenDestination},
    Span{kTransportWriteExport},     Span{kTransportCloseExport},
    Span{kTransportOpenSource},      Span{kTransportDeleteAbandoned},
    Span{kTransportHelpFile},        Span{kTransportImportReadOnly},
};
static_assert(AllWithin(kTransportLocations, kTransportRange));
static_assert(EachUsedOnce(kTransportLocations));

}  // namespace qs::loc
