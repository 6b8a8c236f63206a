// Every file, disk and printer failure is an IoError carrying one of the
// system's error codes (53 file not found, 61 disk full, 70 write protected,
// 24 printer not ready ...). The mapping from the operating system's errors
// is made once, here.
#pragma once
#include <stdexcept>
#include <string>

namespace qs {

namespace err {
constexpr int kOutOfMemory = 7;
constexpr int kOutOfStringSpace = 14;  // recoverable, though no file call raises it
constexpr int kPrinterTimeout = 24;
constexpr int kDeviceFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
// The file is held by another program (its one-program lock).
constexpr int kFileInUse = 55;
constexpr int kDeviceIo = 57;
constexpr int kDiskFull = 61;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kDeviceUnavailable = 68;
constexpr int kWriteProtected = 70;
constexpr int kDriveNotReady = 71;
constexpr int kMediaError = 72;
constexpr int kPathAccess = 75;
constexpr int kPathNotFound = 76;
// Not in the table of recoverable codes: the trap cannot recover.
constexpr int kUnrecoverable = 255;
}  // namespace err

struct IoError : std::runtime_error {
  int code;
  explicit IoError(int c, const std::string& what = "i/o error")
      : std::runtime_error(what), code(c) {}
};

// The error code for an errno value of a file operation.
int ErrorCodeFromErrno(int errnum);
// The error code for an errno value of a printer operation (24 or 25).
int PrinterErrorCodeFromErrno(int errnum);

}  // namespace qs
