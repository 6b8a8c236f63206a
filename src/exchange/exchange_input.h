// Where the import readers take their bytes from, and the buffered input
// they read through. A reader holds one chunk of the source at a time, so an
// import of any size needs no whole-file buffer, and it never asks the
// source for more once the source has reported its end.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "labeldata/label_record.h"

namespace qs {

class SequentialFile;

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Moves up to `max` (> 0) bytes into buf and returns how many; 0 only at
  // the end of the input. A failure throws IoError.
  virtual size_t Read(uint8_t* buf, size_t max) = 0;
};

// A copy of some bytes, handed out at most `chunk` at a time (tests use a
// chunk of 1 to show that nothing depends on where a chunk ends).
class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::string bytes, size_t chunk = SIZE_MAX)
      : bytes_(std::move(bytes)), chunk_(chunk > 0 ? chunk : 1) {}
  size_t Read(uint8_t* buf, size_t max) override;

 private:
  std::string bytes_;
  size_t pos_ = 0;
  size_t chunk_;
};

// An exchange file opened for reading.
class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(SequentialFile& file) : file_(file) {}
  size_t Read(uint8_t* buf, size_t max) override;

 private:
  SequentialFile& file_;
};

// A stream's bytes as a source (standard input, which is no file to open).
class StreamByteSource : public ByteSource {
 public:
  explicit StreamByteSource(std::streambuf* in) : in_(in) {}
  size_t Read(uint8_t* buf, size_t max) override;

 private:
  std::streambuf* in_;
};

// Some bytes already taken from a source (to judge its format), handed out
// again before the rest of it, so that a pipe, which cannot seek back,
// reads as a file does. Counts what it has handed out.
class PrefixedByteSource : public ByteSource {
 public:
  PrefixedByteSource(std::string head, ByteSource& rest) : head_(std::move(head)), rest_(rest) {}
  size_t Read(uint8_t* buf, size_t max) override;
  // Passes over the first `n` bytes of the head (a byte order mark).
  void SkipHead(size_t n) { pos_ = std::min(head_.size(), pos_ + n); }
  std::string_view head() const { return head_; }
  int64_t offset() const { return offset_; }

 private:
  std::string head_;
  size_t pos_ = 0;
  ByteSource& rest_;
  int64_t offset_ = 0;
};

// A source read one byte at a time with one byte of look-ahead. The end of
// the input and a failed read both look like the end (-1); failed() tells
// them apart. After the end nothing more is asked of the source. It also
// counts the lines the readers report a stop on.
//
// Two ways of reading it: Peek/Skip with AtLineEnd/TakeLineEnd, for the
// transport readers, whose fields may hold a line end as it stands; and
// Get/PeekText, for the address-book readers, which take every line end
// that address books and phones write (CR LF, LF, a lone CR, CR CR LF) as
// one LF. A reader keeps to one of them.
class ExchangeInput {
 public:
  explicit ExchangeInput(ByteSource& source, size_t chunk_bytes = 16 * 1024)
      : source_(source), buf_(chunk_bytes > 0 ? chunk_bytes : 1) {}

  // The next byte (0-255) without taking it, or -1 at the end.
  int Peek() {
    if (held_cr_) return '\r';
    if (pos_ == len_ && !Refill()) return -1;
    return buf_[pos_];
  }
  // Takes the byte Peek() shows. REQUIRES: Peek() != -1.
  void Skip() {
    if (held_cr_)
      held_cr_ = false;
    else
      ++pos_;
  }

  // Takes the next byte, a line end of any kind as one '\n' (counted); -1
  // at the end.
  int Get();
  // The byte Get() would give, without taking it.
  int PeekText() {
    const int c = Peek();
    return c == '\r' ? '\n' : c;
  }

  bool AtLineEnd() {
    const int c = Peek();
    return c == '\r' || c == '\n';
  }
  // REQUIRES: AtLineEnd(). CR LF counts as one line end.
  void TakeLineEnd() {
    const bool cr = Peek() == '\r';
    Skip();
    if (cr && Peek() == '\n') Skip();
    ++line_;
  }
  // Counts a line end a reader took with Skip() as part of a field.
  void CountLineEnd() { ++line_; }
  // The line (from 1) the input is on.
  int64_t line_number() const { return line_; }

  bool failed() const { return error_code_ != 0; }
  int error_code() const { return error_code_; }

 private:
  bool Refill();

  ByteSource& source_;
  std::vector<uint8_t> buf_;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool held_cr_ = false;  // a CR taken while looking for CR CR LF, given back
  bool ended_ = false;
  int error_code_ = 0;
  int64_t line_ = 1;
};

// An action date read with no digit in it (a spreadsheet's "-  -" for
// the empty "  -  -  ") becomes the empty action date; a blank one stays.
void BlankDigitlessActionDate(LabelRecord* label);

// Why an import reader stopped giving labels.
enum class ImportEnd {
  kNone,               // not ended: the last call gave a label
  kEndOfFile,          // the input ended between two labels
  kMissingFields,      // the input ended inside a label; that label is dropped
  kUnterminatedQuote,  // the input ended inside a quoted field; label dropped
  kBadInput,           // a NUL byte: not a text file; the label being read is dropped
  kReadError,          // the source failed (error_code()); the label being read is dropped
};

}  // namespace qs
