// The command line of the screenless commands:
//   lkmn --import FILE D:NAME [--map FIELD=HEADER]...
//   lkmn --export csv|vcard D:NAME [FILE] [--group ITEM=VALUE...]
//   lkmn --duplicates D:NAME [--mark KEYWORD] [--report FILE]
// Parsed with getopt_long: options may stand before or after the file
// arguments, "--opt=value" is the same as the two words, and "--" ends the
// options. --group is repeatable, and takes the words after its own item
// that name a search item before their '=' (st=OH zip=453?).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "exchange/csv_columns.h"
#include "labeldata/data_state.h"

namespace qs {

struct ContactsCommand {
  enum class Kind { kImport, kExport, kDuplicates } kind = Kind::kImport;
  enum class Format { kCsv, kVcard } format = Format::kCsv;
  std::string contacts_file;  // import: the file read; export: "" = standard output
  std::string label_file;     // "D:NAME"
  std::vector<FieldMapping> maps;
  SearchGroup group;
  std::string mark;         // duplicates: the keyword that marks later labels
  std::string report_file;  // duplicates: "" = standard output
};

// True when the argument asks for the import, the export or the duplicates.
bool IsContactsCommand(const char* first_argument);

// Parses args (argv[1] on). False, with *problem, on a usage fault.
bool ParseContactsCommand(const std::vector<std::string>& args, ContactsCommand* cmd,
                          std::string* problem);

// One search item of --group: ITEM=VALUE with ITEM sort, st, zip,
// telephone, date or keyword (any case) and VALUE ending in ? for a
// partial item. Fills the item as the search screen does: capitals, cut
// to the item's width, a full item padded to its field with spaces.
bool ParseGroupItem(const std::string& arg, SearchGroup* group, std::string* problem);

// The help text of the two commands, for lkmn --help.
extern const char* const kContactsHelpText;

}  // namespace qs
