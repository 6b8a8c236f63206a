#include "printing/label_items.h"

namespace qs {
namespace {

constexpr int kCityField = 5;
constexpr int kStField = 6;
constexpr int kFirstKeywordField = 11;

std::string TrimmedHead(const std::string& field, size_t n) {
  std::string head = field.substr(0, n);
  head.erase(head.find_last_not_of(' ') + 1);  // npos + 1 == 0 clears all
  return head + " ";
}

}  // namespace

std::string CityText(const LabelRecord& r) { return TrimmedHead(r.Field(kCityField), 14); }
std::string StText(const LabelRecord& r) { return TrimmedHead(r.Field(kStField), 4); }

std::string KeywordText(const LabelRecord& r, int k) { return std::string(KeywordField(r, k)); }

std::string_view KeywordField(const LabelRecord& r, int k) {
  return k >= 1 && k <= 4 ? r.FieldView(kFirstKeywordField + k - 1) : std::string_view();
}

std::string FitWidth(const std::string& text, int width) {
  std::string out = text.substr(0, static_cast<size_t>(width));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

}  // namespace qs
