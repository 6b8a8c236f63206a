#include "platform/program_switch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/handed_file.h"
#include "platform/io_error.h"
#include "platform/write_all.h"
#include "platform/program_location.h"

namespace qs {
namespace {

// The exit signals are held back from just before the exec until the
// partner has its handlers in place (InstallExitSignalHandlers unblocks
// them): the blocked mask survives exec, so a Ctrl-C during the switch is
// delivered to the partner, which ends cleanly, instead of killing a
// process whose terminal is still in program mode.
sigset_t ExitSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, s);
  return set;
}

// Closes a descriptor when the switch fails on the way.
struct FdGuard {
  int fd = -1;
  ~FdGuard() {
    if (fd >= 0) ::close(fd);
  }
};

// A program that is missing is "file not found"; one that may not be run or
// is no program at all is a file access fault, not a write-protected disk.
[[noreturn]] void FailWithErrno(int e) {
  int code = ErrorCodeFromErrno(e);
  if (e == EACCES || e == EPERM || e == ENOEXEC) code = err::kPathAccess;
  throw IoError(code, "cannot start program");
}

// The private memory file holding `state`, sealed against any change,
// mode 0600, not yet inheritable.
int MakeStateFile(std::string_view state) {
  const int fd = ::memfd_create("quillstone-handover", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) FailWithErrno(errno);
  FdGuard guard{fd};
  if (::fchmod(fd, 0600) != 0 || WriteAll(fd, state.data(), state.size()) != 0) FailWithErrno(errno);
  if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
    FailWithErrno(errno);
  guard.fd = -1;
  return fd;
}

}  // namespace

std::string OwnProgramDirectory() {
  std::string dir = ProgramDirectory();
  if (dir.empty()) throw IoError(err::kFileNotFound, "own program not found");
  return dir;
}

void ExecProgramSwitch::StartInPlace(const std::string& program, std::string_view state) {
  if (program.empty() || program.find('/') != std::string::npos)
    throw IoError(err::kBadFileName, "bad program name");
  const std::string dir = OwnProgramDirectory();
  const std::string path = (dir == "/" ? "" : dir) + "/" + program;
  // Checked before anything is changed, so the common faults (missing, not
  // executable) leave the process exactly as it was.
  if (::access(path.c_str(), X_OK) != 0) FailWithErrno(errno);

  FdGuard state_fd{MakeStateFile(state)};
  const std::string fd_text = std::to_string(state_fd.fd);
  const int flags = ::fcntl(state_fd.fd, F_GETFD);
  if (flags < 0 || ::fcntl(state_fd.fd, F_SETFD, flags & ~FD_CLOEXEC) != 0) FailWithErrno(errno);
  if (::setenv(kHandOverFdVariable, fd_text.c_str(), 1) != 0) FailWithErrno(errno);

  const sigset_t exit_signals = ExitSignals();
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &exit_signals, &before);
  std::fflush(nullptr);  // nothing written for the terminal may be lost
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  const int e = errno;
  // Still this program: everything back as it was.
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::unsetenv(kHandOverFdVariable);
  FailWithErrno(e);
}

std::string HandOverFileFault(bool is_regular, uint32_t owner, uint32_t mode, int64_t size,
                              uint32_t own_uid) {
  if (!is_regular) return "the hand-over state is not a file";
  if (owner != own_uid) return "the hand-over state belongs to another user";
  if ((mode & 077) != 0) return "the hand-over state is open to other users";
  if (size <= 0) return "the hand-over state is empty";
  if (size > kMaxHandOverBytes) return "the hand-over state is too large";
  return "";
}

std::optional<std::string> TakeHandedOverState() {
  // Gone before anything else: no program started from here (a spool
  // command, the partner after a refusal) sees a stale descriptor number.
  const std::optional<int> fd = TakeDescriptorVariable(kHandOverFdVariable);
  if (!fd) return std::nullopt;
  if (*fd < 0) throw HandOverRefused("the hand-over state is not named properly");
  FdGuard guard{*fd};
  struct stat st {};
  if (::fstat(guard.fd, &st) != 0) throw HandOverRefused("the hand-over state is missing");
  const std::string fault = HandOverFileFault(S_ISREG(st.st_mode), st.st_uid, st.st_mode,
                                              st.st_size, ::geteuid());
  if (!fault.empty()) throw HandOverRefused(fault);
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(guard.fd, bytes.data() + done, bytes.size() - done,
                              static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw HandOverRefused("the hand-over state cannot be read");
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);  // a short file is the layout's to refuse
  return bytes;
}

}  // namespace qs
