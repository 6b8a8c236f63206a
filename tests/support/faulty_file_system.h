// A file system for tests, in the manner of a test VFS: it passes every
// call to the real one, fails the calls a test chooses, and lets a test
// watch the calls go by. Faults are set per kind of call: the n-th call of
// that kind (counted from when the fault is set, only calls on paths
// ending in `path_end` when given) and the `times` calls after it fail
// with `code`, before the real call is made.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/io_error.h"

namespace qs::testing {

class FaultyFileSystem : public FileSystem {
 public:
  struct Fault {
    FileCall kind;
    int code;
    int nth = 1;    // the first failing call of the kind (from 1)
    int times = 1;  // how many calls fail, one after another
    std::string path_end;  // "": calls on any path
    int seen = 0;   // matching calls so far
  };

  explicit FaultyFileSystem(FileSystem& real = RealFileSystem()) : real_(real) {}

  void Fail(FileCall kind, int code, int nth = 1, int times = 1, std::string path_end = "") {
    faults_.push_back(Fault{kind, code, nth, times, std::move(path_end)});
  }
  void ClearFaults() { faults_.clear(); }
  // Called before every call (after its fault check passed) with its kind
  // and host path.
  std::function<void(FileCall, const std::string&)> watch;
  // When not empty, today's date instead of the clock's.
  std::string today;
  // Calls made, by kind (failed ones included).
  int calls(FileCall kind) const {
    auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
  }

  int Open(const std::string& host_path, bool create) override {
    Check(FileCall::kOpen, host_path);
    if (!read_only_end.empty() && EndsWith(host_path, read_only_end))
      throw IoError(err::kWriteProtected, "write-protected file");
    const int handle = real_.Open(host_path, create);
    paths_[handle] = host_path;
    return handle;
  }
  // Opens for reading are kOpen calls too; `read_only_end`, when set, makes
  // every open for writing of a path ending so fail with 70, as a
  // write-protected file does.
  int OpenForReading(const std::string& host_path) override {
    Check(FileCall::kOpen, host_path);
    const int handle = real_.OpenForReading(host_path);
    paths_[handle] = host_path;
    return handle;
  }
  std::string read_only_end;
  bool Lock(int handle) override {
    Check(FileCall::kLock, paths_[handle]);
    return real_.Lock(handle);
  }
  void KeepAcrossStart(int handle, bool keep) override { real_.KeepAcrossStart(handle, keep); }
  FileInfo HandleInfo(int handle) override { return real_.HandleInfo(handle); }
  void Sync(int handle) override {
    Check(FileCall::kSync, paths_[handle]);
    real_.Sync(handle);
  }
  void Close(int handle) override {
    paths_.erase(handle);
    real_.Close(handle);
  }
  int64_t ReadAt(int handle, int64_t pos, uint8_t* buf, int64_t count) override {
    Check(FileCall::kRead, paths_[handle]);
    return real_.ReadAt(handle, pos, buf, count);
  }
  void WriteAt(int handle, int64_t pos, const uint8_t* buf, int64_t count) override {
    Check(FileCall::kWrite, paths_[handle]);
    real_.WriteAt(handle, pos, buf, count);
  }
  int64_t Length(int handle) override {
    Check(FileCall::kLength, paths_[handle]);
    return real_.Length(handle);
  }
  void Truncate(int handle, int64_t length) override {
    Check(FileCall::kWrite, paths_[handle]);
    real_.Truncate(handle, length);
  }
  void Delete(const std::string& host_path) override {
    Check(FileCall::kDelete, host_path);
    real_.Delete(host_path);
  }
  FileInfo Info(const std::string& host_path) override { return real_.Info(host_path); }
  std::vector<std::string> List(const std::string& dir) override {
    Check(FileCall::kListing, dir);
    return real_.List(dir);
  }
  std::string Today() override { return today.empty() ? real_.Today() : today; }

  // Exchange files: their opens are kOpen calls, and reads and writes on
  // their handles fail like those on any other.
  int CreateForWriting(const std::string& host_path) override {
    Check(FileCall::kOpen, host_path);
    const int handle = real_.CreateForWriting(host_path);
    paths_[handle] = host_path;
    return handle;
  }

  // The parts of an atomic write: the temporary's creation is a kOpen call
  // on the target's path, and so are the calls on its handle (a fault for
  // "OUT.BMS" hits the writes of the file that becomes OUT.BMS); its rename
  // is a kRename call on the new name, the directory's flush a kSync call
  // on the directory.
  int CreateTemporaryBeside(const std::string& host_path, std::string* temp_path) override {
    Check(FileCall::kOpen, host_path);
    const int handle = real_.CreateTemporaryBeside(host_path, temp_path);
    paths_[handle] = host_path;
    return handle;
  }
  bool Rename(const std::string& from, const std::string& to, bool replace) override {
    Check(FileCall::kRename, to);
    return real_.Rename(from, to, replace);
  }
  void SyncDirectory(const std::string& dir) override {
    Check(FileCall::kSync, dir);
    real_.SyncDirectory(dir);
  }

 private:
  static bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  }
  void Check(FileCall kind, const std::string& path) {
    ++counts_[kind];
    for (Fault& f : faults_) {
      if (f.kind != kind || !EndsWith(path, f.path_end)) continue;
      ++f.seen;
      if (f.seen >= f.nth && f.seen < f.nth + f.times) throw IoError(f.code, "injected fault");
    }
    if (watch) watch(kind, path);
  }

  FileSystem& real_;
  std::vector<Fault> faults_;
  std::map<FileCall, int> counts_;
  std::map<int, std::string> paths_;
};

}  // namespace qs::testing
