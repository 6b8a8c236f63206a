// Every call the system makes on host files goes through a FileSystem: the
// real one (PosixFileSystem, the default everywhere) or, in tests, one that
// wraps it and fails chosen calls. Failures throw IoError with the system's
// error code (the errno mapping of io_error.h). Today's date comes from
// here too, so a test can fix the clock with the files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qs {

// The kinds of call a test can make fail.
enum class FileCall { kOpen, kRead, kWrite, kLength, kDelete, kListing, kLock, kSync, kRename };

// Where a file written whole (AtomicFile, FileSystem::WriteFileAtomically)
// is put once it is complete.
enum class Placing {
  kReplace,            // under its name, over whatever had it
  kFirstFreeInSeries,  // under the first name of SeriesName's series that
                       // nothing has, never in place of a file
};

// The n-th name of the series for `path` (n = 1 is `path` itself; the
// number goes before the last extension: "out.PDF", 3 -> "out-3.PDF").
std::string SeriesName(const std::string& path, int n);

// What a look at a path finds (without following a final link).
struct FileInfo {
  bool exists = false;
  bool regular = false;
  bool directory = false;  // a directory, or a link to one
  bool link = false;
  int64_t size = 0;
  // Two paths with the same device and inode are one file.
  uint64_t device = 0;
  uint64_t inode = 0;
  // For an open handle: opened for writing as well as reading.
  bool writable = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens a regular file for reading and writing and returns its handle; a
  // missing file is created empty (mode 0644) when `create`, else IoError
  // 53. Anything but a regular file is IoError 64.
  virtual int Open(const std::string& host_path, bool create) = 0;
  virtual void Close(int handle) = 0;
  // Takes the one-program lock of the open file without waiting: true when
  // this handle holds it, false when another open of the same file (by any
  // name: the lock is on the file, not the name) holds it. The lock goes
  // with the handle: it ends when the handle is closed or its process ends,
  // and stays while the handle is kept across a program start. A file
  // system that keeps no locks gives true.
  virtual bool Lock(int handle) = 0;
  // Whether `handle` stays open, with its lock, in a program started in
  // place of this one (not by default).
  virtual void KeepAcrossStart(int handle, bool keep) = 0;
  // A look at an open handle (exists false when it is not open).
  virtual FileInfo HandleInfo(int handle) = 0;
  // Flushes the file's data to the device, so that it outlives a power cut.
  virtual void Sync(int handle) = 0;
  // Reads up to `count` bytes at `pos`; fewer at the end of the file.
  virtual int64_t ReadAt(int handle, int64_t pos, uint8_t* buf, int64_t count) = 0;
  // A write that fails part way (a device filling up in the middle of it)
  // puts the file back to the length it had before, then throws: no part
  // of a record is left behind the old end.
  virtual void WriteAt(int handle, int64_t pos, const uint8_t* buf, int64_t count) = 0;
  virtual int64_t Length(int handle) = 0;
  // Cuts the file to `length` bytes (a write).
  virtual void Truncate(int handle, int64_t length) = 0;
  virtual void Delete(const std::string& host_path) = 0;
  // A look at `host_path` (a length call); never throws.
  virtual FileInfo Info(const std::string& host_path) = 0;
  // The names in a directory, "." and ".." left out, in no order.
  virtual std::vector<std::string> List(const std::string& dir) = 0;
  // Today's date as the system shows and stores it: MM-DD-YYYY.
  virtual std::string Today() = 0;

  // Files read or written without the write lock of Open: a label file
  // that cannot be written (write-protected, on a read-only device) and
  // the exchange files, read or written front to back (SequentialFile); the
  // handles take ReadAt, WriteAt, Length and Close as Open's do. Like Open,
  // anything but a regular file is IoError 64, and a fifo never blocks
  // the open.
  // Opens an existing file for reading only, so a read-only file or medium
  // can be read; a missing file is IoError 53, never created.
  virtual int OpenForReading(const std::string& host_path) = 0;
  // Opens for writing only, creating the file (mode 0644) when missing and
  // emptying it when it holds anything.
  virtual int CreateForWriting(const std::string& host_path) = 0;

