#include "printing/form_description.h"

#include "printing/form_properties.h"

namespace qs {
namespace {

constexpr int kFormsPerRecord = 5;

int FieldValue(std::string_view d, int offset) {
  int value = 0;
  int k = offset;
  const int end = offset + 2;
  while (k < end && k < static_cast<int>(d.size()) && d[k] == ' ') ++k;
  while (k < end && k < static_cast<int>(d.size()) && d[k] >= '0' && d[k] <= '9')
    value = value * 10 + (d[k++] - '0');
  return value;
}

}  // namespace

FormMeasurements ParseFormDescription(std::string_view d) {
  FormMeasurements m;
  int* fields[] = {&m.SingleLines,   &m.DoubleLines,  &m.TopLines,   &m.Across,
                   &m.GapWidth,      &m.ReturnMargin, &m.ReturnGap,  &m.MessageMargin,
                   &m.MessageGap,    &m.AddressMargin, &m.LabelGap,  &m.RowsPerSheet};
  for (int k = 0; k < 12; ++k) *fields[k] = FieldValue(d, kFormNameLength + 2 * k);
  return m;
}

std::string FormName(std::string_view description) {
  std::string name(description.substr(0, kFormNameLength));
  name.resize(kFormNameLength, ' ');
  return name;
}

std::string ReadFormDescription(HelpFile& help, int form) {
  std::string blank(kFormDescriptionLength, ' ');
  if (form < 1 || form > kFormCount) return blank;
  const int record = (form - 1) / kFormsPerRecord + kFirstFormRecord;
  if (record > help.LastRecord()) return blank;
  return help.ReadLine(record, (form - 1) % kFormsPerRecord + 1).substr(0, kFormDescriptionLength);
}

}  // namespace qs
