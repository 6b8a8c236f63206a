#include "platform/drives.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/io_error.h"

namespace qs {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A name is one plain directory entry: no separator, no "." or ".." step
// (nor any "..", which no label file name needs), no control character.
bool UsableName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 32 || c == 127) return false;
  return true;
}

}  // namespace

std::string DriveDirectory(char letter) {
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string var = std::string("QUILLSTONE_DRIVE_") + up;
  const char* dir = std::getenv(var.c_str());
  if (dir == nullptr || *dir == '\0') return ".";
  return dir;
}

bool DriveExists(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return false;
  return IsDirectory(DriveDirectory(letter));
}

std::string ResolveFileName(std::string_view dos_name) {
  if (dos_name.size() < 3 || dos_name[1] != ':' ||
      !std::isalpha(static_cast<unsigned char>(dos_name[0])))
    throw IoError(err::kBadFileName, "no drive letter");
  std::string_view name = dos_name.substr(2);
  if (!UsableName(name)) throw IoError(err::kBadFileName, "filename not usable");
  if (!DriveExists(dos_name[0])) throw IoError(err::kPathNotFound, "drive missing");
  const std::string dir = DriveDirectory(dos_name[0]);

  // Find an existing entry whose name differs only in case, preferring an
  // exact match, so the same file is used rather than a second one made.
  std::string chosen(name);
  bool found_exact = false, found_other = false;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string_view entry = e->d_name;
      if (entry == name) {
        found_exact = true;
        break;
      }
      if (!found_other && SameIgnoringCase(entry, name)) {
        chosen = entry;
        found_other = true;
      }
    }
    ::closedir(d);
  }
  if (found_exact) chosen = name;
  std::string path = dir + "/" + chosen;
  // A link could lead outside the drive's directory: not usable.
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    throw IoError(err::kBadFileName, "filename is a link");
  return path;
}

std::vector<std::string> ListDrive(char letter) {
  if (!DriveExists(letter)) throw IoError(err::kFileNotFound, "drive missing");
  const std::string dir = DriveDirectory(letter);
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) throw IoError(err::kFileNotFound, "cannot list drive");
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    struct stat st;
    if (::lstat((dir + "/" + n).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(n);
  }
  ::closedir(d);
  if (names.empty()) throw IoError(err::kFileNotFound, "no files");
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qs
