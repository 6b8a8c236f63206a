#include "exchange/delimited_reader.h"

#include "exchange/exchange_fields.h"

namespace qs {
namespace {
constexpr int kEndMark = 26;  // Ctrl-Z closes a text file
}  // namespace

// Like ExchangeInput::Peek, with the end mark seen as the end of the input;
// it is never taken, so nothing after it is read.
int DelimitedReader::Peek() {
  const int c = in_.Peek();
  return c == kEndMark ? -1 : c;
}

ReadResult DelimitedReader::Finish(ImportEnd why) {
  if (why != ImportEnd::kBadInput && in_.failed()) why = ImportEnd::kReadError;
  end_ = why;
  return ReadResult::kEnd;
}

// Drops what follows a closing quote up to the separator, and takes that.
DelimitedReader::Stop DelimitedReader::SkipToSeparator() {
  for (;;) {
    const int c = Peek();
    if (c == -1) return Stop::kInputEnd;
    if (c == 0) return Stop::kNul;
    if (c == ',') {
      in_.Skip();
      return Stop::kComma;
    }
    if (c == '\r' || c == '\n') {
      in_.TakeLineEnd();
      return Stop::kLineEnd;
    }
    in_.Skip();
  }
}

// Reads one field into label field n and takes its separator.
DelimitedReader::Stop DelimitedReader::ReadField(int n, LabelRecord* label) {
  uint8_t* const out = label->bytes.data() + kFields[n].offset;
  const int width = kFields[n].width;
  int kept = 0;
  auto keep = [&](int c) {
    if (kept < width) out[kept++] = static_cast<uint8_t>(c);
  };
  auto pad = [&] {
    for (int i = kept; i < width; ++i) out[i] = ' ';
  };

  while (Peek() == ' ') in_.Skip();
  // A field cannot begin at the end of the input: there it is missing.
  if (Peek() == -1) return Stop::kMissing;
  if (Peek() == '"') {
    in_.Skip();
    for (;;) {
      const int c = Peek();
      if (c == -1) return Stop::kOpenQuote;
      if (c == 0) return Stop::kNul;
      in_.Skip();
      if (c == '"') break;
      if (c == '\n' || (c == '\r' && Peek() != '\n')) in_.CountLineEnd();
      keep(c);
    }
    pad();
    return SkipToSeparator();
  }
  for (;;) {
    const int c = Peek();
    if (c == -1) {
      pad();
      return Stop::kInputEnd;
    }
    if (c == 0) return Stop::kNul;
    if (c == ',') {
      in_.Skip();
      pad();
      return Stop::kComma;
    }
    if (c == '\r' || c == '\n') {
      in_.TakeLineEnd();
      pad();
      return Stop::kLineEnd;
    }
    in_.Skip();
    keep(c);
  }
}

ReadResult DelimitedReader::Next(LabelRecord* label) {
  if (end_ != ImportEnd::kNone) return ReadResult::kEnd;
  for (;;) {
    const int c = Peek();
    if (c == ' ') {
      in_.Skip();
    } else if (c == '\r' || c == '\n') {
      in_.TakeLineEnd();
    } else if (c == -1) {
      return Finish(ImportEnd::kEndOfFile);
    } else {
      break;
    }
  }
  LabelRecord read;
  for (int n = 1; n <= kExchangeFieldCount; ++n) {
    switch (ReadField(n, &read)) {
      case Stop::kComma:
      case Stop::kLineEnd:
        break;
      case Stop::kMissing:
        return Finish(ImportEnd::kMissingFields);
      case Stop::kInputEnd:
        // A failed read is no end of the file: what it cut short is lost.
        if (n < kExchangeFieldCount || in_.failed()) return Finish(ImportEnd::kMissingFields);
        break;
      case Stop::kOpenQuote:
        return Finish(ImportEnd::kUnterminatedQuote);
      case Stop::kNul:
        return Finish(ImportEnd::kBadInput);
    }
  }
  BlankDigitlessActionDate(&read);
  *label = read;
  return ReadResult::kRecord;
}

}  // namespace qs
