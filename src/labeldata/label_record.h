// One 253-byte record of a label file, divided into 15 fields:
//   field  offset width  in a label record
//     1       0    30    sort line
//     2      30    30    address line 1
//     3      60    30    address line 2
//     4      90    30    address line 3
//     5     120    15    city
//     6     135     5    state (ST)
//     7     140    10    ZIP
//     8     150    15    telephone
//     9     165    30    comment
//    10     195     8    action date YY-MM-DD, "  -  -  " when empty
//    11-14  203..  10    keywords 1-4
//    15     243    10    edit date MM-DD-YYYY, "DELETED///" when deleted
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "labeldata/file_format.h"

namespace qs {

inline constexpr std::string_view kDeletedMark = "DELETED///";
inline constexpr std::string_view kEmptyActionDate = "  -  -  ";

// `width` is the field's room in the record; `typed` the characters the
// record form shows and takes (city, ST and comment keep one or two to
// spare), which are also the widths of the exchange files.
struct FieldSpec {
  int offset;
  int width;
  int typed;
};
inline constexpr std::array<FieldSpec, 16> kFields = {{
    {0, 0, 0},  // fields are numbered from 1
    {0, 30, 30}, {30, 30, 30}, {60, 30, 30}, {90, 30, 30}, {120, 15, 14}, {135, 5, 4},
    {140, 10, 10}, {150, 15, 15}, {165, 30, 28}, {195, 8, 8}, {203, 10, 10}, {213, 10, 10},
    {223, 10, 10}, {233, 10, 10}, {243, 10, 10},
}};

struct LabelRecord {
  std::array<uint8_t, kLabelRecordLength> bytes;

  LabelRecord() { bytes.fill(' '); }
  // Field n (1-15) as stored, full width.
  std::string Field(int n) const { return std::string(FieldView(n)); }
  // The same in place, valid while the record is.
  std::string_view FieldView(int n) const {
    return {reinterpret_cast<const char*>(bytes.data()) + kFields[n].offset,
            static_cast<size_t>(kFields[n].width)};
  }
  // Stores `text` in field n, cut or padded with spaces to the field width.
  void SetField(int n, std::string_view text) {
    for (int i = 0; i < kFields[n].width; ++i)
      bytes[kFields[n].offset + i] =
          i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : ' ';
  }
  bool IsDeleted() const { return Field(15) == kDeletedMark; }
  bool operator==(const LabelRecord&) const = default;
};

}  // namespace qs
