// Random-access files of fixed-length records, numbered from 1, on a
// FileSystem (the real one unless given another). Every failure throws
// IoError with the system's error code. A write reaches the file before
// any later read of the same record.
#pragma once
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace qs {

class RecordFile {
 public:
  explicit RecordFile(FileSystem& fs = RealFileSystem()) : fs_(&fs) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& o) noexcept;
  RecordFile& operator=(RecordFile&& o) noexcept;

  // Opens `host_path` for reading and writing; a missing file is created
  // empty (mode 0644) unless `create` is false, in which case it is an
  // IoError 53.
  void Open(const std::string& host_path, int record_length, bool create = true);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  FileSystem& fs() const { return *fs_; }
  int record_length() const { return reclen_; }

  // File length in bytes.
  int64_t Length() const;
  // Number of whole records (length div record length).
  int64_t RecordCount() const { return Length() / reclen_; }

  // Reads record n (from 1) into buf (record_length bytes). Bytes beyond the
  // end of the file read as zero, as a record that was never written.
  void Read(int64_t n, uint8_t* buf) const;
  void Write(int64_t n, const uint8_t* buf);

  // Raw byte access at an absolute position; Read returns bytes moved
  // (fewer at the end of the file).
  int64_t ReadAt(int64_t pos, uint8_t* buf, int64_t count) const;
  void WriteAt(int64_t pos, const uint8_t* buf, int64_t count);
  // Cuts the file to no bytes.
  void Empty();

 private:
  FileSystem* fs_;
  int fd_ = -1;
  int reclen_ = 1;
  std::string path_;
};

// Deletes a host file; IoError when it cannot (53 when it does not exist).
void DeleteHostFile(const std::string& host_path, FileSystem& fs = RealFileSystem());
// Length of a host file; 0 when it does not exist.
int64_t HostFileLength(const std::string& host_path, FileSystem& fs = RealFileSystem());

}  // namespace qs
