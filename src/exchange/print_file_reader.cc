/*
 * Cuts each input line into label fields purely by column position. Next fills a blank local
 * record character by character and copies it to the caller only once the label is finished, so a
 * dropped label leaves the caller's untouched. Finish stores why the import ended, and from then
 * on Next gives kEnd without reading.
 */
#include "exchange/print_file_reader.h"

#include "exchange/exchange_fields.h"

namespace qs {
namespace {
constexpr int kPrintFileFields = 14;
}  // namespace

ReadResult PrintFileReader::Finish(ImportEnd why) {
  // Peek gives -1 for a failed read as well as for the end, so the failure overrides the reason
  // passed in.
  if (in_.failed()) why = ImportEnd::kReadError;
  end_ = why;
  return ReadResult::kEnd;
}

ReadResult PrintFileReader::Next(LabelRecord* label) {
  if (end_ != ImportEnd::kNone) return ReadResult::kEnd;
  while (in_.AtLineEnd()) in_.TakeLineEnd();
  if (in_.Peek() == -1) return Finish(ImportEnd::kEndOfFile);

  LabelRecord read;  // all blank, field 15 included
  for (int n = 1; n <= kPrintFileFields; ++n) {
    uint8_t* const out = read.bytes.data() + kFields[n].offset;
    for (int i = 0; i < kExchangeWidths[n]; ++i) {
      const int c = in_.Peek();
      if (c == 0) return Finish(ImportEnd::kBadInput);
      if (c == -1) {
        if (in_.failed()) return Finish(ImportEnd::kReadError);
        BlankDigitlessActionDate(&read);
        *label = read;
        // end_ stays unset here; the next call meets -1 again and reports the end.
        return ReadResult::kRecord;
      }
      if (c == '\r' || c == '\n') {
        in_.TakeLineEnd();
        BlankDigitlessActionDate(&read);
        *label = read;
        return ReadResult::kRecord;
      }
      in_.Skip();
      out[i] = static_cast<uint8_t>(c);
    }
  }
  // The label is complete; the rest of its line belongs to no field.
  for (;;) {
    const int c = in_.Peek();
    if (c == -1) {
      if (in_.failed()) return Finish(ImportEnd::kReadError);
      break;
    }
    if (c == '\r' || c == '\n') {
      in_.TakeLineEnd();
      break;
    }
    in_.Skip();
  }
  BlankDigitlessActionDate(&read);
  *label = read;
  return ReadResult::kRecord;
}

}  // namespace qs
