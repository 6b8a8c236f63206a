// The layouts of the system's files, each named once. Multi-byte integers
// are 16-bit little-endian and counts and record numbers are 4-byte singles
// (labeldata/coding.h).
#pragma once
#include <cstdint>

namespace qs {

// ---- Label file (NAME.LKF): fixed-length records, numbered from 1.
constexpr int kLabelRecordLength = 253;
constexpr int kHeaderRecord = 1;          // header and the first print settings
constexpr int kPrintSettingsRecords = 8;  // records 1-8 hold the print settings
constexpr int kFreeListRecord = 9;        // the free list
constexpr int kFirstLabelRecord = 10;     // label number = record number - 9

// ---- Header (record 1).
constexpr int kHeaderDateOffset = 0;          // 0-9 last-edit date MM-DD-YYYY
constexpr int kHeaderDateLength = 10;
constexpr int kHeaderCountOffset = 10;        // 10-13 record count (single)
constexpr int kHeaderGapOffset = 14;          // 14-29 blanks
constexpr int kHeaderHighestOffset = 30;      // 30-33 highest record number (single)
constexpr int kHeaderEntryCountsOffset = 34;  // 34-57 six index entry counts (singles)
constexpr int kHeaderEntryCountsEnd = 58;     // 58-59 blanks
constexpr int kHeaderFrontEnd = 34;           // bytes 0-33: date, count, highest
// Bytes 60-134 print settings (below); 135-252 unused by the layout.
// Bytes 135-142 hold kUnsortedMark from the first change after an index merge
// until the next merge that completes: a file found so marked when it is
// opened was left by a program that did not finish sorting its changes in
// (a crash, a power cut, Esc in an error box), and its indexes are made
// again from the labels. Any other value means the indexes are in step.
constexpr int kHeaderUnsortedOffset = 135;
inline constexpr const char kUnsortedMark[] = "UNSORTED";
constexpr int kUnsortedMarkLength = 8;

// ---- Print settings (records 1-8; 16-bit integers, texts blank-padded).
namespace print_layout {
// Record 1.
constexpr int kAdLine = 60;         // 60-87 text, 88-89 blank
constexpr int kAdLineLength = 28;
constexpr int kItemLines = 90;      // 90-109 ten integers
constexpr int kKeywordChoice = 110; // 112-119 blank
constexpr int kFormNumber = 120;
constexpr int kLineSpacing = 122;
constexpr int kBulkMode = 124;
constexpr int kPrintReturnAddress = 126;
constexpr int kPrintMessage = 128;
constexpr int kLaserPrinter = 130;  // 132-134 blank
// Record 2.
constexpr int kChangeOfAddress = 0;   // lines 1-4 at 0, 30, 60, 90
constexpr int kChangeOfAddress5 = 165;
constexpr int kIdSource = 120;
constexpr int kIdKeyword = 122;
constexpr int kIdText = 124;          // 124-131
constexpr int kIdTextLength = 8;
constexpr int kPrintReturnMessage = 132;  // 134 blank
constexpr int kCustomForm = 150;      // 150-159 five integers, 160-164 blank
// Record 3: return address lines 1-4 at 0, 30, 60, 90. Records 4-6 and 7-8:
// message lines and return-message lines (print_settings.cc).
constexpr int kLineLength = 30;
}  // namespace print_layout

// ---- Free list (record 9).
constexpr int kFreeListSlots = 100;        // slots 1-100, a stack
constexpr int kFreeListCountOffset = 243;  // 243-244 slot count, then 8 blanks
constexpr int32_t kHighestReusableRecord = 32000;  // above this: never listed

// ---- Companion files: the label file's name less ".LKF" plus these.
inline constexpr const char* kLabelFileExtension = ".LKF";
// The six index files, orders 1-6: sort line, state, ZIP, telephone,
// action date, keywords (all four keywords go into .XKX). One search item
// stands for each.
constexpr int kIndexCount = 6;
inline constexpr const char* kIndexExtensions[kIndexCount] = {".XSX", ".XGX", ".XPX",
                                                    ".XEX", ".XAX", ".XKX"};
// Entry lengths of the six index files: key part, then the record number
// as a single (its last four bytes).
inline constexpr int kIndexEntryLength[kIndexCount] = {36, 10, 16, 21, 14, 16};
constexpr int kKeywordIndex = 5;  // .XKX among the six
constexpr int kKeywordOrder = kKeywordIndex + 1;  // its SortOrder
// The bulk-mail sort file.
inline constexpr const char* kBulkExtension = ".BMS";
constexpr int kBulkEntryLength = 12;  // 5 of ZIP, 2 of sort line, "1", number

// ---- Help file (LKSHELPF.TTT): records of five lines.
constexpr int kHelpRecordLength = 410;
constexpr int kHelpLineLength = 82;  // 80 characters shown, 2 never shown
// The last whole record is the preference record: line 1 the colour flag
// (16-bit), then 80 blanks.
constexpr int kHelpFlagBytes = 2;
constexpr int kHelpFlagPadding = 80;

}  // namespace qs
