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
  // IoError 53. With `reading_allowed`, a file that exists but cannot be
  // opened for writing (70) is opened for reading only: every later write
  // to it is then IoError 70 and leaves the file as it is.
  void Open(const std::string& host_path, int record_length, bool create = true,
            bool reading_allowed = false);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  bool read_only() const { return read_only_; }
  // The handle itself (-1 when closed), for the locks.
  int handle() const { return fd_; }
  // Gives up the open handle without closing it (the caller owns it now);
  // the file counts as closed.
  int Release();
  // Takes over an open `handle` on `host_path` (read_only as it was opened).
  void Adopt(int handle, const std::string& host_path, int record_length, bool read_only);
  // Flushes what was written to the device (nothing for a file opened for
  // reading only).
  void Sync();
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
  void Empty() { CutTo(0); }
  // Cuts the file to `length` bytes.
  void CutTo(int64_t length);

 private:
  FileSystem* fs_;
  int fd_ = -1;
  int reclen_ = 1;
  bool read_only_ = false;
  std::string path_;
};

// Deletes a host file; IoError when it cannot (53 when it does not exist).
void DeleteHostFile(const std::string& host_path, FileSystem& fs = RealFileSystem());
// Length of a host file; 0 when it does not exist.
int64_t HostFileLength(const std::string& host_path, FileSystem& fs = RealFileSystem());

}  // namespace qs
