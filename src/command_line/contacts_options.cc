/*
 * Turns the argument words into one ContactsCommand, or a line saying what is wrong.
 * ParseContactsCommand has getopt_long hand over options and plain words in the order given, fills
 * the command as they come and gathers the plain words in a list. What a plain word means depends
 * on the kind of command, and an option may stand before the kind it belongs to, so CheckArguments
 * settles both after the last word. The first fault sets *problem and ends the parsing.
 * getopt_long keeps global state, so two parses must not run at once.
 */
#include "command_line/contacts_options.h"

#include <getopt.h>

#include <cctype>
#include <initializer_list>

#include "labeldata/index_files.h"
#include "labeldata/label_record.h"

namespace qs {
namespace {

// The cast matters: tolower is undefined for a negative char, which a UTF-8 byte can be where char
// is signed.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// An item's place in the table is its number: ParseGroupItem uses the row index for SearchItems
// and PartialFlags, and takes item 4 for the date. A reordered row would send values to the wrong
// item.
struct GroupItem {
  const char* name;
  int width;
};
// In search-group order: sort line, ST, ZIP, telephone, action date, keyword.
constexpr GroupItem kGroupItems[kIndexCount] = {
    {"sort", SearchItemWidth(0)},      {"st", SearchItemWidth(1)},   {"zip", SearchItemWidth(2)},
    {"telephone", SearchItemWidth(3)}, {"date", SearchItemWidth(4)}, {"keyword", SearchItemWidth(5)}};

bool ParseMap(const std::string& arg, ContactsCommand* cmd, std::string* problem) {
  const size_t eq = arg.find('=');
  const std::optional<LabelField> f =
      eq == std::string::npos ? std::nullopt : ParseLabelFieldName(arg.substr(0, eq));
  // Without '=' there is no field, so the test ends at !f before eq + 1, which would wrap round to
  // 0, is looked at. An empty header ("city=") is refused. Only the first '=' splits, so a header
  // may contain one itself.
  if (!f || eq + 1 >= arg.size()) {
    *problem = "--map wants FIELD=HEADER with FIELD one of sort, address1-address3, city, st, "
               "zip, telephone, comment, date, keyword1-keyword4 (got \"" + arg + "\")";
    return false;
  }
  cmd->maps.emplace_back(*f, arg.substr(eq + 1));
  return true;
}

}  // namespace

bool IsContactsCommand(const char* a) {
  const std::string s = a ? a : "";
  // The name must stand alone or be followed by '=': "--import=a.vcf" counts, "--imports" does
  // not. A null argument has become an empty string and matches nothing.
  for (const char* kind : {"--import", "--export", "--duplicates"})
    if (s == kind || s.starts_with(std::string(kind) + "=")) return true;
  return false;
}

bool ParseGroupItem(const std::string& arg, SearchGroup* group, std::string* problem) {
  const size_t eq = arg.find('=');
  const std::string name = Lower(arg.substr(0, eq));
  int item = -1;
  for (int i = 0; i < kIndexCount; ++i)
    if (name == kGroupItems[i].name) item = i;
  if (eq == std::string::npos || item < 0) {
    *problem = "--group wants ITEM=VALUE with ITEM one of sort, st, zip, telephone, date, "
               "keyword (got \"" + arg + "\")";
    return false;
  }
  std::string value = arg.substr(eq + 1);
  for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The first ? ends the value and what follows it is dropped: "453?9" gives the partial item
  // "453". It is looked for before the cut to width, so a ? beyond the width still makes the item
  // partial.
  const size_t q = value.find('?');
  const bool partial = q != std::string::npos;
  if (partial) value.resize(q);
  const int width = kGroupItems[item].width;
  if (static_cast<int>(value.size()) > width) value.resize(width);
  // A partial item stays short: padding would add spaces to the part that has to match.
  if (!partial) value.resize(width, ' ');
  // A value of spaces, or nothing before the ?, becomes the empty string. For the date, the stored
  // form of an empty action date is treated the same way.
  if (value.find_first_not_of(' ') == std::string::npos) value.clear();
  if (item == 4 && value == kEmptyActionDate) value.clear();
  // A repeated item replaces the earlier one: st=OH followed by st=KY leaves KY alone.
  group->SearchItems[item] = value;
  group->PartialFlags[item] = partial ? 1 : 0;
  return true;
}

namespace {

// getopt_long's codes for the long options; 1 is what it returns for a
// word that is not an option when the option string begins with '-'.
enum OptionCode {
  kWord = 1,
  // The codes start above the range of a character, so none can be mistaken for the '?' that
  // getopt_long returns on a fault.
  kImportOpt = 256,
  kExportOpt,
  kDuplicatesOpt,
  kMapOpt,
  kGroupOpt,
  kMarkOpt,
  kReportOpt,
};

// An optional argument is taken only after '='. "--import=a.vcf" delivers it in optarg, while
// "--import a.vcf" leaves a.vcf to arrive as the next plain word; either way it joins the file
// list. The row of nulls ends the table.
constexpr option kLongOptions[] = {
    {"import", optional_argument, nullptr, kImportOpt},
    {"export", required_argument, nullptr, kExportOpt},
    {"duplicates", optional_argument, nullptr, kDuplicatesOpt},
    {"map", required_argument, nullptr, kMapOpt},
    {"group", required_argument, nullptr, kGroupOpt},
    {"mark", required_argument, nullptr, kMarkOpt},
    {"report", required_argument, nullptr, kReportOpt},
    {nullptr, 0, nullptr, 0},
};

// A word after --group's own item is one more item when what stands
// before its '=' names a search item; anything else (a file called
// "out=1.csv", a label file "A:X") is a file argument.
bool IsGroupItemWord(const std::string& word) {
  const size_t eq = word.find('=');
  if (eq == std::string::npos) return false;
  const std::string name = Lower(word.substr(0, eq));
  for (const GroupItem& item : kGroupItems)
    if (name == item.name) return true;
  return false;
}

// A negative FirstItem means no search item is set, which the export takes as all labels.
bool HasGroup(const SearchGroup& g) { return g.FirstItem() >= 0; }

// A second kind is refused even when it repeats the first, so a later option cannot silently
// change the command.
bool SetKind(ContactsCommand::Kind kind, bool* have_kind, ContactsCommand* cmd,
             std::string* problem) {
  if (*have_kind) {
    *problem = "give one of --import, --export or --duplicates";
    return false;
  }
  *have_kind = true;
  cmd->kind = kind;
  return true;
}

// What the files and options of one kind of command must be, once all
// arguments are read.
bool CheckArguments(const std::vector<std::string>& files, ContactsCommand* cmd,
                    std::string* problem) {
  const bool import = cmd->kind == ContactsCommand::Kind::kImport;
  const bool export_ = cmd->kind == ContactsCommand::Kind::kExport;
  // Options of another kind are refused, not ignored, and before the files are counted, so the
  // message names the misplaced option.
  if (!import && !cmd->maps.empty()) {
    *problem = "--map belongs to --import";
    return false;
  }
  if (!export_ && HasGroup(cmd->group)) {
    *problem = "--group belongs to --export";
    return false;
  }
  if (cmd->kind != ContactsCommand::Kind::kDuplicates &&
      (!cmd->mark.empty() || !cmd->report_file.empty())) {
    *problem = "--mark and --report belong to --duplicates";
    return false;
  }
  switch (cmd->kind) {
    case ContactsCommand::Kind::kImport:
      if (files.size() != 2) {
        *problem = "--import wants FILE D:NAME";
        return false;
      }
      cmd->contacts_file = files[0];
      cmd->label_file = files[1];
      return true;
    case ContactsCommand::Kind::kExport:
      if (files.empty() || files.size() > 2) {
        *problem = "--export wants csv|vcard D:NAME [FILE]";
        return false;
      }
      cmd->label_file = files[0];
      // "-" leaves contacts_file empty, the same as giving no FILE. The label file comes first
      // here but second in an import.
      if (files.size() == 2 && files[1] != "-") cmd->contacts_file = files[1];
      return true;
    case ContactsCommand::Kind::kDuplicates:
      if (files.size() != 1) {
        *problem = "--duplicates wants D:NAME";
        return false;
      }
      cmd->label_file = files[0];
      return true;
  }
  return false;
}

}  // namespace

bool ParseContactsCommand(const std::vector<std::string>& args_in, ContactsCommand* cmd,
                          std::string* problem) {
  *cmd = ContactsCommand();
  // getopt_long starts at argv[1], so a program name goes in front. argv points into the strings
  // of args, which must not be changed or moved while the parsing runs.
  std::vector<std::string> args = {"lkmn"};
  args.insert(args.end(), args_in.begin(), args_in.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(args.size());

  bool have_kind = false;
  bool in_group = false;
  std::vector<std::string> files;
  // getopt_long keeps its place in globals: start it afresh, and quietly
  // (the command says what is wrong in its own words).
  optind = 0;
  opterr = 0;
  int code;
  // The leading '-' makes plain words come back in their place as kWord instead of being moved
  // behind the options. The --group rule depends on that order.
  while ((code = getopt_long(argc, argv.data(), "-", kLongOptions, nullptr)) != -1) {
    const std::string arg = optarg ? optarg : "";
    // Any option ends the run of words that belong to the last --group.
    if (code != kWord) in_group = false;
    switch (code) {
      case kWord:
        if (in_group && IsGroupItemWord(arg)) {
          if (!ParseGroupItem(arg, &cmd->group, problem)) return false;
        } else {
          // The first word that is no search item ends the run for good: in "--group st=OH out.csv
          // zip=453?" the last word is a file argument too.
          in_group = false;
          files.push_back(arg);
        }
        break;
      case kImportOpt:
        if (!SetKind(ContactsCommand::Kind::kImport, &have_kind, cmd, problem)) return false;
        if (optarg) files.push_back(arg);
        break;
      case kDuplicatesOpt:
        if (!SetKind(ContactsCommand::Kind::kDuplicates, &have_kind, cmd, problem)) return false;
        if (optarg) files.push_back(arg);
        break;
      case kExportOpt: {
        if (!SetKind(ContactsCommand::Kind::kExport, &have_kind, cmd, problem)) return false;
        const std::string f = Lower(arg);
        if (f == "csv") {
          cmd->format = ContactsCommand::Format::kCsv;
        } else if (f == "vcard" || f == "vcf") {
          cmd->format = ContactsCommand::Format::kVcard;
        } else {
          *problem = "--export wants the format csv or vcard (got \"" + arg + "\")";
          return false;
        }
        break;
      }
      case kMapOpt:
        if (!ParseMap(arg, cmd, problem)) return false;
        break;
      case kGroupOpt:
        if (!ParseGroupItem(arg, &cmd->group, problem)) return false;
        in_group = true;
        break;
      case kMarkOpt:
        cmd->mark = arg;
        break;
      case kReportOpt:
        cmd->report_file = arg;
        break;
      default: {
        // '?': an unknown option, or one without the value it needs.
        const std::string word = argv[optind - 1] ? argv[optind - 1] : "";
        // A bare --group as the last word matches its row and gets the ITEM=VALUE message;
        // "--nosuch" matches no row and is reported as unknown.
        const option* known = nullptr;
        for (const option& o : kLongOptions)
          if (o.name && word == std::string("--") + o.name) known = &o;
        if (known && known->val == kExportOpt)
          *problem = "--export wants the format: csv or vcard";
        else if (known && known->val == kGroupOpt)
          *problem = "--group wants one or more ITEM=VALUE";
        else if (known)
          *problem = word + " wants a value";
        else
          *problem = "unknown option " + word;
        return false;
      }
    }
  }
  // Words after "--" are files, whatever they look like.
  for (int i = optind; i < argc; ++i) files.push_back(args[static_cast<size_t>(i)]);
  if (!have_kind) {
    *problem = "give --import, --export or --duplicates";
    return false;
  }
  return CheckArguments(files, cmd, problem);
}

// Covers import and export; --duplicates has its own text beside its driver.
const char* const kContactsHelpText =
    "Contacts in and out (no screens; report on standard error):\n"
    "  lkmn --import FILE D:NAME [--map FIELD=HEADER]...\n"
    "                       add the contacts of FILE (vCard 2.1/3.0/4.0, or CSV\n"
    "                       with a header row; UTF-8 or UTF-16) to label file\n"
    "                       D:NAME, creating it when missing\n"
    "  lkmn --export csv|vcard D:NAME [FILE] [--group ITEM=VALUE]...\n"
    "                       write the labels in sort-line order to FILE or\n"
    "                       standard output, as CSV with a header row or vCard 4.0\n"
    "  --map FIELD=HEADER   the CSV column HEADER fills label field FIELD: sort,\n"
    "                       address1-address3, city, st, zip, telephone, comment,\n"
    "                       date, keyword1-keyword4 (repeatable)\n"
    "  --group ITEM=VALUE   only the search group: ITEM sort, st, zip,\n"
    "                       telephone, date, keyword; VALUE ending in ? is partial;\n"
    "                       repeatable, and further ITEM=VALUE words may follow\n"
    "                       one --group (e.g. --group st=OH zip=453?)\n"
    "  FILE - is standard output (export) or standard input (import)\n"
    "  Exit status: 0 all added, 1 some skipped or none found, 2 usage or file\n"
    "  error, 130 interrupted (the labels saved so far are kept and indexed).\n";

}  // namespace qs
