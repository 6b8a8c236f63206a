// Whole-file copies on the host file system.
#pragma once
#include <string>

#include "platform/file_system.h"

namespace qs {

// Copies the file `from` to `to`, replacing whatever `to` was, with
// FileSystem::WriteFileAtomically: `to` is either untouched or the whole
// copy, never a part of it. The new file has mode 0644 less the umask.
// Throws IoError with the system's error code; its what() names the file
// and the operating system's reason in words.
void CopyHostFile(const std::string& from, const std::string& to,
                  FileSystem& fs = RealFileSystem());

// True when `host_path` leads to something on the host file system (a
// symbolic link that leads nowhere does not count).
bool HostFileExists(const std::string& host_path);

}  // namespace qs
