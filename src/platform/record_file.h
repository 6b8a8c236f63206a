// Random-access files of fixed-length records, numbered from 1, on the host
// file system. Every failure throws IoError with the system's error code.
// A write reaches the file before any later read of the same record.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace qs {

class RecordFile {
 public:
  RecordFile() = default;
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

  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  int reclen_ = 1;
  std::string path_;
};

// Fault injection for tests: when set, every RecordFile read and write asks
// the hook first; a hook that returns a nonzero error code makes that
// operation fail with it (before touching the file). `is_write` tells which.
using FileFaultHook = std::function<int(const std::string& path, bool is_write)>;
void SetFileFaultHook(FileFaultHook hook);

// Deletes a host file; IoError when it cannot (53 when it does not exist).
void DeleteHostFile(const std::string& host_path);
// Length of a host file; 0 when it does not exist.
int64_t HostFileLength(const std::string& host_path);

}  // namespace qs