  // The parts of an atomic write (AtomicFile puts them together).
  // Makes a new empty file, for writing only, under a hidden name of its
  // own beside `host_path` ("DIR/.BASE.partial-" and a suffix; mode 0644
  // less the umask) and returns its handle; *temp_path gets its name.
  virtual int CreateTemporaryBeside(const std::string& host_path, std::string* temp_path) = 0;
  // Gives the file `from` the name `to`; `from` is gone afterwards. With
  // `replace` whatever `to` named is replaced in one step; without, false
  // (and nothing done) when something has the name `to` already.
  virtual bool Rename(const std::string& from, const std::string& to, bool replace) = 0;
  // Flushes the entries of directory `dir` (a rename in it) to the device.
  virtual void SyncDirectory(const std::string& dir) = 0;

  // Writes `bytes` as the whole content of `host_path` so that the name
  // shows either the file it had or all of `bytes`, never a part: through
  // an AtomicFile (see there). Returns the name the file was given (with
  // kFirstFreeInSeries, the first free one of the series). Failures throw
  // IoError, naming the file and the system's reason, with nothing left
  // behind.
  std::string WriteFileAtomically(const std::string& host_path, std::string_view bytes,
                                  Placing placing = Placing::kReplace);
};

// A file that appears under its name only when it is complete. Its bytes
// go to a temporary file beside the name (CreateTemporaryBeside), held
// with the file's lock while it is written; Commit flushes it to the
// device, renames it into place and flushes the directory, so that after a
// crash or a power cut the name holds the old file or the whole new one.
// A temporary file whose writer ended before Commit (its lock gone with
// it) is removed by the next AtomicFile made for the same name.
class AtomicFile {
 public:
  // Removes stale temporaries of `host_path`, then makes this one; throws
  // IoError when it cannot be made (a missing directory, one that cannot
  // be written), so that is known before any byte is produced.
  AtomicFile(FileSystem& fs, std::string host_path);
  ~AtomicFile() { Discard(); }
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Appends `bytes`; a failure throws IoError (the file stays uncommitted).
  void Write(std::string_view bytes);
  // Writes `count` bytes at byte `pos` (over bytes written before, or
  // past them); Write goes on behind the furthest byte written.
  void WriteAt(int64_t pos, const uint8_t* buf, int64_t count);
  // Puts the file in place and returns the name it was given. On failure
  // the temporary file is gone (IoError); Write and Commit cannot follow,
  // unless KeepOnFailedCommit was called: then the temporary file stays
  // and Commit can be called again, going on from the step that failed.
  std::string Commit(Placing placing = Placing::kReplace);
  // For a file too long to be made again (a PDF written as it is printed).
  void KeepOnFailedCommit() { keep_on_failed_commit_ = true; }
  // Removes the temporary file, if still there.
  void Discard();
  bool IsOpen() const { return handle_ >= 0; }

 private:
  FileSystem& fs_;
  std::string target_;
  std::string temp_;
  int handle_ = -1;
  int64_t written_ = 0;
  bool keep_on_failed_commit_ = false;
};

// "DIR/.BASE.partial-": the start of the names of host_path's temporaries.
std::string TemporaryPrefix(const std::string& host_path);

// Removes the temporaries that writers of `host_path` left when they ended
// before putting their file in place; one being written now (its lock held
// by its writer) is left alone. Never throws.
void RemoveStaleTemporaries(FileSystem& fs, const std::string& host_path);

// The host's file system and clock.
class PosixFileSystem : public FileSystem {
 public:
  int Open(const std::string& host_path, bool create) override;
  void Close(int handle) override;
  bool Lock(int handle) override;
  void KeepAcrossStart(int handle, bool keep) override;
  FileInfo HandleInfo(int handle) override;
  void Sync(int handle) override;
  int64_t ReadAt(int handle, int64_t pos, uint8_t* buf, int64_t count) override;
  void WriteAt(int handle, int64_t pos, const uint8_t* buf, int64_t count) override;
  int64_t Length(int handle) override;
  void Truncate(int handle, int64_t length) override;
  void Delete(const std::string& host_path) override;
  FileInfo Info(const std::string& host_path) override;
  std::vector<std::string> List(const std::string& dir) override;
  std::string Today() override;

  // Exchange files.
  int OpenForReading(const std::string& host_path) override;
  int CreateForWriting(const std::string& host_path) override;

  int CreateTemporaryBeside(const std::string& host_path, std::string* temp_path) override;
  bool Rename(const std::string& from, const std::string& to, bool replace) override;
  void SyncDirectory(const std::string& dir) override;
};

// The one real file system, which everything uses unless given another.
FileSystem& RealFileSystem();

}  // namespace qs
