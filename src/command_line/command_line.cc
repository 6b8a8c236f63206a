// The driver of the command-line import and export: argument handling,
// files, the report on standard error and the progress bar. The work
// itself is done by the readers, the mapping and LabelFileSession.
#include "command_line/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <streambuf>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "command_line/command_messages.h"
#include "command_line/contacts_options.h"
#include "command_line/duplicates_command.h"
#include "command_line/label_file_session.h"
#include "exchange/contact_source.h"
#include "exchange/contact_to_label.h"
#include "exchange/label_writers.h"
#include "platform/error_messages.h"
#include "platform/sequential_file.h"
#include "platform/exit_signals.h"
#include "platform/io_error.h"
#include "platform/standard_streams.h"

namespace qs {
namespace {

constexpr int kExitDone = 0;
constexpr int kExitSkipped = 1;
constexpr int kSkipMessagesShown = 20;
constexpr int kProgressEvery = 250;

// "1 label", "2 labels": a count with its noun in the number it takes.
std::string Counted(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

class Progress {
 public:
  Progress(uintmax_t total_bytes) : total_(total_bytes), on_(StandardErrorIsTerminal()) {}
  void Show(int64_t contacts, int64_t offset) {
    if (!on_ || contacts % kProgressEvery != 0) return;
    const int width = 30;
    const int filled = total_ > 0 ? static_cast<int>(width * std::min<double>(
                                                      1.0, double(offset) / double(total_)))
                                  : 0;
    std::fprintf(stderr, "\r%9lld contacts [%s%s]", static_cast<long long>(contacts),
                 std::string(filled, '#').c_str(), std::string(width - filled, ' ').c_str());
    shown_ = true;
  }
  void Clear() {
    if (shown_) std::fprintf(stderr, "\r%50s\r", "");
    shown_ = false;
  }

 private:
  uintmax_t total_;
  bool on_;
  bool shown_ = false;
};

// A file failure in words: the error table's text and the system's own.
std::string FailureText(const IoError& e) {
  return std::string(ErrorMessage(e.code)) + " (error " + std::to_string(e.code) + ": " +
         e.what() + ")";
}

// A contacts file's bytes read through the file system like every other
// host file's. A failed read ends them as their end would, and is kept for
// the report.
class FileInput : public std::streambuf {
 public:
  explicit FileInput(SequentialFile& file) : file_(file) {}
  int failure() const { return failure_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    size_t n = 0;
    try {
      if (failure_ == 0) n = file_.Read(reinterpret_cast<uint8_t*>(buf_), sizeof buf_);
    } catch (const IoError& e) {
      failure_ = e.code;
    }
    setg(buf_, buf_, buf_ + n);
    return n > 0 ? traits_type::to_int_type(*gptr()) : traits_type::eof();
  }

 private:
  SequentialFile& file_;
  int failure_ = 0;
  char buf_[64 * 1024];
};

// The bytes of a contacts file: its first bytes, read to judge the format,
// handed out again before the rest, so that a pipe (which cannot seek back)
// reads as a file does. Counts what it has handed out, for the progress bar.
class PrefixedInput : public std::streambuf {
 public:
  PrefixedInput(std::string head, std::streambuf* rest) : head_(std::move(head)), rest_(rest) {
    setg(head_.data(), head_.data(), head_.data() + head_.size());
  }
  int64_t offset() const { return before_ + (gptr() - eback()); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    before_ += egptr() - eback();
    const std::streamsize n = rest_->sgetn(buf_, sizeof buf_);
    setg(buf_, buf_, buf_ + std::max<std::streamsize>(n, 0));
    return n > 0 ? traits_type::to_int_type(*gptr()) : traits_type::eof();
  }

 private:
  std::string head_;
  std::streambuf* rest_;
  int64_t before_ = 0;  // bytes handed out before the current buffer
  char buf_[16 * 1024];
};

int Import(const ContactsCommand& cmd, FileSystem& fs) {
  const bool from_pipe = cmd.contacts_file == "-";
  const std::string shown = from_pipe ? std::string("standard input") : cmd.contacts_file;
  const FileInfo info = from_pipe ? FileInfo() : fs.Info(cmd.contacts_file);
  if (info.directory) {
    Say(cmd.contacts_file + " is a directory, not a contacts file");
    return kExitError;
  }
  SequentialFile file(fs);
  if (!from_pipe) {
    try {
      file.OpenForReading(cmd.contacts_file);
    } catch (const IoError& e) {
      Say("cannot open " + cmd.contacts_file + ": " + ErrorMessage(e.code));
      return kExitError;
    }
  }
  const uintmax_t size = static_cast<uintmax_t>(info.size);
  FileInput file_input(file);
  std::streambuf* const bytes = from_pipe ? std::cin.rdbuf() : &file_input;
  std::string head(4096, '\0');
  head.resize(static_cast<size_t>(
      std::max<std::streamsize>(0, bytes->sgetn(head.data(), static_cast<std::streamsize>(head.size())))));
  PrefixedInput prefixed(head, bytes);
  std::istream in(&prefixed);

  ContactSource source(in, head, cmd.maps);
  std::string problem;
  if (!source.Start(&problem)) {
    Say(shown + ": " + problem);
    return kExitError;
  }
  if (const std::vector<std::string> unused = source.UnusedColumns(); !unused.empty()) {
    std::string line = "ignored columns:";
    for (size_t i = 0; i < unused.size(); ++i) line += (i ? ", " : " ") + unused[i];
    Say(line);
  }

  // A file that yields nothing at all makes no label file.
  Contact contact;
  ReadResult next = source.Next(&contact, &problem);
  if (next == ReadResult::kEnd && file_input.failure() != 0) {
    Say("cannot read " + shown + ": " + ErrorMessage(file_input.failure()));
    return kExitError;
  }
  if (next == ReadResult::kEnd) {
    Say(shown + ": no contact found: " +
        (source.text_format() == ContactFormat::kVcard
             ? "no card from BEGIN:VCARD to END:VCARD in it"
             : "no row under the header"));
    return kExitSkipped;
  }

  Progress progress(size);
  LabelFileSession session(fs, [&](const std::string& line) {
    progress.Clear();
    Say(line);
  });
  bool created = false;
  int64_t skipped = 0, read = 0;
  LabelConversionCounts counts;
  bool interrupted = false;
  std::string fault;
  try {
    if (!session.Open(cmd.label_file, true, &created, &problem)) {
      Say(problem);
      return kExitError;
    }
    InstallExitSignalHandlers();
    const std::string today = fs.Today();
    LabelRecord label;
    for (bool first = true;; first = false) {
      if (ExitSignalPending()) {
        interrupted = true;
        break;
      }
      if (!first) next = source.Next(&contact, &problem);
      const ReadResult r = next;
      if (r == ReadResult::kEnd) break;
      ++read;
      std::string why;
      if (r == ReadResult::kContact && ContactToLabel(contact, today, &label, &counts, &why)) {
        session.Save(label);
      } else {
        if (r == ReadResult::kContact) problem = "contact " + std::to_string(read) + " skipped: " + why;
        if (++skipped <= kSkipMessagesShown) {
          progress.Clear();
          Say(shown + ": " + problem);
        }
      }
      progress.Show(read, prefixed.offset());
    }
  } catch (const CommandFileError& e) {
    fault = e.Message();
  } catch (const IoError& e) {
    fault = FailureText(e);
  }
  if (fault.empty() && file_input.failure() != 0)
    fault = std::string(ErrorMessage(file_input.failure())) + " (error " +
            std::to_string(file_input.failure()) + ")";
  progress.Clear();
  // The labels saved so far reach the indexes on every way out.
  try {
    session.Merge();
    session.Close();
  } catch (const CommandFileError& e) {
    if (fault.empty()) fault = e.Message();
  } catch (const IoError& e) {
    if (fault.empty()) fault = FailureText(e);
  }
  // Counted by the file: a label stored before a merge failed is added,
  // one held to be written behind and lost with a failure is not.
  const int64_t added = session.added();
  // A label file this command made and could not put a label in is not
  // left behind, nor are its index files.
  if (!fault.empty() && created && added == 0) session.EraseCreated();
  const std::string name = session.state().LabelFileName;
  if (skipped > kSkipMessagesShown)
    Say("(" + std::to_string(skipped - kSkipMessagesShown) + " more skipped contacts not listed)");
  std::string report = name + (created ? " (new)" : "") + ": " +
                       Counted(added, "label", "labels") + " added, " + std::to_string(skipped) +
                       " skipped";
  if (counts.cut_fields) report += "; " + Counted(counts.cut_fields, "field", "fields") + " cut to fit";
  if (counts.transliterated)
    report += "; " + Counted(counts.transliterated, "character", "characters") + " transliterated";
  if (counts.replaced)
    report += "; " + Counted(counts.replaced, "character", "characters") + " replaced by ?";
  if (counts.bad_dates)
    report += "; " + Counted(counts.bad_dates, "action date", "action dates") +
              " not YY-MM-DD (left empty)";
  Say(report);
  for (const auto& [written, stored] : counts.kept_states)
    Say("state '" + written + "' kept as " + stored);
  if (!fault.empty()) {
    Say("stopped by a file error: " + fault + "; the labels added before it are kept");
    return kExitError;
  }
  if (interrupted) {
    Say("interrupted; the labels added so far are kept and indexed");
    return kExitInterrupted;
  }
  return skipped > 0 ? kExitSkipped : kExitDone;
}

int Export(const ContactsCommand& cmd, FileSystem& fs) {
  LabelFileSession session(fs, [](const std::string& line) { Say(line); });
  std::string problem;
  bool created = false;
  const bool to_file = !cmd.contacts_file.empty();
  if (to_file) {
    if (fs.Info(cmd.contacts_file).directory) {
      Say(cmd.contacts_file + " is a directory");
      return kExitError;
    }
  }
  int64_t written = 0;
  std::string out;
  try {
    if (!session.Open(cmd.label_file, false, &created, &problem,
                      LabelFileSession::Use::kRead)) {
      Say(problem);
      return kExitError;
    }
    const std::vector<int32_t> records = session.GroupInSortOrder(cmd.group);
    if (cmd.format == ContactsCommand::Format::kCsv) out += CsvHeaderRow();
    for (int32_t n : records) {
      const LabelRecord label = session.Read(n);
      out += cmd.format == ContactsCommand::Format::kCsv ? LabelToCsvRow(label)
                                                         : LabelToVcard(label);
      ++written;
    }
    session.Close();
  } catch (const CommandFileError& e) {
    Say(e.Message());
    return kExitError;
  } catch (const IoError& e) {
    Say(FailureText(e));
    return kExitError;
  }
  if (to_file) {
    // Written whole beside the file and put in its place: a failure leaves
    // the file as it was.
    try {
      fs.WriteFileAtomically(cmd.contacts_file, out);
    } catch (const IoError& e) {
      Say("cannot write " + cmd.contacts_file + ": " + FailureText(e));
      return kExitError;
    }
  } else {
    errno = 0;
    std::cout << out;
    std::cout.flush();
    if (!std::cout) {
      Say(std::string("writing standard output failed: ") +
          (errno != 0 ? std::strerror(errno) : "the output was refused"));
      return kExitError;
    }
  }
  Say(Counted(written, "label", "labels") + " written from " + session.state().LabelFileName);
  return kExitDone;
}

}  // namespace

int RunContactsCommand(int argc, char** argv, FileSystem& fs) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ContactsCommand cmd;
  std::string problem;
  if (!ParseContactsCommand(args, &cmd, &problem)) {
    Say(problem);
    std::fputs("usage: lkmn --import FILE D:NAME [--map FIELD=HEADER]...\n"
               "       lkmn --export csv|vcard D:NAME [FILE] [--group ITEM=VALUE]...\n"
               "       lkmn --duplicates D:NAME [--mark KEYWORD] [--report FILE]\n",
               stderr);
    return kExitError;
  }
  switch (cmd.kind) {
    case ContactsCommand::Kind::kImport:
      return Import(cmd, fs);
    case ContactsCommand::Kind::kExport:
      return Export(cmd, fs);
    case ContactsCommand::Kind::kDuplicates:
      return RunDuplicatesCommand(cmd, fs);
  }
  return kExitError;
}

}  // namespace qs
