// Location numbers of filename entry (260-279) and of the record form and
// record save and delete (280-299). The shared trap lets a filename error
// at 260-279 pass (ResultFlag 2) instead of retrying it, so each of them
// must be a place where EnterFilename gives up cleanly. The record form's
// file calls are guarded inside LabelFile, under the label data numbers.
#pragma once
#include "platform/error_trap.h"
#include "platform/location_list.h"

namespace qs::loc {

// 260: the open of the named file, and its reopening as the label file.
constexpr int kFilenameOpen = kEnterFilenameFirst;
// 261: a file that is not a label file, refused as a filename error.
constexpr int kFilenameNotLabelFile = kEnterFilenameFirst + 1;
// 262: deleting the empty file again when the user is sent back.
constexpr int kFilenameDeleteNew = kEnterFilenameFirst + 2;
// 263-268: the six index files of the label file.
constexpr int kFilenameIndexFirst = kEnterFilenameFirst + 3;

// 280-281: a save or delete refused for a label file opened for reading.
constexpr int kSaveReadOnly = 280;
constexpr int kRecordDeleteReadOnly = 281;

inline constexpr Range kEnterFilenameRange = {kEnterFilenameFirst, kEnterFilenameFirst + 19};
inline constexpr std::array kEnterFilenameLocations = {
    Span{kFilenameOpen}, Span{kFilenameNotLabelFile}, Span{kFilenameDeleteNew},
    Span{kFilenameIndexFirst, 6},
};
static_assert(AllWithin(kEnterFilenameLocations, kEnterFilenameRange));
static_assert(EachUsedOnce(kEnterFilenameLocations));

inline constexpr Range kRecordSaveRange = {280, 299};
inline constexpr std::array kRecordSaveLocations = {Span{kSaveReadOnly},
                                                    Span{kRecordDeleteReadOnly}};
static_assert(AllWithin(kRecordSaveLocations, kRecordSaveRange));
static_assert(EachUsedOnce(kRecordSaveLocations));

}  // namespace qs::loc
