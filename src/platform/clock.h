// Today's date as the system shows and stores it: MM-DD-YYYY.
#pragma once
#include <string>

namespace qs {

std::string TodayDate();
// Tests fix the date; an empty string goes back to the real clock.
void SetFixedDate(const std::string& mm_dd_yyyy);

}  // namespace qs
