// Location numbers of filename entry (260-279). The shared trap lets a
// filename error at these places pass (ResultFlag 2) instead of retrying
// it, so each of them must be a place where EnterFilename gives up cleanly.
// 280-299 stay for the record form and record save and delete, whose file
// calls are all guarded inside LabelFile.
#pragma once
#include "platform/error_trap.h"

namespace qs::loc {

// 260: the open of the named file, and its reopening as the label file.
constexpr int kFilenameOpen = kEnterFilenameFirst;
// 261: a file that is not a label file, refused as a filename error.
constexpr int kFilenameNotLabelFile = kEnterFilenameFirst + 1;
// 262: deleting the empty file again when the user is sent back.
constexpr int kFilenameDeleteNew = kEnterFilenameFirst + 2;
// 263-268: the six index files of the label file.
constexpr int kFilenameIndexFirst = kEnterFilenameFirst + 3;

static_assert(kFilenameIndexFirst + 5 < kEnterFilenameFirst + 20);

// 280-281: a save or delete refused for a label file opened for reading.
constexpr int kSaveReadOnly = 280;
constexpr int kDeleteReadOnly = 281;

}  // namespace qs::loc
