/*
 * Appends zlib-format streams to a caller's string through one libdeflate compressor, held from
 * construction to destruction, and turns a failed allocation or compression into a device-fault
 * IoError.
 */
#include "platform/pdf_deflate.h"

#include <libdeflate.h>

#include "platform/io_error.h"

namespace qs {
namespace {

[[noreturn]] void Fault() { throw IoError(err::kDeviceFault, "printer: cannot compress a PDF"); }

}  // namespace

Deflater::Deflater(int level) : c_(libdeflate_alloc_compressor(level)) {
  if (c_ == nullptr) Fault();
}

Deflater::~Deflater() { libdeflate_free_compressor(c_); }

void Deflater::Compress(std::string_view in, std::string& out) {
  const size_t start = out.size();
  const size_t bound = libdeflate_zlib_compress_bound(c_, in.size());
  // Room for the worst case, so the stream is written straight behind what `out` already holds.
  out.resize(start + bound);
  const size_t n = libdeflate_zlib_compress(c_, in.data(), in.size(), out.data() + start, bound);
  if (n == 0) Fault();
  out.resize(start + n);
}

}  // namespace qs
