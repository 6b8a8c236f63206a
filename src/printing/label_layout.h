// The lines of one address label, built from the ten label items and the
// print line each is assigned to.
#pragma once
#include <string>
#include <vector>

#include "labeldata/label_record.h"
#include "labeldata/print_settings.h"
#include "printing/print_geometry.h"

namespace qs {

// The LabelLines lines of `r` at label position `position` (1-4) of a row:
// each item on its line (address line 1 wins a shared line, then address
// lines 2 and 3, city ST ZIP, ad line, sort line, telephone, comment, action
// date, keyword), the first blank line closed up, then the cuts of position
// 4 (28 characters) and forms 10-11 (24) unless g.WholeLines, the centring of forms 19-20 and
// the return address or 38-space indent of form 30. Never more lines than
// MaxLabelLines(g.Across), whatever g holds.
std::vector<std::string> ComposeLabel(int position, const LabelRecord& r, const PrintSettings& s,
                                      const PrintGeometry& g);
// The same into `lines`, whose strings' room is reused.
void ComposeLabel(std::vector<std::string>& lines, int position, const LabelRecord& r,
                  const PrintSettings& s, const PrintGeometry& g);

}  // namespace qs
