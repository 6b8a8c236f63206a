// The command line of the contacts import and export:
//   lkmn --import FILE D:NAME [--map FIELD=HEADER]...
//   lkmn --export csv|vcard D:NAME [FILE] [--group ITEM=VALUE...]
// Options may stand before or after the file arguments; --group takes
// every following ITEM=VALUE argument.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "exchange/csv_columns.h"
#include "labeldata/data_state.h"

namespace qs {

struct ContactsCommand {
  enum class Kind { kImport, kExport } kind = Kind::kImport;
  enum class Format { kCsv, kVcard } format = Format::kCsv;
  std::string contacts_file;  // import: the file read; export: "" = standard output
  std::string label_file;     // "D:NAME"
  std::vector<FieldMapping> maps;
  SearchGroup group;
};

// True when argv[1] asks for the import or the export.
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
