// What the address-book readers' Next gives: the next record (a card or a
// CSV row), a record left out with a message saying why, or the end of the
// input.
#pragma once

namespace qs {

enum class ReadResult { kContact, kSkipped, kEnd };

}  // namespace qs
