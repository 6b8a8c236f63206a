// libFuzzer target: arbitrary bytes as an address-book file, read the way
// the command-line import reads it (format judged from the content, vCard
// or CSV with a header row, every contact made into a label). Besides the
// sanitizers it checks that every label holds only code page 437 text in
// the bytes the record form can type, and a sort line that does not start
// with a blank.
//
// Built like label_file_fuzz (see there), target contacts_reader_fuzz:
//   build-fuzz/contacts_reader_fuzz -max_total_time=120 -max_len=20000 CORPUS_DIR
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "exchange/contact_source.h"
#include "exchange/exchange_input.h"
#include "exchange/contact_to_label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qs;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // In pieces of a few bytes, as the first byte says, so the readers are
  // driven across every place a read can end.
  MemoryByteSource in(bytes, size > 0 ? 1 + data[0] % 16 : 1);
  // The first byte, when it is a digit, adds a --map, so the mapping of
  // named columns is reached too.
  std::vector<FieldMapping> maps;
  if (size > 0 && data[0] >= '0' && data[0] <= '9')
    maps.emplace_back(static_cast<LabelField>(data[0] - '0'), "x");
  ContactSource source(in, maps);
  std::string problem;
  if (!source.Start(&problem)) return 0;
  Contact c;
  LabelRecord label;
  LabelConversionCounts counts;
  for (int guard = 0; guard < 100000; ++guard) {
    const ReadResult r = source.Next(&c, &problem);
    if (r == ReadResult::kEnd) break;
    if (r != ReadResult::kRecord) continue;
    std::string why;
    if (!ContactToLabel(c, "01-25-1987", &label, &counts, &why)) continue;
    if (label.bytes[0] == ' ') std::abort();
    for (int i = 0; i < 243; ++i) {
      const uint8_t b = label.bytes[i];
      if (b < 0x20 || b == 0x7F || b == 0xFF || b == '"') std::abort();
    }
  }
  return 0;
}
