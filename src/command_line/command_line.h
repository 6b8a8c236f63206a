// lkmn's commands that run without the screens: contacts in from vCard or
// CSV files and out to them (contacts_options.h has the syntax).
#pragma once

#include "platform/file_system.h"

namespace qs {

// argv[1] is --import or --export (IsContactsCommand). Returns the exit
// status: 0 everything done, 1 some contacts skipped, 2 a usage or file
// error, 130 interrupted (what was saved is merged into the indexes first).
// Every label-file and export-file call goes through `fs`.
int RunContactsCommand(int argc, char** argv, FileSystem& fs = RealFileSystem());

}  // namespace qs
