/*
 * Sees to it that the working directory has a help file of at least one record, copying in an
 * installed one where needed. PrepareHelpFileAtStart gathers the candidate places, runs
 * PrepareHelpFile, and either prints the problem lines or stores the notice. The notice waits in
 * one process-wide string until TakeHelpFileNotice empties it, so the preparation has to come
 * first. A copy that fails with IoError ends as problem lines, not as an exception.
 */
#include "console/help_file_setup.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "console/help_file.h"
#include "platform/host_file_copy.h"
#include "platform/io_error.h"
#include "platform/program_location.h"
#include "platform/record_file.h"

namespace qs {
namespace {

// The notice shares row 25 with nothing else; 79 characters fit there.
constexpr size_t kNoticeWidth = 79;

// Existence is tested first, so the length is asked of a found file only. 409 bytes count as no
// record, 410 as one.
bool HoldsRecords(const std::string& path) {
  return HostFileExists(path) && HostFileLength(path) >= kHelpRecordLength;
}

// Resolves ".." in the text alone, without asking the disk: /opt/qs/bin/../share/quillstone gives
// /opt/qs/share/quillstone/LKSHELPF.TTT. The duplicate test in UsualHelpFilePlaces compares these
// normalised strings.
std::string Joined(const std::string& dir, const std::string& name) {
  return (std::filesystem::path(dir) / name).lexically_normal().string();
}

std::string DirectoryOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

std::string& PendingNotice() {
  static std::string notice;
  return notice;
}

}  // namespace

HelpFilePlaces UsualHelpFilePlaces(const std::string& compiled_share_dir) {
  HelpFilePlaces places;
  places.working_dir = CurrentDirectory();
  // A bare name, so it follows the current directory; changing directory before the copy would put
  // the file elsewhere than working_dir says.
  places.working_copy = kHelpFileBaseName;
  auto add = [&](const std::string& dir) {
    const std::string path = Joined(dir, kHelpFileBaseName);
    for (const std::string& known : places.installed)
      if (known == path) return;
    places.installed.push_back(path);
  };
  const std::string program_dir = ProgramDirectory();
  if (!program_dir.empty()) add(program_dir + "/../share/quillstone");
  if (!compiled_share_dir.empty()) add(compiled_share_dir);
  return places;
}

HelpFileSetup PrepareHelpFile(const HelpFilePlaces& places) {
  HelpFileSetup setup;
  if (HoldsRecords(places.working_copy)) return setup;

  // Chooses the wording only: a file that exists but is shorter than one record is reported as
  // empty.
  const bool missing = !HostFileExists(places.working_copy);
  const std::string where = places.working_dir.empty() ? std::string("the current directory")
                                                       : "the current directory " + places.working_dir;
  const std::string state = missing ? std::string("the help file ") + kHelpFileBaseName +
                                          " is missing from " + where
                                    : std::string("the help file ") + kHelpFileBaseName + " in " +
                                          where + " is empty";
  // Set ahead so that both failure returns below carry it; a finished copy replaces it.
  setup.outcome = HelpFileSetup::Outcome::kUnavailable;

  const std::string* source = nullptr;
  for (const std::string& candidate : places.installed)
    if (HoldsRecords(candidate)) {
      source = &candidate;
      break;
    }
  if (source == nullptr) {
    setup.problem.push_back(state + ",");
    if (places.installed.empty()) {
      setup.problem.push_back("and there is no installed copy to take it from");
    } else {
      setup.problem.push_back("and no installed copy was found to take it from; looked for:");
      for (const std::string& candidate : places.installed) setup.problem.push_back("  " + candidate);
    }
    setup.problem.push_back(std::string("put a copy of ") + kHelpFileBaseName +
                            " in this directory and start again");
    return setup;
  }

  try {
    CopyHostFile(*source, places.working_copy);
  } catch (const IoError& e) {
    setup.problem.push_back(state + ",");
    setup.problem.push_back("and it could not be copied there from " + *source + ":");
    setup.problem.push_back(std::string("  ") + e.what());
    return setup;
  }

  setup.outcome = HelpFileSetup::Outcome::kCopied;
  setup.source = *source;
  const std::string lead = missing ? std::string(kHelpFileBaseName) + " copied here from "
                                   : std::string("Empty ") + kHelpFileBaseName + " replaced from ";
  // The lead for a missing file is 30 characters, leaving 49 for the directory. One of 60 is cut
  // to "..." and its last 46, which makes exactly 79.
  std::string dir = DirectoryOf(*source);
  // The end of a long path tells more than its start.
  if (lead.size() + dir.size() > kNoticeWidth)
    dir = "..." + dir.substr(dir.size() - (kNoticeWidth - lead.size() - 3));
  setup.notice = lead + dir;
  return setup;
}

int PrepareHelpFileAtStart(const char* program, const char* compiled_share_dir) {
  // Converted to std::string here, so compiled_share_dir must not be null; "" stands for none.
  HelpFileSetup setup = PrepareHelpFile(UsualHelpFilePlaces(compiled_share_dir));
  if (setup.outcome == HelpFileSetup::Outcome::kUnavailable) {
    for (const std::string& line : setup.problem) std::fprintf(stderr, "%s: %s\n", program, line.c_str());
    return 2;
  }
  PendingNotice() = std::move(setup.notice);
  return 0;
}

// The exchange leaves "" behind, so a second call returns nothing to show.
std::string TakeHelpFileNotice() { return std::exchange(PendingNotice(), std::string()); }

}  // namespace qs
