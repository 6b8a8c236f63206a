// The driver of the command-line import and export: argument handling,
// files, the report on standard error and the progress bar. The work
// itself is done by the readers, the mapping and LabelFileSession.
#include "command_line/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
#include "exchange/exchange_input.h"
#include "exchange/label_writers.h"
#include "platform/error_messages.h"
#include "platform/exit_signals.h"
#include "platform/io_error.h"
#include "platform/sequential_file.h"
#include "platform/standard_streams.h"

namespace qs {
namespace {

// Turns the arguments of one lkmn command into an import, an export or a search for duplicates,
// and its outcome into the exit status. An import pulls contacts one at a time from a file or
// standard input, makes each into a label and saves it through a session, then merges and closes
// that session even after a failure. An export goes the other way, gathering all its text in
// memory before it writes any. File failures arrive as exceptions and are turned into messages
// here, so the session calls stay inside try blocks.
constexpr int kExitDone = 0;
// Also the status of an import that found no contact at all, not just of one that passed some
// over.
constexpr int kExitSkipped = 1;
constexpr int kSkipMessagesShown = 20;
constexpr int kProgressEvery = 250;

// "1 label", "2 labels": a count with its noun in the number it takes.
std::string Counted(int64_t n, const char* one, const char* many) {
  // Only exactly 1 takes the singular, so zero reads "0 labels".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Redraws one line of standard error by returning the carriage, and stays silent when that is not
// a terminal. Clear has to come before any other message, or the message would start on the bar's
// line.
class Progress {
 public:
  Progress(uintmax_t total_bytes) : total_(total_bytes), on_(StandardErrorIsTerminal()) {}
  void Show(int64_t contacts, int64_t offset) {
    // Drawn at contacts 250, 500 and so on; after a message has cleared the bar it stays away
    // until the next multiple.
    if (!on_ || contacts % kProgressEvery != 0) return;
    const int width = 30;
    // Offset 5000 of 20000 bytes gives 0.25 * 30 = 7.5, cut to 7 marks and 23 blanks. The cap at
    // 1.0 keeps the count of blanks from going negative, and a total of 0 skips the division and
    // leaves the bar empty.
    const int filled = total_ > 0 ? static_cast<int>(width * std::min<double>(
                                                      1.0, double(offset) / double(total_)))
                                  : 0;
    std::fprintf(stderr, "\r%9lld contacts [%s%s]", static_cast<long long>(contacts),
                 std::string(filled, '#').c_str(), std::string(width - filled, ' ').c_str());
    shown_ = true;
  }
  void Clear() {
    // Prints nothing unless a bar was drawn since the last call, so callers may clear before every
    // message.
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

int Import(const ContactsCommand& cmd, FileSystem& fs) {
  const bool from_pipe = cmd.contacts_file == "-";
  const std::string shown = from_pipe ? std::string("standard input") : cmd.contacts_file;
  const FileInfo info = from_pipe ? FileInfo() : fs.Info(cmd.contacts_file);
  if (info.directory) {
    Say(cmd.contacts_file + " is a directory, not a contacts file");
    return kExitError;
  }
  // Stays unopened when the input is standard input; both byte sources below are built, but just
  // the chosen one is handed to the reader.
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
  // A contacts file is read through the file system like every other host
  // file; standard input is the one stream that is no file to open.
  FileByteSource file_bytes(file);
  StreamByteSource pipe_bytes(std::cin.rdbuf());
  ByteSource& bytes = from_pipe ? static_cast<ByteSource&>(pipe_bytes) : file_bytes;
  ContactSource source(bytes, cmd.maps);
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
  // The first contact is read before the session opens, so the early returns below leave the disk
  // untouched.
  ReadResult next = source.Next(&contact, &problem);
  // The reader reports a failed read as kEnd too, so the error has to be tested first; otherwise a
  // bad disk would be announced as a file without contacts.
  if (next == ReadResult::kEnd && source.read_error() != 0) {
    Say("cannot read " + shown + ": " + ErrorMessage(source.read_error()));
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
  // Session messages pass through here so that they clear the bar first. The lambda holds a
  // reference to progress, which is therefore declared before the session.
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
    // The first pass uses the contact already read above; calling Next again at once would lose
    // it.
    for (bool first = true;; first = false) {
      // A signal is noticed only here, between contacts, so a save is not cut short and the run
      // still reaches the merge.
      if (ExitSignalPending()) {
        interrupted = true;
        break;
      }
      if (!first) next = source.Next(&contact, &problem);
      const ReadResult r = next;
      if (r == ReadResult::kEnd) break;
      // Skipped contacts count as well, so the number in a message is the contact's place in the
      // input.
      ++read;
      std::string why;
      if (r == ReadResult::kRecord && ContactToLabel(contact, today, &label, &counts, &why)) {
        session.Save(label);
      } else {
        // When the reader itself refused the contact, problem already holds its reason and is
        // kept.
        if (r == ReadResult::kRecord) problem = "contact " + std::to_string(read) + " skipped: " + why;
        // Counts before comparing: with 23 skipped, 20 are listed and the closing line says 3
        // more.
        if (++skipped <= kSkipMessagesShown) {
          progress.Clear();
          Say(shown + ": " + problem);
        }
      }
      progress.Show(read, source.offset());
    }
  } catch (const CommandFileError& e) {
    fault = e.Message();
  } catch (const IoError& e) {
    fault = FailureText(e);
  }
  // A read error in mid-file ends the loop like a normal end, without an exception, so it is asked
  // for here.
  if (fault.empty() && source.read_error() != 0)
    fault = std::string(ErrorMessage(source.read_error())) + " (error " +
            std::to_string(source.read_error()) + ")";
  progress.Clear();
  // The labels saved so far reach the indexes on every way out.
  try {
    // A failure here is recorded only if none came before, so the report names the first cause.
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
  // A file error outranks an interruption, and both outrank skipped contacts, in choosing the
  // status.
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
  // An empty name means standard output here, whereas an import marks standard input with "-".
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
    // Written before any label, so a group that matches nothing still gives a CSV with its header
    // and counts as done.
    if (cmd.format == ContactsCommand::Format::kCsv) out += CsvHeaderRow();
    for (int32_t n : records) {
      const LabelRecord label = session.Read(n);
      out += cmd.format == ContactsCommand::Format::kCsv ? LabelToCsvRow(label)
                                                         : LabelToVcard(label);
      ++written;
    }
    // The label file is closed before any output is written; a failure up to here leaves the
    // destination untouched.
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
    // Streams need not set errno, so it is zeroed first; an older value would otherwise be
    // reported as the cause.
    errno = 0;
    std::cout << out;
    // Buffered text may fail only when flushed, so the stream is tested after this.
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

// Expects argc to be at least 1, since the program name is stepped over.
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
