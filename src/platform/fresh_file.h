// A file that appears under its name only when it is complete, and never in
// place of a file already there. It is written under a hidden temporary name
// in the directory of its final name, then linked to the first free name of
// the series "name.ext", "name-2.ext", "name-3.ext" ... (a hard link, or a
// rename that refuses to replace, so two writers cannot take the same name).
// Failures throw IoError 24/25, as a printer does.
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

namespace qs {

// The n-th name of the series for `path` (n = 1 is `path` itself; the
// number goes before the last extension: "out.PDF", 3 -> "out-3.PDF").
std::string SeriesName(const std::string& path, int n);

class FreshFile {
 public:
  explicit FreshFile(std::string path) : path_(std::move(path)) {}
  ~FreshFile() { Discard(); }
  FreshFile(const FreshFile&) = delete;
  FreshFile& operator=(const FreshFile&) = delete;

  // Makes the temporary file now, so a directory that is missing or
  // cannot be written is found before anything is done. Idempotent.
  void Reserve();
  // Writes `bytes` as the whole content (making the temporary file when
  // needed), then gives it the first free name of the series; returns that
  // name. On failure the temporary file is gone and the call can be made
  // again.
  std::string Publish(std::string_view bytes);
  // Writes `bytes` after what the file holds (making the temporary file
  // when needed). On failure nothing counts as written, so the same bytes
  // can be given again.
  void Append(std::string_view bytes);
  // Gives the file as Append wrote it the first free name of the series;
  // returns that name. On failure the file is kept, and the call can be
  // made again.
  std::string Publish();
  // Removes the temporary file, if any.
  void Discard();

 private:
  std::string path_;
  std::string temp_;
  int fd_ = -1;
  off_t written_ = 0;  // the bytes Append wrote
};

}  // namespace qs
