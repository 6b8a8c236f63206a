// The real printer destinations behind MakePrinterFromEnvironment: a file or
// device appended to, and a spool command fed through a pipe. Both open at
// the first Write of a job and let go at EndJob, so a printer that was not
// ready is tried afresh.
//
// A Write that fails part-way throws and remembers how far it got; the
// retry of the same bytes (the error trap's Return) sends only the rest, so
// nothing is printed twice.
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace qs {

// Remembers the bytes of a failed write and how many of them went out.
class ResumableWrite {
 public:
  // The part of `bytes` still to send: all of it, unless these are the
  // bytes of the write that failed last.
  std::string_view Remaining(std::string_view bytes) const;
  // Notes that `sent` bytes of `bytes` went out before a failure.
  void Failed(std::string_view bytes, size_t sent);
  void Clear() { bytes_.clear(), sent_ = 0; }

 private:
  std::string bytes_;
  size_t sent_ = 0;
};

// Appends to a file or device (created 0644 when missing).
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  void Write(std::string_view bytes) override;
  void EndJob() override;

 private:
  std::string path_;
  int fd_ = -1;
  ResumableWrite resume_;
};

// Runs `argv` (argv[0] looked up in PATH, no shell) for each job with its
// standard input a pipe that receives the job's bytes; its own output and
// errors go to /dev/null.
//
// A job is kept (in an unnamed temporary file, so a long run costs no
// memory) until a spooler has taken all of it and exited with success. A
// spooler that dies during the job, or takes it and exits with a failure,
// is a device fault; the retry (the same Write again, or EndJob again)
// starts a new spooler and sends it the whole job, so the job is printed
// once, never in part and never twice.
class SpoolPrinter : public Printer {
 public:
  explicit SpoolPrinter(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  ~SpoolPrinter() override;
  void Write(std::string_view bytes) override;
  void EndJob() override;
  // Keeps `bytes` for the job without starting a spooler: a job that is of
  // no use in part (a PDF document) goes to the spooler whole at EndJob.
  // A Hold that failed kept none of them, and the same bytes may be given
  // again.
  void Hold(std::string_view bytes);

 private:
  void Start();
  // Starts a spooler when none runs and sends it the job kept so far.
  void StartWithKeptJob();
  // Appends bytes to the kept job (not yet counted as accepted).
  void Keep(std::string_view bytes);
  // Closes the pipe and waits for the spooler; its wait status (0 when
  // there was none).
  int Stop();
  std::vector<std::string> argv_;
  pid_t child_ = -1;
  int pipe_ = -1;
  ResumableWrite resume_;
  int kept_fd_ = -1;        // the job's bytes, from the start of the job
  int64_t kept_bytes_ = 0;  // bytes of the job kept (while a spooler runs, those it took)
};

// The words of a spool command (after the '|'), split at white space.
std::vector<std::string> SplitSpoolCommand(std::string_view command);

}  // namespace qs
