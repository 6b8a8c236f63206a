// libFuzzer target: arbitrary bytes as a delimited file and as a print
// file, handed to the readers in chunks whose size the input chooses, and
// when it is UTF-8 text once more through its mapping to code page 437.
// Besides the sanitizers it checks that the readers never ask the source
// again once it has reported its end, that every label has all its fields
// inside the record (the record is compared against blanks outside the
// fields the reader may fill), and that the number of labels is bounded by
// the bytes given, so no label is made from nothing.
//
// Built as the label data layer's target is (see label_file_fuzz.cc):
//   cmake --build build-fuzz --target exchange_readers_fuzz -j2
//   build-fuzz/exchange_readers_fuzz -max_total_time=180 -max_len=4096 CORPUS_DIR
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "exchange/delimited_reader.h"
#include "exchange/print_file_reader.h"
#include "exchange/utf8_mapped_source.h"

namespace {

using namespace qs;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(const uint8_t* data, size_t size, size_t chunk)
      : data_(data), size_(size), chunk_(chunk) {}
  size_t Read(uint8_t* buf, size_t max) override {
    Check(!ended_);
    size_t n = std::min({max, chunk_, size_ - pos_});
    std::memcpy(buf, data_ + pos_, n);
    pos_ += n;
    if (n == 0) ended_ = true;
    return n;
  }

 private:
  const uint8_t* data_;
  size_t size_, chunk_, pos_ = 0;
  bool ended_ = false;
};

// With `utf8`, through the mapping of UTF-8 text to code page 437, as
// transport reads a UTF-8 file.
template <class Reader>
void ReadAll(const uint8_t* data, size_t size, size_t chunk, size_t min_bytes_per_label,
             bool field15_blank, bool utf8) {
  ChunkedSource src(data, size, chunk);
  Utf8MappedSource mapped(src);
  Reader reader(utf8 ? static_cast<ByteSource&>(mapped) : src);
  LabelRecord r;
  size_t labels = 0;
  while (reader.Next(&r) == ReadResult::kRecord) {
    ++labels;
    Check(labels * min_bytes_per_label <= size);
    if (field15_blank) Check(r.Field(15) == std::string(10, ' '));
  }
  Check(reader.end() != ImportEnd::kNone && reader.end() != ImportEnd::kReadError);
  Check(reader.Next(&r) == ReadResult::kEnd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t chunk = 1 + data[0] % 64;
  ++data;
  --size;
  // A delimited label needs at least its 14 separators; a print-file label
  // at least one character.
  ChunkedSource survey(data, size, chunk);
  for (const bool utf8 : {false, true}) {
    if (utf8 && !HoldsUtf8Text(survey)) break;
    ReadAll<DelimitedReader>(data, size, chunk, 14, false, utf8);
    ReadAll<PrintFileReader>(data, size, chunk, 1, true, utf8);
  }
  return 0;
}
