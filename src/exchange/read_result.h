// What every import reader's Next gives: the next record (a card, a CSV
// row, a label), a record left out with a message saying why (the
// address-book readers go on after it), or the end of the input (the
// transport readers' end() tells which end).
#pragma once

namespace qs {

enum class ReadResult { kRecord, kSkipped, kEnd };

}  // namespace qs
