// The driver of the duplicate search: arguments, the label file, marking
// through the label-file session, and the report written to standard
// output or, whole or not at all, to a file.
#include "command_line/duplicates_command.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "command_line/command_messages.h"
#include "command_line/label_file_session.h"
#include "exchange/duplicate_groups.h"
#include "exchange/duplicate_report.h"
#include "platform/error_messages.h"
#include "platform/exit_signals.h"
#include "platform/io_error.h"

namespace qs {
namespace {

constexpr int kExitNone = 0;
// A finished search that found groups returns 1, so a script can tell it from 0 without reading
// the report.
constexpr int kExitSome = 1;
constexpr size_t kKeywordWidth = 10;

// An exit signal during the search or the report: the run ends with
// nothing written (a report file is left as it was).
struct Interrupted {};

// Throws, so it is called only where no mark has been made; the marking loop asks
// ExitSignalPending itself and keeps its work.
void StopOnExitSignal() {
  if (ExitSignalPending()) throw Interrupted{};
}

// Lets FindDuplicateGroups read labels through the open session. Both ways of reading ask for an
// exit signal first, so a long search stops at the next label. The session must outlive this
// object.
class SessionSource : public DuplicateSource {
 public:
  explicit SessionSource(LabelFileSession& s) : s_(s) {}
  void EachLabel(const std::function<void(int32_t, const LabelRecord&)>& take) override {
    s_.EachLiveLabel([&](int32_t n, const LabelRecord& label) {
      StopOnExitSignal();
      take(n, label);
    });
  }
  LabelRecord Read(int32_t record) override {
    StopOnExitSignal();
    return s_.Read(record);
  }

 private:
  LabelFileSession& s_;
};

// The report file is written beside FILE under a temporary name and
// renamed over it at the end, so FILE is the whole report or as it was.
class ReportFile {
 public:
  bool Open(const std::string& path, std::string* problem) {
    path_ = path;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
      *problem = path + " is a directory";
      return false;
    }
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // The temporary file shares FILE's directory because a rename cannot cross file systems.
    // "out/dups.txt" gives "out/.dups.txt.XXXXXX", and a bare "dups.txt" gives
    // "./.dups.txt.XXXXXX".
    temp_ = (dir.empty() ? std::string(".") : dir.string()) + "/." +
            std::filesystem::path(path).filename().string() + ".XXXXXX";
    // mkstemp writes the real name over the X's in temp_. It creates the file for its owner alone,
    // hence the change of mode that follows.
    const int fd = ::mkstemp(temp_.data());
    if (fd < 0) {
      *problem = "cannot write beside " + path + ": " + std::strerror(errno);
      // An empty temp_ tells the destructor there is nothing to remove.
      temp_.clear();
      return false;
    }
    ::fchmod(fd, 0644);
    ::close(fd);
    // A failed open is not reported here: it stays in the stream's state, which Finish tests.
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    return true;
  }
  std::ostream& stream() { return out_; }
  bool Finish(std::string* problem) {
    out_.flush();
    // The state is read after the flush, so an earlier failed write and one of text still buffered
    // both prevent the rename.
    const bool written = static_cast<bool>(out_);
    out_.close();
    if (!written || std::rename(temp_.c_str(), path_.c_str()) != 0) {
      *problem = "writing " + path_ + " failed: " + std::strerror(errno) + " (left as it was)";
      return false;
    }
    temp_.clear();
    return true;
  }
  // Runs on early returns and exceptions too: without a successful Finish the temporary file goes
  // and FILE is untouched.
  ~ReportFile() {
    if (!temp_.empty()) std::remove(temp_.c_str());
  }

