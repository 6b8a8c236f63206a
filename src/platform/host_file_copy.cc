/*
 * Reads the whole source into memory and closes it before WriteFileAtomically starts, so a failed
 * read leaves the destination untouched.
 */
#include "platform/host_file_copy.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/io_error.h"

namespace qs {

void CopyHostFile(const std::string& from, const std::string& to, FileSystem& fs) {
  const int in = fs.OpenForReading(from);
  std::string bytes;
  try {
    constexpr int64_t kChunk = 64 * 1024;
    for (;;) {
      const size_t at = bytes.size();
      bytes.resize(at + kChunk);
      const int64_t got =
          fs.ReadAt(in, static_cast<int64_t>(at), reinterpret_cast<uint8_t*>(bytes.data() + at),
                    kChunk);
      // Cuts the buffer back to the bytes read, so the next read starts right behind them and the
      // final read of 0 leaves no padding.
      bytes.resize(at + static_cast<size_t>(got));
      if (got == 0) break;
    }
  } catch (const IoError& e) {
    fs.Close(in);
    throw IoError(e.code, std::string("cannot read ") + from + ": " + e.what());
  }
  fs.Close(in);
  fs.WriteFileAtomically(to, bytes);
}

bool HostFileExists(const std::string& host_path) {
  struct stat st;
  return ::stat(host_path.c_str(), &st) == 0;
}

}  // namespace qs
