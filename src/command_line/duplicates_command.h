// lkmn --duplicates: the labels of a label file that are likely one
// addressee at one address, written as a report, and with --mark a keyword
// put into every one of a group but the first so they can be looked at on
// the record screen. Nothing is deleted.
//   lkmn --duplicates D:NAME [--mark KEYWORD] [--report FILE]
// (parsed with the other screenless commands, contacts_options.h).
#pragma once
#include "platform/file_system.h"

#include "command_line/contacts_options.h"

namespace qs {

// `cmd` is a kDuplicates command: label_file, mark ("" = no marking; cut
// to 10 characters and upper-cased here) and report_file ("" or "-" =
// standard output). Returns the exit status: 0 no duplicates, 1 some, 2 a
// usage or file error, 130 interrupted while marking (the marks made are
// kept and indexed).
int RunDuplicatesCommand(const ContactsCommand& cmd, FileSystem& fs = RealFileSystem());

extern const char* const kDuplicatesHelpText;

}  // namespace qs