 private:
  std::string path_, temp_;
  std::ofstream out_;
};

// Keyword fields are compared at full width, so "DUP" becomes "DUP" and seven spaces.
std::string Padded(const std::string& keyword) {
  std::string k = keyword;
  k.resize(kKeywordWidth, ' ');
  return k;
}

// Puts the keyword into the first empty keyword of `label`.
LabelMark MarkOne(LabelFileSession& session, int32_t* record, const std::string& keyword) {
  LabelRecord label = session.Read(*record);
  // All four keywords are searched before one is filled. Otherwise a label with keyword1 empty and
  // the mark in keyword2 would get it twice when the command is run again. Fields 11 to 14 are
  // reported as keywords 1 to 4.
  for (int f = 11; f <= 14; ++f)
    if (label.Field(f) == Padded(keyword)) return {LabelMark::Kind::kAlreadyMarked, f - 10};
  for (int f = 11; f <= 14; ++f) {
    if (label.Field(f) != std::string(kKeywordWidth, ' ')) continue;
    label.SetField(f, keyword);
    *record = session.Change(*record, label);
    return {LabelMark::Kind::kMarked, f - 10};
  }
  return {LabelMark::Kind::kNoRoom, 0};
}

std::string FaultText(const IoError& e) {
  return std::string(ErrorMessage(e.code)) + " (error " + std::to_string(e.code) + ")";
}

struct DuplicatesRun {
  std::string label_file;
  std::string keyword;      // upper case, at most 10 characters; "" = no marking
  std::string report_file;  // "" = standard output
};

// Searches, marks, merges and only then reports, so the report shows the labels and record numbers
// as marking left them. A report file replaces FILE after the label file is closed.
int Run(const DuplicatesRun& cmd, FileSystem& fs) {
  LabelFileSession session(fs, [](const std::string& line) { Say(line); });
  std::string problem;
  bool created = false;
  std::vector<DuplicateGroup> groups;
  std::vector<std::vector<LabelMark>> marks;
  DuplicateTotals totals;
  bool interrupted = false;
  std::string fault;
  ReportFile file;
  std::ostream* out = &std::cout;
  try {
    // Only marking changes the file; a report alone heals nothing on it.
    const auto use =
        cmd.keyword.empty() ? LabelFileSession::Use::kRead : LabelFileSession::Use::kChange;
    if (!session.Open(cmd.label_file, false, &created, &problem, use)) {
      Say(problem);
      return kExitError;
    }
    const std::string name = session.state().LabelFileName;
    // Refused before the search, as no mark could be stored.
    if (!cmd.keyword.empty() && session.read_only()) {
      Say(name + ": " + ErrorMessage(err::kWriteProtected) + "; nothing marked");
      return kExitError;
    }
    // Opened before the search, so a report that cannot be created stops the run before any label
    // is marked.
    if (!cmd.report_file.empty()) {
      if (!file.Open(cmd.report_file, &problem)) {
        Say(problem);
        return kExitError;
      }
      out = &file.stream();
    }
    InstallExitSignalHandlers();
    SessionSource source(session);
    groups = FindDuplicateGroups(source, &totals.labels_in_file);
    if (!cmd.keyword.empty()) {
      for (DuplicateGroup& g : groups) {
        std::vector<LabelMark> m(g.records.size());
        std::map<int32_t, int32_t> moved;
        // Starts at 1: the first label of a group is the one left unmarked.
        for (size_t i = 1; i < g.records.size(); ++i) {
          // After a signal the loops go on without changing labels, so marks still gets one entry
          // for each group, as marks[k] below requires.
          if (interrupted || (interrupted = ExitSignalPending())) {
            m[i].kind = LabelMark::Kind::kNotReached;
            continue;
          }
          const int32_t before = g.records[i];
          m[i] = MarkOne(session, &g.records[i], cmd.keyword);
          if (g.records[i] != before) moved[before] = g.records[i];
          totals.marked += m[i].kind == LabelMark::Kind::kMarked;
          totals.no_room += m[i].kind == LabelMark::Kind::kNoRoom;
        }
        // A label the change moved to another record (no room on the free
        // list) is named by its new number.
        for (DuplicateLink& l : g.links) {
          // Each end is looked up once, by its old number: with 5 moved to 9 and 7 moved to 5, the
          // link 5-7 becomes 9-5.
          if (moved.count(l.a)) l.a = moved[l.a];
          if (moved.count(l.b)) l.b = moved[l.b];
        }
        marks.push_back(std::move(m));
      }
      // Merged before the report, so a fault while writing it finds the marks already in the
      // indexes.
      session.Merge();
    }
    *out << "Likely duplicates in " << name << "\n\n";
    for (size_t k = 0; k < groups.size(); ++k) {
      // Marks made are kept whatever comes; an unmarked run may stop here.
      if (cmd.keyword.empty()) StopOnExitSignal();
      const DuplicateGroup& g = groups[k];
      std::vector<LabelRecord> labels;
      // Read again after marking, so the report shows the labels as they now stand.
      for (int32_t n : g.records) labels.push_back(session.Read(n));
      WriteDuplicateGroup(*out, static_cast<int>(k + 1), g, labels,
                          cmd.keyword.empty() ? std::vector<LabelMark>(g.records.size()) : marks[k],
                          cmd.keyword);
      ++totals.groups;
      totals.labels_in_groups += static_cast<int64_t>(g.records.size());
    }
    *out << DuplicateSummary(totals, name, cmd.keyword) << '\n';
    session.Close();
  } catch (const CommandFileError& e) {
    fault = e.Message();
  } catch (const IoError& e) {
    fault = FaultText(e);
  } catch (const Interrupted&) {
    // Thrown only from the search or an unmarked report, so no label has been changed.
    Say("interrupted; nothing written");
    return kExitInterrupted;
  }
  if (!fault.empty()) {
    // The marks made before the fault reach the indexes.
    try {
      // When the fault came inside a guarded change, the session is marked failed and Merge does
      // nothing; after a fault in reading, it merges what is queued. A second fault here is
      // dropped so that the first is reported.
      session.Merge();
      session.Close();
    } catch (const CommandFileError&) {
    } catch (const IoError&) {
    }
    Say(fault);
    return kExitError;
  }
  if (!cmd.report_file.empty()) {
    if (!file.Finish(&problem)) {
      Say(problem);
      return kExitError;
    }
  } else if (!std::cout.flush()) {
    // The flush pushes out buffered text, so a full disk shows here, before the exit status is
    // chosen.
    Say("writing standard output failed");
    return kExitError;
  }
  // The report has been written by now, with the labels left over shown as not reached.
  if (interrupted) {
    Say("interrupted; the labels marked so far are kept and indexed");
    return kExitInterrupted;
  }
  return groups.empty() ? kExitNone : kExitSome;
}

}  // namespace

