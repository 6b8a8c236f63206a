/*
 * Spreads a PrintSettings over eight numbered records with ApplyPrintSettings, one record per
 * call, and rebuilds it from the whole array with ReadPrintSettings. Record numbers run from 1 to
 * 8 but the array from 0 to 7, so record n sits at index n - 1. The tests check the round trip,
 * the bytes a write must leave alone, and where two divided message lines land.
 */
#include "labeldata/print_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qs {
namespace {

std::array<LabelRecord, 8> FilledRecords(uint8_t fill) {
  std::array<LabelRecord, 8> recs;
  for (auto& r : recs) r.bytes.fill(fill);
  return recs;
}

PrintSettings Distinct() {
  PrintSettings s;
  s.FormNumber = 34;
  s.LineSpacing = 2;
  s.BulkMode = 1;
  s.PrintReturnAddress = 1;
  s.PrintMessage = 1;
  s.LaserPrinter = 1;
  s.ItemLine = {10, 9, 8, 7, 6, 5, 4, 3, 2, 99};
  s.KeywordChoice = 4;
  s.AdLine = "AD LINE OF TWENTY-EIGHT CHRS";
  for (int i = 0; i < 4; ++i) s.ReturnAddress[i] = std::string(30, static_cast<char>('a' + i));
  for (int i = 0; i < 12; ++i) {
    std::string line;
    for (int k = 0; k < 44; ++k) line += static_cast<char>('A' + (i + k) % 26);
    s.MessageText[i] = line;
  }
  for (int i = 0; i < 5; ++i) s.ChangeOfAddress[i] = std::string(30, static_cast<char>('k' + i));
  s.IdSource = 2;
  // A negative value comes back equal only if its sign survives storage.
  s.IdKeyword = -16;
  s.IdText = "ID-TEXT8";
  s.PrintReturnMessage = 0;
  for (int i = 0; i < 12; ++i) s.ReturnMessage[i] = std::string(29, static_cast<char>('0' + i % 10)) + "|";
  s.CustomForm = {66, -3, 12, 1, 2};
  return s;
}

TEST(PrintSettings, RoundTripThroughAllEightRecords) {
  const PrintSettings s = Distinct();
  // The fill is neither blank nor zero, so a field that was read but never written would show up
  // as a difference.
  auto recs = FilledRecords(0xB7);
  for (int n = 1; n <= 8; ++n) ApplyPrintSettings(s, n, recs[n - 1]);
  EXPECT_EQ(ReadPrintSettings(recs), s);
}

TEST(PrintSettings, DefaultsOfANewFileRoundTrip) {
  auto recs = FilledRecords(' ');
  const PrintSettings d;
  for (int n = 1; n <= 8; ++n) ApplyPrintSettings(d, n, recs[n - 1]);
  const PrintSettings back = ReadPrintSettings(recs);
  EXPECT_EQ(back, d);
  EXPECT_EQ(back.AdLine, "one-line advertising message");
  // The length 4 is passed because the literal holds zero bytes; without it the string would end
  // after its first byte.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(recs[0].bytes.data()) + 90, 4),
            std::string("\x01\x00\x02\x00", 4));
}

// Bytes the settings do not own stay exactly as they were: record 1's
// header bytes 0-59 and 135-252, and the gaps of the other records.
TEST(PrintSettings, WritingKeepsUnownedBytes) {
  struct Owned {
    int record;
    std::vector<std::pair<int, int>> ranges;  // inclusive
  };
  const Owned owned[] = {
      {1, {{60, 134}}},
      {2, {{0, 134}, {150, 194}}},
      {3, {{0, 119}}},
      {4, {{0, 119}, {165, 194}, {203, 232}}},
      {7, {{0, 119}, {165, 194}, {203, 232}}},
  };
  const PrintSettings s = Distinct();
  for (const Owned& o : owned) {
    SCOPED_TRACE(o.record);
    LabelRecord r;
    // Neighbouring bytes differ by 7 modulo 256, so a block shifted by one place is noticed.
    for (int i = 0; i < kLabelRecordLength; ++i) r.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    const LabelRecord before = r;
    ApplyPrintSettings(s, o.record, r);
    for (int i = 0; i < kLabelRecordLength; ++i) {
      bool inside = false;
      for (auto [from, to] : o.ranges) inside = inside || (i >= from && i <= to);
      if (!inside) {
        EXPECT_EQ(r.bytes[i], before.bytes[i]) << "byte " << i;
      }
    }
  }
}

// A 44-character message line lies in two byte ranges of its record.
TEST(PrintSettings, MessageLinesSplitAcrossRanges) {
  PrintSettings s;
  s.MessageText[6] = "THIS MESSAGE LINE IS FORTY-FOUR CHARS LONG.!";  // record 5, line c
  s.MessageText[7] = "D LINE STARTS IN ONE PLACE AND ENDS ELSEWHERE";  // 45: cut to 44
  LabelRecord r;
  ApplyPrintSettings(s, 5, r);
  const std::string bytes(reinterpret_cast<const char*>(r.bytes.data()), kLabelRecordLength);
  EXPECT_EQ(bytes.substr(90, 30), s.MessageText[6].substr(0, 30));
  EXPECT_EQ(bytes.substr(165, 14), s.MessageText[6].substr(30, 14));
  EXPECT_EQ(bytes.substr(181, 14), s.MessageText[7].substr(0, 14));
  EXPECT_EQ(bytes.substr(203, 30), s.MessageText[7].substr(14, 30));
  std::array<LabelRecord, 8> recs;
  recs[4] = r;
  const PrintSettings back = ReadPrintSettings(recs);
  EXPECT_EQ(back.MessageText[6], s.MessageText[6]);
  EXPECT_EQ(back.MessageText[7], s.MessageText[7].substr(0, 44));
}

}  // namespace
}  // namespace qs
