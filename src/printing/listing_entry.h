// The entry a label prints as in a listing: one line on form 33, five on
// form 34. Entries are printed as composed: not padded, cut or closed up.
#pragma once
#include <string>
#include <vector>

#include "labeldata/label_record.h"

namespace qs {

// Form 33: sort line, ST, ZIP, telephone, action date on one line. Form 34:
// sort line and telephone; address line 1 and comment; address line 2 and
// action date; address line 3 and keywords 1 and 3; city ST ZIP, keywords 2
// and 4 and the edit date. Any other form has no listing entry (empty).
std::vector<std::string> ComposeListingEntry(int form, const LabelRecord& r);

}  // namespace qs
