// The label fields as the exchange files of other products carry them, in
// this order, with the number of characters written or read:
//   no. label field      width     no. label field        width
//    1  sort line          30       9  comment (first 28)     28
//    2  address line 1     30      10  action date             8
//    3  address line 2     30      11  keyword 1              10
//    4  address line 3     30      12  keyword 2              10
//    5  city (first 14)    14      13  keyword 3              10
//    6  ST (first 4)        4      14  keyword 4              10
//    7  ZIP                10      15  date of the last save  10
//    8  telephone          15
// Exchange field n is label field n; only the widths differ from the label
// record's, where city, ST and comment have room to spare.
#pragma once
#include <array>

#include "labeldata/label_record.h"

namespace qs {

constexpr int kExchangeFieldCount = 15;
// Indexed by field number 1-15; [0] is unused. The widths the record form
// takes (labeldata/label_record.h).
inline constexpr std::array<int, 16> kExchangeWidths = [] {
  std::array<int, 16> w{};
  for (int n = 1; n <= kExchangeFieldCount; ++n) w[n] = kFields[n].typed;
  return w;
}();

// What a product's file holds, by transport kind (FileKind 3-11).
enum class ExchangeFormat {
  kDelimited15,   // kinds 3, 5, 6, 9 written; 10, 11 read
  kDelimited10,   // kind 7 written: fields 1-10
  kMergeRecords,  // kind 4 written: 283-byte merge records
  kPrintFile,     // kind 8 read: fixed columns
};

// The format of transport kind `file_kind` (3-11); kinds outside that
// range have none and give kDelimited15.
constexpr ExchangeFormat ExchangeFormatOfKind(int file_kind) {
  switch (file_kind) {
    case 4: return ExchangeFormat::kMergeRecords;
    case 7: return ExchangeFormat::kDelimited10;
    case 8: return ExchangeFormat::kPrintFile;
    default: return ExchangeFormat::kDelimited15;
  }
}

// Kinds 8, 10 and 11 bring labels in; 3-7 and 9 take them out.
constexpr bool IsExchangeImportKind(int file_kind) {
  return file_kind == 8 || file_kind == 10 || file_kind == 11;
}

}  // namespace qs
