// The two-letter postal code of a state, province or territory written
// out: the 50 US states, the District of Columbia, the US territories and
// the Canadian provinces and territories, matched without regard to case,
// accents, dots and hyphens ("New York", "new york", "Québec", "Quebec",
// "Washington, D.C.").
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace qs {

// The code ("NY", "QC") for a name, or nothing when `name` names none of
// them.
std::optional<std::string> RegionCodeOf(std::string_view name);

}  // namespace qs
