// FormDescription: the 80-character description of a form in the help
// file's form table. Characters 1-56 are its name, 57-80 twelve
// two-character measurements (see the form table in the help source).
#pragma once
#include <string>

#include "console/help_file.h"

namespace qs {

constexpr int kFormDescriptionLength = 80;
constexpr int kFormNameLength = 56;
// First help record of the form table: five forms a record from form 1.
constexpr int kFormTableFirstRecord = 11;

// The description of form `form` read from the open help file. A form
// number outside 1-34, or a help file too short to hold the form's record
// (an empty help file, say), gives 80 spaces rather than a read failure.
std::string ReadFormDescription(HelpFile& help, int form);

}  // namespace qs
