#include "platform/error_messages.h"

#include "platform/io_error.h"

namespace qs {

namespace {

constexpr const char* kUnrecoverableMessage = "Error trapping unable to recover";

struct CodeMessage {
  int code;
  const char* message;
  // A fault of the name itself (no such file, a name the drive refuses):
  // the shared trap lets it pass inside the filename entry, and the
  // manager's trap takes the user back to the file menu.
  bool filename_error;
};

// The codes the traps recover from; every other code is unrecoverable.
constexpr CodeMessage kErrorTable[] = {
    {err::kOutOfMemory, "Out of memory", false},
    {err::kOutOfStringSpace, "Out of memory", false},
    {err::kPrinterTimeout, "Printer not ready", false},
    {err::kOutOfPaper, "Printer not ready", false},
    {err::kDeviceFault, "Device unavailable or Device fault", false},
    {err::kDeviceUnavailable, "Device unavailable or Device fault", false},
    {err::kBadFileNumber, "Filename not usable", true},
    {err::kBadFileName, "Filename not usable", true},
    {err::kFileNotFound, "File not found", true},
    {err::kFileInUse, "File in use by another program", true},
    {err::kDeviceIo, "Device I/O error or Hardware fault", false},
    {err::kDiskFull, "Disk full or Disk fault", false},
    {err::kTooManyFiles, "Filename not usable or Disk directory full", true},
    {err::kWriteProtected, "Disk write protected", false},
    {err::kDriveNotReady, "Disk drive not ready", false},
    {err::kMediaError, "Disk media error", false},
    {err::kPathAccess, "Path not found or Filename not usable", true},
    {err::kPathNotFound, "Path not found or Filename not usable", true},
};

const CodeMessage* FindCode(int code) {
  for (const CodeMessage& entry : kErrorTable)
    if (entry.code == code) return &entry;
  return nullptr;
}

}  // namespace

const char* ErrorMessage(int code) {
  const CodeMessage* entry = FindCode(code);
  return entry ? entry->message : kUnrecoverableMessage;
}

bool IsRecoverable(int code) { return FindCode(code) != nullptr; }

bool IsFilenameError(int code) {
  const CodeMessage* entry = FindCode(code);
  return entry != nullptr && entry->filename_error;
}

}  // namespace qs
