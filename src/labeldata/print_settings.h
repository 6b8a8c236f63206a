// The printing program's settings, kept in records 1-8 of each label file.
// Texts are held at their full fixed width, padded with spaces.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "labeldata/label_record.h"

namespace qs {

struct PrintSettings {
  int16_t FormNumber = 1;
  int16_t LineSpacing = 1;
  int16_t BulkMode = 0;
  int16_t PrintReturnAddress = 0;
  int16_t PrintMessage = 0;
  int16_t LaserPrinter = 0;
  std::array<int16_t, 10> ItemLine = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0};
  int16_t KeywordChoice = 1;
  std::string AdLine = "one-line advertising message";  // 28
  std::array<std::string, 4> ReturnAddress;              // 30 each
  std::array<std::string, 12> MessageText;               // 44 each
  std::array<std::string, 5> ChangeOfAddress;            // 30 each
  int16_t IdSource = 1;
  int16_t IdKeyword = 1;
  std::string IdText = std::string(8, ' ');  // 8
  int16_t PrintReturnMessage = 1;
  std::array<std::string, 12> ReturnMessage;  // 30 each
  std::array<int16_t, 5> CustomForm{};        // FormLines, AddressOver,
                                              // AddressDown, ReturnOver,
                                              // ReturnDown
  PrintSettings() {
    ReturnAddress.fill(std::string(30, ' '));
    MessageText.fill(std::string(44, ' '));
    ChangeOfAddress.fill(std::string(30, ' '));
    ReturnMessage.fill(std::string(30, ' '));
  }
  bool operator==(const PrintSettings&) const = default;
};

// Reads the settings from records 1-8 (index 0 = record 1); every byte the
// settings do not own is ignored.
PrintSettings ReadPrintSettings(const std::array<LabelRecord, 8>& records);
// Replaces the byte ranges the settings own in record `n` (1-8), leaving
// every other byte as it was (read-replace-write). Texts are cut or padded
// to their width. Other record numbers are left untouched.
void ApplyPrintSettings(const PrintSettings& s, int n, LabelRecord& record);

}  // namespace qs
