#include "platform/drives.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/ascii_case.h"
#include "platform/io_error.h"

namespace qs {
namespace {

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

bool DriveExists(char letter, FileSystem& fs) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return false;
  return fs.Info(DriveDirectory(letter)).directory;
}

std::string ResolveFileName(std::string_view dos_name, FileSystem& fs) {
  if (dos_name.size() < 3 || dos_name[1] != ':' ||
      !std::isalpha(static_cast<unsigned char>(dos_name[0])))
    throw IoError(err::kBadFileName, "no drive letter");
  std::string_view name = dos_name.substr(2);
  if (!UsableName(name)) throw IoError(err::kBadFileName, "filename not usable");
  if (!DriveExists(dos_name[0], fs)) throw IoError(err::kPathNotFound, "drive missing");
  const std::string dir = DriveDirectory(dos_name[0]);

  // The name as given is the usual case and needs no listing. Otherwise an
  // existing entry whose name differs only in case is used, so the same
  // file is used rather than a second one made.
  std::string path = dir + "/" + std::string(name);
  FileInfo info = fs.Info(path);
  if (!info.exists) {
    std::vector<std::string> entries;
    try {
      entries = fs.List(dir);
    } catch (const IoError&) {
      // An unreadable directory: the name stands as given.
    }
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries)
      if (SameIgnoringCase(entry, name)) {
        path = dir + "/" + entry;
        info = fs.Info(path);
        break;
      }
  }
  // A link could lead outside the drive's directory: not usable.
  if (info.link) throw IoError(err::kBadFileName, "filename is a link");
  return path;
}

std::vector<std::string> ListDrive(char letter, FileSystem& fs) {
  if (!DriveExists(letter, fs)) throw IoError(err::kFileNotFound, "drive missing");
  const std::string dir = DriveDirectory(letter);
  std::vector<std::string> names;
  try {
    names = fs.List(dir);
  } catch (const IoError&) {
    throw IoError(err::kFileNotFound, "cannot list drive");
  }
  std::erase_if(names, [&](const std::string& n) { return !fs.Info(dir + "/" + n).regular; });
  if (names.empty()) throw IoError(err::kFileNotFound, "no files");
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qs
