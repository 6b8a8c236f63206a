// Files written whole: AtomicFile and FileSystem::WriteFileAtomically, on
// the FileSystem's own calls, so a test file system can fail any step.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/file_system.h"
#include "platform/io_error.h"

namespace qs {
namespace {

constexpr int kMostInSeries = 100000;

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

std::string TemporaryPrefix(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : host_path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? host_path : host_path.substr(slash + 1);
  return dir + "." + base + ".partial-";
}

std::string SeriesName(const std::string& path, int n) {
  if (n <= 1) return path;
  const size_t slash = path.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= base) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
}

void RemoveStaleTemporaries(FileSystem& fs, const std::string& host_path) {
  const std::string prefix = TemporaryPrefix(host_path);
  const size_t slash = prefix.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : prefix.substr(0, slash + 1);
  const std::string name_prefix = prefix.substr(dir.size());
  std::vector<std::string> names;
  try {
    names = fs.List(dir.empty() ? "." : dir);
  } catch (const IoError&) {
    return;
  }
  for (const std::string& name : names) {
    if (name.compare(0, name_prefix.size(), name_prefix) != 0) continue;
    const std::string path = dir + name;
    try {
      const int handle = fs.Open(path, /*create=*/false);
      bool stale = false;
      try {
        // A writer holds the lock of its temporary until it is in place.
        stale = fs.Lock(handle);
        if (stale) fs.Delete(path);
      } catch (const IoError&) {
      }
      fs.Close(handle);
    } catch (const IoError&) {
    }
  }
}

AtomicFile::AtomicFile(FileSystem& fs, std::string host_path)
    : fs_(fs), target_(std::move(host_path)) {
  RemoveStaleTemporaries(fs_, target_);
  handle_ = fs_.CreateTemporaryBeside(target_, &temp_);
  try {
    fs_.Lock(handle_);
  } catch (const IoError&) {
    Discard();
    throw;
  }
}

void AtomicFile::Write(std::string_view bytes) {
  WriteAt(written_, reinterpret_cast<const uint8_t*>(bytes.data()),
          static_cast<int64_t>(bytes.size()));
}

void AtomicFile::WriteAt(int64_t pos, const uint8_t* buf, int64_t count) {
  if (handle_ < 0) throw IoError(err::kBadFileNumber, "write after the file was put in place");
  fs_.WriteAt(handle_, pos, buf, count);
  written_ = std::max(written_, pos + count);
}

std::string AtomicFile::Commit(Placing placing) {
  if (temp_.empty()) throw IoError(err::kBadFileNumber, "the file was put in place already");
  std::string name;
  try {
    // On the device before it has its name, so the name never shows a
    // file that a power cut could leave empty. (A commit tried again after
    // a failed rename finds the file flushed and closed already.)
    if (handle_ >= 0) {
      fs_.Sync(handle_);
      fs_.Close(std::exchange(handle_, -1));
    }
    if (placing == Placing::kReplace) {
      fs_.Rename(temp_, target_, /*replace=*/true);
      name = target_;
    } else {
      for (int n = 1; n <= kMostInSeries && name.empty(); ++n)
        if (fs_.Rename(temp_, SeriesName(target_, n), /*replace=*/false))
          name = SeriesName(target_, n);
      if (name.empty()) throw IoError(err::kDeviceIo, "every name like " + target_ + " is taken");
    }
  } catch (const IoError&) {
    if (!keep_on_failed_commit_) Discard();
    throw;
  }
  temp_.clear();
  // The new name on the device too. A directory that cannot be flushed
  // (some file systems refuse) still holds the complete file under it.
  try {
    fs_.SyncDirectory(DirectoryOf(target_));
  } catch (const IoError&) {
  }
  return name;
}

void AtomicFile::Discard() {
  if (handle_ >= 0) fs_.Close(std::exchange(handle_, -1));
  if (temp_.empty()) return;
  try {
    fs_.Delete(temp_);
  } catch (const IoError&) {
  }
  temp_.clear();
}

std::string FileSystem::WriteFileAtomically(const std::string& host_path, std::string_view bytes,
                                            Placing placing) {
  AtomicFile file(*this, host_path);
  file.Write(bytes);
  return file.Commit(placing);
}

}  // namespace qs
