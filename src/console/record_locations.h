// Location numbers of filename entry, the record form and record save and
// delete. Filename entry keeps to 260-279: the shared trap lets a filename
// error there pass (ResultFlag 2) instead of retrying it. The others use
// 280-299.
#pragma once
#include "platform/error_trap.h"

namespace qs::loc {

// EnterFilename
constexpr int kFilenameOpen = kEnterFilenameFirst;            // 260: the open of step 12
constexpr int kFilenameNotLabelFile = kEnterFilenameFirst + 1;  // 261: not a label file
constexpr int kFilenameDeleteNew = kEnterFilenameFirst + 2;   // 262: deleting the file just made
constexpr int kFilenameIndexFirst = kEnterFilenameFirst + 3;  // 263-268: the six index files
constexpr int kFilenameLast = kEnterFilenameFirst + 19;       // 279

// ShowRecord, SaveRecord, DeleteRecord (their label-file calls are guarded
// inside LabelFile; these name the ones made here).
constexpr int kRecordFormFirst = 280;
constexpr int kRecordFormLast = 299;

static_assert(kFilenameIndexFirst + 5 <= kFilenameLast);
static_assert(kFilenameLast < kRecordFormFirst && kRecordFormFirst >= kConsoleFirst);

}  // namespace qs::loc
