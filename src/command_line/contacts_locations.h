// Location numbers of the command-line import and export (390-391 of the
// label manager's range; the label-file and index routines keep their own).
#pragma once
#include "platform/error_trap.h"
#include "platform/location_list.h"

namespace qs::loc {

constexpr int kContactsLabelFileLength = 390;
constexpr int kContactsSortLineIndex = 391;  // the export's walk of the sort-line index

inline constexpr Range kCommandLineRange = {kManagerFirst + 90, kManagerFirst + 91};
inline constexpr std::array kCommandLineLocations = {Span{kContactsLabelFileLength},
                                                     Span{kContactsSortLineIndex}};
static_assert(AllWithin(kCommandLineLocations, kCommandLineRange));
static_assert(EachUsedOnce(kCommandLineLocations));

}  // namespace qs::loc
