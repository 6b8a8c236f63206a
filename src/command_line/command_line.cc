// The driver of the command-line import and export: argument handling,
// files, the report on standard error and the progress bar. The work
// itself is done by the readers, the mapping and LabelFileSession.
#include "command_line/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "command_line/contacts_options.h"
#include "command_line/duplicates_command.h"
#include "command_line/label_file_session.h"
#include "exchange/contact_source.h"
#include "exchange/contact_to_label.h"
#include "exchange/label_writers.h"
#include "platform/clock.h"
#include "platform/error_messages.h"
#include "platform/exit_signals.h"
#include "platform/io_error.h"
#include "platform/standard_streams.h"

namespace qs {
namespace {

constexpr int kExitDone = 0;
constexpr int kExitSkipped = 1;
constexpr int kExitError = 2;
constexpr int kExitInterrupted = 130;
constexpr int kSkipMessagesShown = 20;
constexpr int kProgressEvery = 250;

void Say(const std::string& text) { std::fprintf(stderr, "lkmn: %s\n", text.c_str()); }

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

int Import(const ContactsCommand& cmd, FileSystem& fs) {
  std::error_code ec;
  if (std::filesystem::is_directory(cmd.contacts_file, ec)) {
    Say(cmd.contacts_file + " is a directory, not a contacts file");
    return kExitError;
  }
  std::ifstream in(cmd.contacts_file, std::ios::binary);
  if (!in) {
    Say("cannot open " + cmd.contacts_file + ": " + std::strerror(errno));
    return kExitError;
  }
  const uintmax_t size = std::filesystem::file_size(cmd.contacts_file, ec);
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  in.clear();
  in.seekg(0);

  ContactSource source(in, head, cmd.maps);
  std::string problem;
  if (!source.Start(&problem)) {
    Say(cmd.contacts_file + ": " + problem);
    return kExitError;
  }
  for (const std::string& unused : source.UnusedColumns())
    Say("column \"" + unused + "\" fills no label field (ignored)");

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
    const std::string today = TodayDate();
    Contact contact;
    LabelRecord label;
    for (;;) {
      if (ExitSignalPending()) {
        interrupted = true;
        break;
      }
      const ReadResult r = source.Next(&contact, &problem);
      if (r == ReadResult::kEnd) break;
      ++read;
      std::string why;
      if (r == ReadResult::kContact && ContactToLabel(contact, today, &label, &counts, &why)) {
        session.Save(label);
      } else {
        if (r == ReadResult::kContact) problem = "contact " + std::to_string(read) + " skipped: " + why;
        if (++skipped <= kSkipMessagesShown) {
          progress.Clear();
          Say(cmd.contacts_file + ": " + problem);
        }
      }
      progress.Show(read, in.tellg());
    }
  } catch (const CommandFileError& e) {
    fault = e.Message();
  } catch (const IoError& e) {
    fault = FailureText(e);
  }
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
  // Counted by the file: a label stored before a merge failed is added.
  const int64_t added = session.saved();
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
    std::error_code ec;
    if (std::filesystem::is_directory(cmd.contacts_file, ec)) {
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
      return RunDuplicatesCommand(cmd);
  }
  return kExitError;
}

}  // namespace qs
