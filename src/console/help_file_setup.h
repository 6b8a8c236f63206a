// Making sure the help file is in place before the screens start. Both
// programs read LKSHELPF.TTT from the current directory and write the
// colour preference into it, so each working directory needs a copy of its
// own; an installation keeps the master copy in share/quillstone beside
// its bin/. A missing or empty working copy is never created empty: it is
// copied from the installed one, or the program explains and ends.
#pragma once
#include <string>
#include <vector>

namespace qs {

constexpr const char* kHelpFileBaseName = "LKSHELPF.TTT";

struct HelpFilePlaces {
  std::string working_copy;            // the file the programs open
  std::string working_dir;             // its directory, for messages
  std::vector<std::string> installed;  // master copies, first usable wins
};

// LKSHELPF.TTT in the current directory, with the installed copies in
// <ProgramDirectory()>/../share/quillstone, then in `compiled_share_dir`
// (the installation directory the programs were built for; "" for none).
HelpFilePlaces UsualHelpFilePlaces(const std::string& compiled_share_dir);

struct HelpFileSetup {
  enum class Outcome {
    kPresent,      // the working copy holds records; nothing was done
    kCopied,       // the working copy was missing or empty; copied in
    kUnavailable,  // missing or empty, and could not be copied in
  };
  Outcome outcome = Outcome::kPresent;
  std::string source;  // kCopied: the installed copy that was used
  // kCopied: one line of at most 79 characters telling the user.
  std::string notice;
  // kUnavailable: lines in plain words: which file is needed, where it was
  // looked for, and why it could not be had.
  std::vector<std::string> problem;
};

// A working copy holds no usable help text when it is missing or shorter
// than one record; such a file is replaced by the first installed copy that
// holds at least one record. Never leaves the working copy partly written.
HelpFileSetup PrepareHelpFile(const HelpFilePlaces& places);

// For main, before the terminal is taken over: prepares the help file at
// the usual places. Returns 0 to go on; 2 after the problem was written to
// stderr, each line after "`program`: ". The notice of a copy is kept for
// the first screen to show (TakeHelpFileNotice).
int PrepareHelpFileAtStart(const char* program, const char* compiled_share_dir);

// The notice of the copy made at start, handed out once; "" when there is
// none or it was already taken.
std::string TakeHelpFileNotice();

}  // namespace qs
