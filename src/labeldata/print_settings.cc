/*
 * Converts the printing settings to and from fixed byte positions in the first eight label
 * records. ReadPrintSettings takes all eight at once and builds a whole PrintSettings, while
 * ApplyPrintSettings overlays one record per call, so a full save needs a call for each number
 * from 1 to 8. Both go through the same small get and put helpers and the same offset tables, so a
 * layout change made in a table reaches reading and writing together. Offsets written out in the
 * two functions have to be changed in both.
 */
#include "labeldata/print_settings.h"

#include <string_view>

#include "labeldata/coding.h"
#include "labeldata/file_format.h"

namespace qs {
namespace {

using namespace print_layout;

// Byte layout (offsets within the 253-byte record, integers 2 bytes LE):
// record 1: 60-87 AdLine, 88-89 blank, 90-109 ItemLine 1-10,
//   110-111 KeywordChoice, 112-119 blank, 120 FormNumber, 122 LineSpacing,
//   124 BulkMode, 126 PrintReturnAddress, 128 PrintMessage,
//   130 LaserPrinter, 132-134 blank.
// record 2: 0/30/60/90 ChangeOfAddress 1-4, 120 IdSource, 122 IdKeyword,
//   124-131 IdText, 132 PrintReturnMessage, 134 blank, 150-159 CustomForm,
//   160-164 blank, 165-194 ChangeOfAddress 5.
// record 3: 0/30/60/90 ReturnAddress 1-4.
// records 4-6: four 44-character message lines a-d each, split as
//   a 0-29 + 30-43, 44-45 blank, b 46-59 + 60-89, c 90-119 + 165-178,
//   179-180 blank, d 181-194 + 203-232.
// records 7-8: six 30-character return-message lines at
//   0, 30, 60, 90, 165, 203.
constexpr int kReturnMessageOffsets[6] = {0, 30, 60, 90, 165, 203};

// One unbroken stretch of a message line. A 44-character line takes two of them, and their lengths
// must add up to 44.
struct Piece {
  int text_from;  // first character of the line in this piece
  int length;
  int offset;     // byte offset in the record
};
// The pieces keep clear of bytes 120-164 and 195-202. List each line's pieces in text order:
// reading joins them as they come and ignores text_from, which only writing uses.
constexpr Piece kMessagePieces[4][2] = {
    {{0, 30, 0}, {30, 14, 30}},
    {{0, 14, 46}, {14, 30, 60}},
    {{0, 30, 90}, {30, 14, 165}},
    {{0, 14, 181}, {14, 30, 203}},
};

int16_t GetInt(const LabelRecord& r, int off) { return DecodeInt16(&r.bytes[off]); }
void PutInt(LabelRecord& r, int off, int16_t v) { EncodeInt16(&r.bytes[off], v); }
// Trailing spaces are kept, so a text shorter than its field comes back padded and no longer
// compares equal to the string that was saved.
std::string GetText(const LabelRecord& r, int off, int width) {
  return std::string(reinterpret_cast<const char*>(r.bytes.data()) + off, width);
}
// Writes `width` bytes of `text` starting at its character `from`, padded.
void PutText(LabelRecord& r, int off, int width, std::string_view text, int from = 0) {
  // Comparing the position with the size lets `from` lie past the end of a short text. A
  // 35-character line written from 30 with width 14 gives 5 characters and 9 spaces.
  for (int i = 0; i < width; ++i) {
    const size_t at = static_cast<size_t>(from + i);
    r.bytes[off + i] = at < text.size() ? static_cast<uint8_t>(text[at]) : ' ';
  }
}
void PutBlanks(LabelRecord& r, int off, int width) { PutText(r, off, width, ""); }

}  // namespace

PrintSettings ReadPrintSettings(const std::array<LabelRecord, 8>& rec) {
  PrintSettings s;
  const LabelRecord& r1 = rec[0];
  s.AdLine = GetText(r1, kAdLine, kAdLineLength);
  for (int i = 0; i < 10; ++i) s.ItemLine[i] = GetInt(r1, kItemLines + 2 * i);
  s.KeywordChoice = GetInt(r1, kKeywordChoice);
  s.FormNumber = GetInt(r1, kFormNumber);
  s.LineSpacing = GetInt(r1, kLineSpacing);
  s.BulkMode = GetInt(r1, kBulkMode);
  s.PrintReturnAddress = GetInt(r1, kPrintReturnAddress);
  s.PrintMessage = GetInt(r1, kPrintMessage);
  s.LaserPrinter = GetInt(r1, kLaserPrinter);

  const LabelRecord& r2 = rec[1];
  for (int i = 0; i < 4; ++i) s.ChangeOfAddress[i] = GetText(r2, kChangeOfAddress + kLineLength * i, kLineLength);
  s.ChangeOfAddress[4] = GetText(r2, kChangeOfAddress5, kLineLength);
  s.IdSource = GetInt(r2, kIdSource);
  s.IdKeyword = GetInt(r2, kIdKeyword);
  s.IdText = GetText(r2, kIdText, kIdTextLength);
  s.PrintReturnMessage = GetInt(r2, kPrintReturnMessage);
  for (int i = 0; i < 5; ++i) s.CustomForm[i] = GetInt(r2, kCustomForm + 2 * i);

  for (int i = 0; i < 4; ++i) s.ReturnAddress[i] = GetText(rec[2], 30 * i, 30);

  // Message lines are numbered straight through the three records: r = 1, line = 2 is line c of
  // record 5 and lands in MessageText[6].
  for (int r = 0; r < 3; ++r)
    for (int line = 0; line < 4; ++line) {
      std::string text;
      for (const Piece& p : kMessagePieces[line])
        text += GetText(rec[3 + r], p.offset, p.length);
      s.MessageText[4 * r + line] = text;
    }

  for (int r = 0; r < 2; ++r)
    for (int line = 0; line < 6; ++line)
      s.ReturnMessage[6 * r + line] = GetText(rec[6 + r], kReturnMessageOffsets[line], 30);
  return s;
}

// Works on a record the caller has already read, since bytes outside the ranges written here keep
// their contents.
void ApplyPrintSettings(const PrintSettings& s, int n, LabelRecord& r) {
  switch (n) {
    case 1:
      PutText(r, kAdLine, kAdLineLength, s.AdLine);
      // Gaps listed as blank in the layout are rewritten with spaces on each save, so old bytes do
      // not linger there.
      PutBlanks(r, kAdLine + kAdLineLength, 2);
      for (int i = 0; i < 10; ++i) PutInt(r, kItemLines + 2 * i, s.ItemLine[i]);
      PutInt(r, kKeywordChoice, s.KeywordChoice);
      PutBlanks(r, kKeywordChoice + 2, 8);
      PutInt(r, kFormNumber, s.FormNumber);
      PutInt(r, kLineSpacing, s.LineSpacing);
      PutInt(r, kBulkMode, s.BulkMode);
      PutInt(r, kPrintReturnAddress, s.PrintReturnAddress);
      PutInt(r, kPrintMessage, s.PrintMessage);
      PutInt(r, kLaserPrinter, s.LaserPrinter);
      PutBlanks(r, kLaserPrinter + 2, 3);
      break;
    case 2:
      for (int i = 0; i < 4; ++i) PutText(r, kChangeOfAddress + kLineLength * i, kLineLength, s.ChangeOfAddress[i]);
      PutInt(r, kIdSource, s.IdSource);
      PutInt(r, kIdKeyword, s.IdKeyword);
      PutText(r, kIdText, kIdTextLength, s.IdText);
      PutInt(r, kPrintReturnMessage, s.PrintReturnMessage);
      PutBlanks(r, kPrintReturnMessage + 2, 1);
      for (int i = 0; i < 5; ++i) PutInt(r, kCustomForm + 2 * i, s.CustomForm[i]);
      PutBlanks(r, kCustomForm + 10, 5);
      // The fifth line sits apart from the other four, at 165, because 120-164 hold the integers,
      // IdText and blanks.
      PutText(r, kChangeOfAddress5, kLineLength, s.ChangeOfAddress[4]);
      break;
    case 3:
      for (int i = 0; i < 4; ++i) PutText(r, 30 * i, 30, s.ReturnAddress[i]);
      break;
    case 4:
    case 5:
    case 6:
      for (int line = 0; line < 4; ++line) {
        // The same numbering as in reading: n = 5, line = 2 gives 4 * 1 + 2 = 6.
        const std::string& text = s.MessageText[4 * (n - 4) + line];
        for (const Piece& p : kMessagePieces[line])
          PutText(r, p.offset, p.length, text, p.text_from);
      }
      // These two gaps lie between lines a and b and between c and d, where no piece reaches.
      PutBlanks(r, 44, 2);
      PutBlanks(r, 179, 2);
      break;
    case 7:
    case 8:
      for (int line = 0; line < 6; ++line)
        PutText(r, kReturnMessageOffsets[line], 30, s.ReturnMessage[6 * (n - 7) + line]);
      break;
    default:
      break;
  }
}

}  // namespace qs
