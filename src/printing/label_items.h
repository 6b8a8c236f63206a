// The texts a label's fields print as, shared by labels and listings.
#pragma once
#include <string>
#include <string_view>

#include "labeldata/label_record.h"

namespace qs {

// The first `n` characters of `field` with trailing spaces removed, in
// place.
std::string_view TrimmedHead(std::string_view field, size_t n);
// The first 14 characters of the city with trailing spaces removed, then
// one space.
std::string CityText(const LabelRecord& r);
// The first 4 characters of the ST field with trailing spaces removed,
// then one space.
std::string StText(const LabelRecord& r);
// Keyword field k (1-4) as stored, 10 characters; empty for any other k.
std::string KeywordText(const LabelRecord& r, int k);
// The same in place, valid while `r` is.
std::string_view KeywordField(const LabelRecord& r, int k);

// `text` cut or padded with spaces to exactly `width` characters.
std::string FitWidth(const std::string& text, int width);

}  // namespace qs
