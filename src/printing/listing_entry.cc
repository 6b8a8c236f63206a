#include "printing/listing_entry.h"

#include "printing/form_properties.h"
#include "printing/label_items.h"

namespace qs {
namespace {

// In a listing the city and ST texts are padded (never cut) so that the
// columns after them line up.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

}  // namespace

std::vector<std::string> ComposeListingEntry(int form, const LabelRecord& r) {
  const std::string two(2, ' ');
  const std::string st = Padded(StText(r), 5);
  if (form == kOneLineListing)
    return {r.Field(1) + " " + st + r.Field(7) + " " + r.Field(8) + " " + r.Field(10)};
  if (form == kFiveLineListing)
    return {
        r.Field(1) + two + r.Field(8),
        r.Field(2) + two + r.Field(9).substr(0, 28),
        r.Field(3) + two + "ACTION DATE/" + r.Field(10),
        r.Field(4) + two + KeywordText(r, 1) + two + KeywordText(r, 3),
        Padded(CityText(r), 15) + st + r.Field(7) + two + KeywordText(r, 2) + two +
            KeywordText(r, 4) + two + r.Field(15),
    };
  return {};
}

}  // namespace qs
