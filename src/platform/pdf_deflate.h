// Compression of a PDF's streams (FlateDecode: the zlib format) with
// libdeflate, which compresses a page in about two thirds of zlib's time at
// the fastest level. One compressor is kept for a whole document, so a page
// costs no set-up of its own.
#pragma once
#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace qs {

class Deflater {
 public:
  // `level`: zlib's 1 (fastest) to 9 (smallest).
  explicit Deflater(int level);
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Appends `in`, compressed as one stream, to `out`. Throws IoError 25
  // (a printer device fault) when zlib fails.
  void Compress(std::string_view in, std::string& out);

 private:
  libdeflate_compressor* c_;
};

}  // namespace qs
