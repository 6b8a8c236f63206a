#include "command_line/contacts_options.h"

#include <cctype>

namespace qs {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct GroupItem {
  const char* name;
  int width;
};
// In search-group order: sort line, ST, ZIP, telephone, action date, keyword.
constexpr GroupItem kGroupItems[6] = {{"sort", 30}, {"st", 4},   {"zip", 10},
                                      {"telephone", 15}, {"date", 8}, {"keyword", 10}};

bool ParseMap(const std::string& arg, ContactsCommand* cmd, std::string* problem) {
  const size_t eq = arg.find('=');
  const std::optional<LabelField> f =
      eq == std::string::npos ? std::nullopt : ParseLabelFieldName(arg.substr(0, eq));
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
  return s == "--import" || s == "--export" || s.starts_with("--import=") ||
         s.starts_with("--export=");
}

bool ParseGroupItem(const std::string& arg, SearchGroup* group, std::string* problem) {
  const size_t eq = arg.find('=');
  const std::string name = Lower(arg.substr(0, eq));
  int item = -1;
  for (int i = 0; i < 6; ++i)
    if (name == kGroupItems[i].name) item = i;
  if (eq == std::string::npos || item < 0) {
    *problem = "--group wants ITEM=VALUE with ITEM one of sort, st, zip, telephone, date, "
               "keyword (got \"" + arg + "\")";
    return false;
  }
  std::string value = arg.substr(eq + 1);
  for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t q = value.find('?');
  const bool partial = q != std::string::npos;
  if (partial) value.resize(q);
  const int width = kGroupItems[item].width;
  if (static_cast<int>(value.size()) > width) value.resize(width);
  if (!partial) value.resize(width, ' ');
  if (value.find_first_not_of(' ') == std::string::npos) value.clear();
  if (item == 4 && value == "  -  -  ") value.clear();
  group->SearchItems[item] = value;
  group->PartialFlags[item] = partial ? 1 : 0;
  return true;
}

bool ParseContactsCommand(const std::vector<std::string>& args_in, ContactsCommand* cmd,
                          std::string* problem) {
  // "--import=FILE" and "--export=csv" are the same as the two words.
  std::vector<std::string> args;
  for (const std::string& a : args_in) {
    const size_t eq = a.find('=');
    if ((a.starts_with("--import=") || a.starts_with("--export=") || a.starts_with("--map=")) &&
        eq != std::string::npos) {
      args.push_back(a.substr(0, eq));
      args.push_back(a.substr(eq + 1));
    } else {
      args.push_back(a);
    }
  }
  *cmd = ContactsCommand();
  bool have_kind = false;
  std::vector<std::string> files;
  bool in_group = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--import" || a == "--export") {
      if (have_kind) {
        *problem = "give --import or --export once";
        return false;
      }
      have_kind = true;
      in_group = false;
      cmd->kind = a == "--import" ? ContactsCommand::Kind::kImport : ContactsCommand::Kind::kExport;
      if (cmd->kind == ContactsCommand::Kind::kExport) {
        if (i + 1 >= args.size()) {
          *problem = "--export wants the format: csv or vcard";
          return false;
        }
        const std::string f = Lower(args[++i]);
        if (f == "csv") {
          cmd->format = ContactsCommand::Format::kCsv;
        } else if (f == "vcard" || f == "vcf") {
          cmd->format = ContactsCommand::Format::kVcard;
        } else {
          *problem = "--export wants the format csv or vcard (got \"" + args[i] + "\")";
          return false;
        }
      }
    } else if (a == "--map") {
      in_group = false;
      if (i + 1 >= args.size()) {
        *problem = "--map wants FIELD=HEADER";
        return false;
      }
      if (!ParseMap(args[++i], cmd, problem)) return false;
    } else if (a == "--group") {
      in_group = true;
      if (i + 1 >= args.size() || args[i + 1].find('=') == std::string::npos) {
        *problem = "--group wants one or more ITEM=VALUE";
        return false;
      }
    } else if (a == "--") {
      in_group = false;
      files.insert(files.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      *problem = "unknown option " + a;
      return false;
    } else if (in_group && a.find('=') != std::string::npos && a.find(':') == std::string::npos) {
      if (!ParseGroupItem(a, &cmd->group, problem)) return false;
    } else {
      in_group = false;
      files.push_back(a);
    }
  }
  if (!have_kind) {
    *problem = "give --import or --export";
    return false;
  }
  if (cmd->kind == ContactsCommand::Kind::kImport) {
    if (files.size() != 2) {
      *problem = "--import wants FILE D:NAME";
      return false;
    }
    bool group = false;
    for (int k = 0; k < 6; ++k) group = group || !cmd->group.SearchItems[k].empty() ||
                                        cmd->group.PartialFlags[k] != 0;
    if (group) {
      *problem = "--group belongs to --export";
      return false;
    }
    cmd->contacts_file = files[0];
    cmd->label_file = files[1];
  } else {
    if (files.empty() || files.size() > 2) {
      *problem = "--export wants csv|vcard D:NAME [FILE]";
      return false;
    }
    if (!cmd->maps.empty()) {
      *problem = "--map belongs to --import";
      return false;
    }
    cmd->label_file = files[0];
    if (files.size() == 2 && files[1] != "-") cmd->contacts_file = files[1];
  }
  return true;
}

const char* const kContactsHelpText =
    "Contacts in and out (no screens; report on standard error):\n"
    "  lkmn --import FILE D:NAME [--map FIELD=HEADER]...\n"
    "                       add the contacts of FILE (vCard 2.1/3.0/4.0, or CSV\n"
    "                       with a header row, UTF-8) to label file D:NAME,\n"
    "                       creating it when missing\n"
    "  lkmn --export csv|vcard D:NAME [FILE] [--group ITEM=VALUE...]\n"
    "                       write the labels in sort-line order to FILE or\n"
    "                       standard output, as CSV with a header row or vCard 4.0\n"
    "  --map FIELD=HEADER   the CSV column HEADER fills label field FIELD: sort,\n"
    "                       address1-address3, city, st, zip, telephone, comment,\n"
    "                       date, keyword1-keyword4 (repeatable)\n"
    "  --group ITEM=VALUE...  only the search group: ITEM sort, st, zip,\n"
    "                       telephone, date, keyword; VALUE ending in ? is partial\n"
    "                       (e.g. --group st=OH zip=453?)\n"
    "  Exit status: 0 all added, 1 some skipped, 2 usage or file error,\n"
    "  130 interrupted (the labels saved so far are kept and indexed).\n";

}  // namespace qs
