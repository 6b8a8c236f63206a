// Sequential files on the host file system, for the exchange files that
// other products read and write: opened either for reading from the start
// or created for writing, then read or written front to back. Reads and
// writes are buffered and go through a FileSystem (the real one unless a
// test gives another), so every failure throws IoError with the system's
// error code; a path that is not a regular file (a directory, a device, a
// pipe) is refused at open with code 64.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace qs {

class SequentialFile {
 public:
  explicit SequentialFile(FileSystem& fs = RealFileSystem()) : fs_(&fs) {}
  ~SequentialFile();  // closes; a failure of the last flush is lost here,
                      // so writers call Close() themselves
  SequentialFile(const SequentialFile&) = delete;
  SequentialFile& operator=(const SequentialFile&) = delete;
  SequentialFile(SequentialFile&& o) noexcept;
  SequentialFile& operator=(SequentialFile&& o) noexcept;

  // Opens an existing file for reading from its first byte, for reading
  // only (a read-only file can be read); a missing file is IoError 53,
  // never created.
  void OpenForReading(const std::string& host_path);
  // Opens the file for writing from its first byte, creating it (mode 0644)
  // when missing and emptying it when it holds anything.
  void Create(const std::string& host_path);
  // Writes out what is buffered, then closes; a failed write leaves the
  // file open with its bytes kept, so Close can be tried again. Closing a
  // closed file does nothing.
  void Close();

  bool IsOpen() const { return handle_ >= 0; }
  bool IsWriting() const { return writing_; }
  const std::string& path() const { return path_; }

  // Reads up to `max` bytes into buf; returns the number moved, 0 only at
  // the end of the file. Never reads beyond the file's end.
  size_t Read(uint8_t* buf, size_t max);
  // Appends bytes; they reach the file at the latest at Flush or Close.
  void Write(std::string_view bytes);
  void Flush();

 private:
  void Open(const std::string& host_path, bool writing);
  void FillReadBuffer();

  static constexpr size_t kBufferBytes = 64 * 1024;
  FileSystem* fs_;
  int handle_ = -1;
  int64_t file_pos_ = 0;  // where the next read or write of the file goes
  bool writing_ = false;
  bool at_end_ = false;
  std::string path_;
  std::vector<uint8_t> buf_;
  size_t pos_ = 0;  // reading: next unread byte of buf_
  size_t len_ = 0;  // reading: bytes held; writing: bytes waiting
};

}  // namespace qs
