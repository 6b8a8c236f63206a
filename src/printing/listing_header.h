// The header that starts every printed listing: a rule, the file's name and
// label count, its last edit date, today's date, the order the labels are
// printed in, a rule, then two blank lines.
#pragma once
#include <string>
#include <vector>

#include "labeldata/data_state.h"

namespace qs {

// The order text of sort order 1-6; any other value names the sort line.
std::string SortOrderText(int sort_order);
// The order text of labels printed in bulk-mail order.
inline constexpr const char* kBulkMailOrderText = "BULK MAIL   ***";

// The header's lines without line ends; the two blank lines are ten spaces
// each. Lines 2-5 end with "]" in column 68; a line whose text already
// reaches past column 67 is ended there and its "]" stands in column 68 of
// a line of its own, so the header then has more than 8 lines.
// `today` is the date printed, MM-DD-YYYY; `order_text` names the order
// the labels come in (SortOrderText, or kBulkMailOrderText).
std::vector<std::string> PrintListingHeader(const LabelFileState& file, const std::string& today,
                                            const std::string& order_text);

}  // namespace qs
