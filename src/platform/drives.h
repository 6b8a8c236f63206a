// Drive letters name directories: QUILLSTONE_DRIVE_<letter> (for example
// QUILLSTONE_DRIVE_B=/home/me/labels); a letter without such a variable is
// the current directory. File names given as "B:NAME.EXT" are resolved
// beneath their drive's directory and can never reach outside it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace qs {

// The directory of drive `letter` (A-Z, either case).
std::string DriveDirectory(char letter);
// True when the drive's directory exists.
bool DriveExists(char letter, FileSystem& fs = RealFileSystem());

// Resolves "D:NAME" to a host path beneath the drive's directory. Throws
// IoError 64 ("Filename not usable") for a name holding a path separator, a
// ".." step, a control character or NUL, or an empty name, and 76 for a
// drive whose directory does not exist. An existing file whose name differs
// only in case is found and its host name used, so no duplicate is made.
// The name as given is tried first; the directory is listed only when no
// file of that name exists.
std::string ResolveFileName(std::string_view dos_name, FileSystem& fs = RealFileSystem());

// The names of the files of a drive (regular files only), sorted. Throws
// IoError 53 when the drive is missing or holds no files.
std::vector<std::string> ListDrive(char letter, FileSystem& fs = RealFileSystem());

}  // namespace qs