int RunDuplicatesCommand(const ContactsCommand& cmd, FileSystem& fs) {
  DuplicatesRun run;
  run.label_file = cmd.label_file;
  run.report_file = cmd.report_file == "-" ? "" : cmd.report_file;
  if (!cmd.mark.empty()) {
    // Cut before the blank test: ten spaces and then a letter are refused as blank. Capitals let
    // "dup" match a "DUP" marked earlier.
    run.keyword = cmd.mark.substr(0, kKeywordWidth);
    for (char& c : run.keyword) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (run.keyword.find_first_not_of(' ') == std::string::npos) {
      Say("--mark wants a KEYWORD that is not blank");
      return kExitError;
    }
  }
  return Run(run, fs);
}

const char* const kDuplicatesHelpText =
    "Duplicates before a mailing (no screens):\n"
    "  lkmn --duplicates D:NAME [--mark KEYWORD] [--report FILE]\n"
    "                       report the groups of labels that are likely one\n"
    "                       addressee at one address (to standard output, or\n"
    "                       to FILE, written whole or not at all)\n"
    "  --mark KEYWORD       put KEYWORD (10 characters, capitals) into the first\n"
    "                       empty keyword of every label of a group but the\n"
    "                       first in sort-line order; find them on the record\n"
    "                       screen with S and the keyword; nothing is deleted\n"
    "  --report FILE        the report to FILE instead of standard output\n"
    "  Exit status: 0 no duplicates, 1 duplicates found, 2 usage or file error.\n";

}  // namespace qs
