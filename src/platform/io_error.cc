/*
 * Maps errno values to the program's error codes in two separate switches, so one errno can give
 * two codes: ENOSPC is 61 for a file and 24 for a printer.
 */
#include "platform/io_error.h"

#include <cerrno>

namespace qs {

int ErrorCodeFromErrno(int e) {
  switch (e) {
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
    case ELOOP: return err::kBadFileName;
    case EBADF: return err::kBadFileNumber;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::kDiskFull;
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS: return err::kWriteProtected;
    case ENXIO:
    case ENODEV: return err::kDeviceUnavailable;
    case EBUSY:
    case EAGAIN: return err::kDriveNotReady;
    case EIO: return err::kDeviceIo;
    case ENOMEM: return err::kOutOfMemory;
    // An errno not listed above counts as a device error (57), so the caller gets a code for
    // whatever value it passes.
    default: return err::kDeviceIo;
  }
}

int PrinterErrorCodeFromErrno(int e) {
  switch (e) {
    case EAGAIN:
    case EBUSY:
    case ETIMEDOUT:
    case ENOSPC:
    case EPIPE:
    case ENOENT:
    case EACCES: return err::kPrinterTimeout;
    default: return err::kDeviceFault;
  }
}

}  // namespace qs
