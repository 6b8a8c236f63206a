#include "platform/printer_destinations.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/io_error.h"
#include "platform/write_all.h"

extern char** environ;

namespace qs {
namespace {

// Writes all of `data`, counting what went out in `*sent`; 0 or the errno
// of the failure.
int WriteAll(int fd, std::string_view data, size_t* sent) {
  return qs::WriteAll(fd, data.data(), data.size(), -1, sent);
}

[[noreturn]] void PrinterFailed(int errnum, const std::string& what) {
  throw IoError(PrinterErrorCodeFromErrno(errnum), "printer: " + what);
}

}  // namespace

std::string_view ResumableWrite::Remaining(std::string_view bytes) const {
  if (!bytes_.empty() && bytes == bytes_) return bytes.substr(sent_);
  return bytes;
}

void ResumableWrite::Failed(std::string_view bytes, size_t sent) {
  bytes_.assign(bytes);
  sent_ = sent;
}

// ---- FilePrinter ----

FilePrinter::~FilePrinter() { EndJob(); }

void FilePrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  const std::string_view rest = resume_.Remaining(bytes);
  const size_t before = bytes.size() - rest.size();
  if (fd_ < 0) {
    // Opened without waiting, so a pipe or device nobody serves is an
    // error now rather than a hang; writes then wait as usual.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK,
                 0644);
    if (fd_ < 0) {
      const int e = errno;
      resume_.Failed(bytes, before);
      PrinterFailed(e, "cannot open " + path_);
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  }
  size_t sent = 0;
  if (int e = WriteAll(fd_, rest, &sent); e != 0) {
    resume_.Failed(bytes, before + sent);
    // Let go of the destination so the retry opens it afresh (a device
    // switched off and on again).
    ::close(fd_);
    fd_ = -1;
    PrinterFailed(e, "cannot write " + path_);
  }
  resume_.Clear();
}

void FilePrinter::EndJob() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// ---- SpoolPrinter ----

std::vector<std::string> SplitSpoolCommand(std::string_view command) {
  std::vector<std::string> words;
  size_t i = 0;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (i < command.size()) {
    while (i < command.size() && space(command[i])) ++i;
    size_t start = i;
    while (i < command.size() && !space(command[i])) ++i;
    if (i > start) words.emplace_back(command.substr(start, i - start));
  }
  return words;
}

SpoolPrinter::~SpoolPrinter() {
  // A job still open (the program ends during a run) goes to its spooler
  // with what it has.
  Stop();
  if (kept_fd_ >= 0) ::close(kept_fd_);
}

void SpoolPrinter::Start() {
  if (argv_.empty()) throw IoError(err::kDeviceFault, "printer: empty spool command");
  // A spooler that dies must give EPIPE here, not end the program.
  ::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) PrinterFailed(errno, "cannot make a pipe");

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  posix_spawn_file_actions_addclosefrom_np(&fa, 3);

  // The spooler starts with default signals, nothing blocked, and in its
  // own process group so the terminal's interrupt key does not reach it.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                      POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  for (auto& w : argv_) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &fa, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    PrinterFailed(rc, "cannot start " + argv_[0]);
  }
  child_ = pid;
  pipe_ = fds[1];
}

int SpoolPrinter::Stop() {
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
  int status = 0;
  if (child_ > 0) {
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  child_ = -1;
  return status;
}

void SpoolPrinter::Keep(std::string_view bytes) {
  if (kept_fd_ < 0) {
    const char* dir = std::getenv("TMPDIR");
    if (dir == nullptr || *dir == '\0') dir = "/tmp";
    kept_fd_ = ::open(dir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (kept_fd_ < 0) {
      // A file system without unnamed files: a named one, removed at once.
      std::string path = std::string(dir) + "/quillstone-job-XXXXXX";
      kept_fd_ = ::mkostemp(path.data(), O_CLOEXEC);
      if (kept_fd_ >= 0) ::unlink(path.c_str());
    }
    if (kept_fd_ < 0) PrinterFailed(errno, "cannot keep the job");
  }
  // Written where the accepted part ends: a retry of the same bytes
  // writes them at the same place again.
  if (const int e = WriteAll(kept_fd_, bytes.data(), bytes.size(), kept_bytes_); e != 0)
    PrinterFailed(e, "cannot keep the job");
}

void SpoolPrinter::StartWithKeptJob() {
  if (pipe_ >= 0) return;
  Start();
  char buf[1 << 16];
  for (int64_t at = 0; at < kept_bytes_;) {
    const ssize_t n = ::pread(kept_fd_, buf,
                              static_cast<size_t>(std::min<int64_t>(sizeof buf, kept_bytes_ - at)),
                              static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    int e = n < 0 ? errno : (n == 0 ? EIO : 0);
    size_t sent = 0;
    if (e == 0) e = WriteAll(pipe_, std::string_view(buf, static_cast<size_t>(n)), &sent);
    if (e != 0) {
      // This spooler has part of the job at most: the retry starts afresh.
      Stop();
      PrinterFailed(e, "cannot send the job to " + argv_[0]);
    }
    at += n;
  }
}

void SpoolPrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  StartWithKeptJob();
  Keep(bytes);
  const std::string_view rest = resume_.Remaining(bytes);
  const size_t before = bytes.size() - rest.size();
  size_t sent = 0;
  if (int e = WriteAll(pipe_, rest, &sent); e != 0) {
    if (e == EPIPE) {
      // The spooler is gone and took the job with it; the retry starts a
      // new one and sends it the kept job, then the whole of these bytes.
      resume_.Clear();
      Stop();
    } else {
      resume_.Failed(bytes, before + sent);
    }
    PrinterFailed(e, "cannot write to " + argv_[0]);
  }
  resume_.Clear();
  kept_bytes_ += static_cast<int64_t>(bytes.size());
}

void SpoolPrinter::Hold(std::string_view bytes) {
  if (bytes.empty()) return;
  Keep(bytes);
  kept_bytes_ += static_cast<int64_t>(bytes.size());
}

void SpoolPrinter::EndJob() {
  if (pipe_ < 0 && kept_bytes_ == 0) return;  // no job
  // A job whose spooler failed is sent whole to a new one.
  StartWithKeptJob();
  const int status = Stop();
  // A spooler that took the job but says it failed (a queue that does not
  // exist, say) is a device fault. The job stays kept: Return in the error
  // box ends the job again, which sends it again.
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    throw IoError(err::kDeviceFault, "spool command " + argv_[0] + " failed");
  kept_bytes_ = 0;
  if (kept_fd_ >= 0 && ::ftruncate(kept_fd_, 0) != 0) {
    // Nothing is lost: the next job writes over the old bytes from 0.
  }
}

}  // namespace qs
