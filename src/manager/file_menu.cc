// The file menu: choosing (or creating) the label file to work with,
// listing drives A-D with the label files marked, erasing a label file with
// its companions, and help. No label file is open while the menu shows.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "console/filename_entry.h"
#include "console/help_viewer.h"
#include "console/key_menu.h"
#include "console/record_form.h"
#include "console/write_protect.h"
#include "labeldata/label_file.h"
#include "manager/manager_locations.h"
#include "manager/record_locations.h"
#include "manager/screens.h"
#include "platform/cp437.h"
#include "platform/drives.h"
#include "platform/record_file.h"
#include "platform/terminal.h"

namespace qs {
namespace {

constexpr int kHelpSectionFileMenu = 4;

// The example record's label fields 1-14, shown on the form while a file
// name is asked for.
constexpr const char* kExampleRecord[] = {
    "SMITH, JOHN",         "Mr. John Smith", "Acme Plumbing Co.", "1492 E. Main Street",
    "Columbus",            "OH",             "45319-4500",        "(409)787-4532",
    "this is an example record !!", "87-01-25", "ACME CO.",  "COLUMBUS",
    "MIDWEST",             "DEALER",
};

// Listing layout: four 12-character entries a row.
constexpr int kListColumns[4] = {1, 19, 37, 55};
constexpr int kListEntryWidth = 12;
constexpr int kListRows = 24;

// A trap for the erase: the failure of one deletion is passed over.
class PassOverFailures : public ErrorTrap {
 public:
  TrapAnswer Failed(int, int) override { return TrapAnswer::kGoOn; }
};

// The menus' help key: shows the file menu's help and keeps waiting.
std::optional<Next> ShowHelp(System& sys) {
  sys.cs().ContextSection = kHelpSectionFileMenu;
  ViewHelp(sys);
  return std::nullopt;
}

// Upper-cases a host name the way a drive listing shows it.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A host file name (UTF-8) as one 12-character listing entry: up to 8
// characters of name, a period and the 3-character extension. Longer parts
// are cut and marked with "~" so that a cut never makes an extension read
// "LKF".
std::string ListingEntry(const std::string& host_name) {
  std::string name = Upper(Utf8ToCp437(host_name));
  std::string base = name, ext;
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
  if (base.size() > 8) base = base.substr(0, 7) + "~";
  if (ext.size() > 3) ext = ext.substr(0, 2) + "~";
  base.resize(8, ' ');
  std::string entry = base + (ext.empty() ? " " : ".") + ext;
  entry.resize(kListEntryWidth, ' ');
  return entry;
}

Next ListDriveScreen(System& sys, char letter) {
  ConsoleState& cs = sys.cs();
  sys.con.ClearScreen();
  // Any failure (missing drive, no files) is reported in place, without
  // the error box.
  try {
    const std::vector<std::string> names = ListDrive(letter, sys.fs);
    const size_t shown = std::min<size_t>(names.size(), kListRows * 4);
    for (size_t i = 0; i < shown; ++i)
      sys.con.Put(static_cast<int>(i / 4) + 1, kListColumns[i % 4], ListingEntry(names[i]),
                  cs.NormalFg);
  } catch (const IoError&) {
    sys.con.Put(3, 1, "File not found", cs.NormalFg);
  }
  for (int row = 1; row <= kListRows; ++row)
    for (int col : kListColumns) {
      const std::string entry = sys.con.Read(row, col, kListEntryWidth);
      if (entry.compare(kListEntryWidth - 3, 3, "LKF") == 0)
        sys.con.PutReverse(row, col, entry, cs.NormalFg);
    }
  sys.con.Put(25, 20, "Press Return to continue", cs.NormalFg);
  for (;;) {
    sys.con.ShowCursorAt(25, 48);
    sys.con.GetKey();
    sys.con.HideCursor();
    if (cs.KeyCode == keys::kReturnCode) return Next::kFileMenu;
  }
}

Next ChooseFile(System& sys) {
  ConsoleState& cs = sys.cs();
  sys.con.ClearScreen();
  DrawRecordForm(sys);
  sys.con.Put(2, 61, sys.fs.Today(), cs.HighlightFg);
  for (int n = 1; n <= 14; ++n)
    PutFieldText(sys, n, kExampleRecord[n - 1], /*keep_dashes=*/true);
  sys.con.Put(kEditDatePlace.row, kEditDatePlace.col, sys.fs.Today(), cs.NormalFg);

  sys.FileEraseLayout = 0;
  sys.browse().FileKind = 0;
  sys.FilePurpose = "for your labels";
  sys.browse().ResultFlag = 0;
  EnterFilename(sys);
  if (sys.browse().ResultFlag != 0 || !sys.labels.IsOpen()) return Next::kFileMenu;
  return Next::kRecordStart;
}

// Deletes the label file, its six index files and its bulk-sort file;
// a file that cannot be deleted (most often one that never existed) is
// passed over.
void EraseFiles(System& sys) {
  PassOverFailures pass_over;
  const std::string name = sys.file().LabelFileName;
  sys.indexes.CloseIndex();
  sys.labels.EraseFiles(name, pass_over, loc::kEraseLabelFile, loc::kEraseIndexFirst,
                        loc::kEraseBulkFile);
}

Next EraseFile(System& sys) {
  ConsoleState& cs = sys.cs();
  sys.FileEraseLayout = 1;
  sys.browse().FileKind = 0;
  sys.FilePurpose = "to be erased";
  sys.browse().ResultFlag = 0;
  EnterFilename(sys);
  sys.FileEraseLayout = 0;
  if (sys.browse().ResultFlag != 0) return Next::kFileMenu;
  if (RefusedAsReadOnly(sys, sys.program_trap, loc::kEraseReadOnly)) {
    sys.labels.Close();
    return Next::kFileMenu;
  }

  const Menu<Next> choice = {
      {.key = keys::kReturn,
       .box = {24, 1, 6, "Return", true},
       .caption = {{{24, 12, "To erase the file"}}},
       .action = [&]() -> std::optional<Next> {
         EraseFiles(sys);
         return Next::kFileMenu;
       }},
      {.key = keys::kEsc,
       .box = {24, 34, 3, "Esc", true},
       .caption = {{{24, 42, "To quit without erasing"}}},
       .action = [] { return std::optional(Next::kFileMenu); }},
      {.key = "H", .action = [&] { return ShowHelp(sys); }},
  };
  DrawMenu(sys.con, choice);
  const std::string& name = sys.file().LabelFileName;
  if (name.size() <= 14) {
    std::string shown = name;
    shown.resize(14, ' ');
    sys.con.PutBlink(20, 41, shown, cs.HighlightFg);
  }
  return WaitMenu(sys.con, choice);
}

}  // namespace

Next FileMenu(System& sys) {
  ConsoleState& cs = sys.cs();
  sys.indexes.CloseIndex();
  sys.labels.Close();
  sys.con.ClearScreen();
  const auto list = [&](char letter) {
    return [&sys, letter] { return std::optional(ListDriveScreen(sys, letter)); };
  };
  const Menu<Next> menu = {
      {.key = "F",
       .box = {2, 1, 2, "F"},
       .caption = {{{2, 8, "Filename entry -- do this to work with your labels!"}}},
       .action = [&] { return std::optional(ChooseFile(sys)); }},
      {.key = "A",
       .box = {5, 1, 3, "A-D"},
       .caption = {{{5, 9, "View drive directories"}}},
       .action = list('A')},
      {.key = "B", .action = list('B')},
      {.key = "C", .action = list('C')},
      {.key = "D", .action = list('D')},
      {.key = "E",
       .box = {8, 1, 1, "E"},
       .caption = {{{8, 7, "Erase a file"}}},
       .action = [&] { return std::optional(EraseFile(sys)); }},
      {.key = "H",
       .box = {24, 1, 1, "H"},
       .caption = {{{24, 7, "Help"}}},
       .action = [&] { return ShowHelp(sys); }},
      {.key = keys::kReturn,
       .box = {24, 16, 6, "Return"},
       .caption = {{{24, 27, "To quit this menu"}}},
       .action = [] { return std::optional(Next::kStartMenu); }},
  };
  // The menu stands in the normal colour, boxes and captions alike.
  const int16_t saved_key_fg = cs.KeyLineFg;
  cs.KeyLineFg = cs.NormalFg;
  DrawMenu(sys.con, menu);
  cs.KeyLineFg = saved_key_fg;
  return WaitMenu(sys.con, menu, {2, 4});
}

}  // namespace qs
