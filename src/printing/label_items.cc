/*
 * Turns the stored fields of a label into printable text, either trimmed with one separating
 * space, as stored, or fitted to a fixed width.
 */
#include "printing/label_items.h"

#include "platform/trailing_spaces.h"

namespace qs {
namespace {

constexpr int kCityField = 5;
constexpr int kStField = 6;
constexpr int kFirstKeywordField = 11;

std::string WithSpace(std::string_view text) { return std::string(text) + " "; }

}  // namespace

std::string_view TrimmedHead(std::string_view field, size_t n) {
  field = field.substr(0, n);
  // Trimming follows the cut, since the cut can end on a space: "NEW YORK CITY HALL" cut to 14
  // ends in one and comes out as 13 characters.
  return field.substr(0, WithoutTrailingSpaces(field));
}

std::string CityText(const LabelRecord& r) {
  return WithSpace(TrimmedHead(r.FieldView(kCityField), 14));
}
std::string StText(const LabelRecord& r) {
  return WithSpace(TrimmedHead(r.FieldView(kStField), 4));
}

std::string KeywordText(const LabelRecord& r, int k) { return std::string(KeywordField(r, k)); }

std::string_view KeywordField(const LabelRecord& r, int k) {
  // Keywords 1-4 are fields 11-14, so k = 3 reads field 13.
  return k >= 1 && k <= 4 ? r.FieldView(kFirstKeywordField + k - 1) : std::string_view();
}

std::string FitWidth(const std::string& text, int width) {
  std::string out = text.substr(0, static_cast<size_t>(width));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

}  // namespace qs
