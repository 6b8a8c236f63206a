// lkmn --duplicates: the labels of a label file that are likely one
// addressee at one address, written as a report, and with --mark a keyword
// put into every one of a group but the first so they can be looked at on
// the record screen. Nothing is deleted.
//   lkmn --duplicates D:NAME [--mark KEYWORD] [--report FILE]
#pragma once
#include <string>
#include <vector>

namespace qs {

struct DuplicatesCommand {
  std::string label_file;  // "D:NAME"
  std::string keyword;     // upper case, at most 10 characters; "" = no marking
  std::string report_file; // "" = standard output
};

// True when argv[1] asks for the duplicate search.
bool IsDuplicatesCommand(const char* argument);

// Parses args (argv[1] on). False, with *problem, on a usage fault.
bool ParseDuplicatesCommand(const std::vector<std::string>& args, DuplicatesCommand* cmd,
                            std::string* problem);

// Returns the exit status: 0 no duplicates, 1 some, 2 a usage or file
// error, 130 interrupted while marking (the marks made are kept and
// indexed).
int RunDuplicatesCommand(int argc, char** argv);

extern const char* const kDuplicatesHelpText;

}  // namespace qs
