// Location numbers of the command-line import and export (the label
// manager's range; the label-file and index routines keep their own).
#pragma once

namespace qs::loc {
constexpr int kContactsLabelFileLength = 390;
}  // namespace qs::loc
