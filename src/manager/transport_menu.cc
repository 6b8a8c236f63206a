// The transport menu and its three sub-menus, the no-labels screen, the
// run screen with Return to proceed and Esc to abandon, and the check that
// the program disk is back when the menu is left.
#include <optional>
#include <string>

#include "console/help_file_setup.h"
#include "console/filename_entry.h"
#include "console/glyphs.h"
#include "console/help_viewer.h"
#include "console/key_menu.h"
#include "console/write_protect.h"
#include "exchange/exchange_fields.h"
#include "labeldata/file_format.h"
#include "labeldata/label_file.h"
#include "labeldata/open_label_file.h"
#include "manager/screens.h"
#include "manager/transport_locations.h"
#include "manager/transport_run.h"
#include "platform/drives.h"
#include "platform/error_trap.h"
#include "platform/terminal.h"

namespace qs {
namespace {

constexpr int kHelpSectionTransport = 6;
const std::string kBlank20(20, ' ');
const std::string kBlank60(60, ' ');
const std::string kBlank79(79, ' ');
const std::string kBlank80(80, ' ');
const std::string kArrows{glyph::kArrowLeft, glyph::kArrowRight};

bool IsImport(int kind) { return kind == 2 || IsExchangeImportKind(kind); }

// What a menu key leads to: a kind of transport to run, back to the
// transport menu, or (from the transport menu) leaving it.
enum class Choice { kBack, kRun, kLeave, kWordProcessors, kSpreadsheets, kLabelFiles };
struct Picked {
  Choice choice = Choice::kBack;
  int kind = 0;
};

void Blank(System& sys, int row, int col, const std::string& blanks) {
  sys.con.Put(row, col, blanks, sys.cs().NormalFg);
}

// The two arrows of "Quillstone <-> ..." in the highlight colour.
void PutArrows(System& sys, int row, int col) { sys.con.Put(row, col, kArrows, sys.cs().HighlightFg); }

// "Quit this menu" beside a Return box at (row 24, box_col).
MenuCommand<Picked> QuitEntry(int box_col, int text_col, Choice choice) {
  return {.key = keys::kReturn,
          .box = {24, box_col, 6, "Return"},
          .caption = {{{23, text_col, "Quit"}, {24, text_col, "this"}, {25, text_col, "menu"}}},
          .action = [choice] { return std::optional(Picked{choice, 0}); }};
}

MenuCommand<Picked> HelpEntry(System& sys, int row, int box_col) {
  return {.key = "H",
          .box = {row, box_col, 1, "H"},
          .caption = {{{row, box_col + 6, "Help"}}},
          .guard = [&sys] { return sys.browse().FileKind == 0; },
          .shown_when_offered = true,
          .action = [&sys]() -> std::optional<Picked> {
            ViewHelpSection(sys, kHelpSectionTransport);
            return std::nullopt;
          }};
}

MenuCommand<Picked> RunEntry(const std::string& key, int row, int box_col,
                             std::array<MenuText, 3> caption, int kind) {
  return {.key = key,
          .box = {row, box_col, 1, key},
          .caption = caption,
          .action = [kind] { return std::optional(Picked{Choice::kRun, kind}); }};
}

Menu<Picked> TransportMenu(System& sys) {
  auto go = [](Choice c) { return [c] { return std::optional(Picked{c, 0}); }; };
  return {
      {.key = "W",
       .box = {21, 1, 1, "W"},
       .caption = {{{21, 7, "Quillstone"}, {21, 19, "Word Processors"}}},
       .action = go(Choice::kWordProcessors)},
      {.key = "S",
       .box = {21, 40, 1, "S"},
       .caption = {{{21, 46, "Quillstone"}, {21, 58, "Spreadsheets/Databases"}}},
       .action = go(Choice::kSpreadsheets)},
      {.key = "M",
       .box = {24, 1, 1, "M"},
       .caption = {{{24, 7, "Quillstone"}, {24, 19, "Quillstone"}}},
       .action = go(Choice::kLabelFiles)},
      HelpEntry(sys, 24, 41),
      QuitEntry(56, 67, Choice::kLeave),
  };
}

Menu<Picked> LabelFileMenu(System& sys) {
  const std::string& name = sys.file().LabelFileName;
  return {
      RunEntry("E", 21, 1,
               {{{20, 7, "Export records from " + name}, {21, 7, " to a new Quillstone file"}}}, 1),
      HelpEntry(sys, 21, 44),
      RunEntry("I", 24, 1,
               {{{23, 7, "Import records from another"},
                 {24, 7, " existing Quillstone file"},
                 {25, 7, " into " + name}}},
               2),
      QuitEntry(44, 55, Choice::kBack),
  };
}

Menu<Picked> WordProcessorMenu(System& sys) {
  const std::string from = " from " + sys.file().LabelFileName;
  return {
      RunEntry("A", 21, 1, {{{20, 7, "Export records"}, {21, 7, from}, {22, 7, " To WordStar"}}},
               3),
      RunEntry("B", 21, 28,
               {{{20, 34, "Export records"}, {21, 34, from}, {22, 34, " To Word Perfect"}}}, 4),
      RunEntry("I", 21, 56,
               {{{20, 62, "Import records"},
                 {21, 62, " from an ASCII file"},
                 {22, 62, " to " + sys.file().LabelFileName}}},
               11),
      RunEntry("C", 24, 1, {{{23, 7, "Export records"}, {24, 7, from}, {25, 7, " To MultiMate"}}},
               5),
      RunEntry("D", 24, 28,
               {{{23, 34, "Export records"}, {24, 34, from}, {25, 34, " To Microsoft Word"}}},
               6),
      QuitEntry(56, 67, Choice::kBack),
  };
}

Menu<Picked> SpreadsheetMenu(System& sys) {
  const std::string& name = sys.file().LabelFileName;
  const std::string stem = name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
  return {
      RunEntry("A", 21, 1,
               {{{20, 7, "Export from " + stem}, {21, 7, " to Lotus 1-2-3"},
                 {22, 7, " or to Symphony"}}},
               7),
      RunEntry("B", 21, 32,
               {{{20, 38, "Import to " + stem}, {21, 38, " from Lotus 1-2-3"},
                 {22, 38, " or from Symphony"}}},
               8),
      HelpEntry(sys, 21, 65),
      RunEntry("C", 24, 1,
               {{{23, 7, "Export from " + stem}, {24, 7, " to dBase II/III/Plus"},
                 {25, 7, " or to Framework"}}},
               9),
      RunEntry("D", 24, 32,
               {{{23, 38, "Import to " + stem}, {24, 38, " from dBase II/III/Plus"},
                 {25, 38, " or from Framework"}}},
               10),
      QuitEntry(65, 76, Choice::kBack),
  };
}

// The arrows that stand between the "Quillstone" captions of a menu.
void DrawArrows(System& sys, Choice menu) {
  if (menu == Choice::kLeave) {
    PutArrows(sys, 21, 17);
    PutArrows(sys, 21, 56);
    PutArrows(sys, 24, 17);
  }
}

// The label file in use stays open, and locked, through the whole of
// transport; it is opened again only where an error box closed it.
void KeepLabelFileOpen(System& sys) {
  if (sys.labels.IsOpen()) return;
  Guarded(sys.program_trap, loc::kTransportReopenLabelFile,
          [&] { sys.labels.Open(sys.file().LabelFileName); });
}

// Entering the transport menu: after a run the open index and the help
// file are closed (the help file stays closed until the menu is left),
// then the menu is drawn.
void DrawTransportMenu(System& sys, const std::string& notice) {
  ConsoleState& cs = sys.cs();
  if (sys.browse().FileKind > 0) {
    sys.indexes.CloseIndex();
    sys.help.Close();
  }
  KeepLabelFileOpen(sys);
  for (int row = 15; row <= 17; ++row) Blank(sys, row, 61, kBlank20);
  for (int row = 16; row <= 19; ++row) Blank(sys, row, 1, kBlank60);
  for (int row = 20; row <= 22; ++row) Blank(sys, row, 1, kBlank80);
  if (sys.browse().FileKind == 0) {
    sys.con.Put(16, 1, ">>> for a dual-floppy system, an origin/destination data", cs.HighlightFg);
    sys.con.Put(17, 1, "    disk can now be put in place of the program disk ! <<<",
                cs.HighlightFg);
  }
  if (!notice.empty()) sys.con.Put(18, 1, notice, cs.HighlightFg);
  DrawMenu(sys.con, TransportMenu(sys));
  DrawArrows(sys, Choice::kLeave);
}

// Leaving: true when the help file is there again. A help file that is
// missing or empty means the program disk is out of its drive: the user is
// told to put it back (the help file is never opened, or made, then).
bool ProgramDiskBack(System& sys) {
  ConsoleState& cs = sys.cs();
  Blank(sys, 16, 1, kBlank60);
  Blank(sys, 17, 1, kBlank60);
  for (int row = 20; row <= 22; ++row) Blank(sys, row, 1, kBlank80);
  sys.help.Close();
  if (sys.fs.Info(kHelpFileBaseName).size > 0) {
    Guarded(sys.program_trap, loc::kTransportHelpFile, [&] { sys.help.Open(kHelpFileBaseName); });
    return sys.help.IsOpen();
  }
  sys.con.PutBlink(16, 1, ">>>", cs.HighlightFg);
  sys.con.Put(16, 5, "the program disk must now be put back in its drive !", cs.HighlightFg);
  sys.con.PutBlink(16, 57, "<<<", cs.HighlightFg);
  return false;
}

void NoLabelsScreen(System& sys) {
  ConsoleState& cs = sys.cs();
  for (int row = 23; row <= 25; ++row) Blank(sys, row, 1, kBlank79);
  sys.con.Put(24, 1, "Return to main menu <N> New Entry, or transport", cs.KeyLineFg);
  sys.con.Put(25, 1, "  Import options to create some records", cs.KeyLineFg);
  const Menu<bool> wait = {{.key = keys::kReturn,
                            .box = {24, 53, 7, "Return"},
                            .caption = {{{24, 65, "To continue"}}},
                            .action = [] { return std::optional(true); }}};
  RunMenu(sys.con, wait, {24, 61});
}

// The run screen; true for Return (proceed), false for Esc (abandon). Any
// other key draws the two key boxes again. An import of a UTF-8 text file
// says on row 16 that its characters are mapped.
bool ProceedWithTransport(System& sys, int kind, bool utf8_text) {
  ConsoleState& cs = sys.cs();
  const SearchGroup& g = sys.browse().group;
  for (int row = 16; row <= 19; ++row) Blank(sys, row, 1, kBlank60);
  if (utf8_text)
    sys.con.Put(16, 1, ">>> a UTF-8 file: read as code page 437 characters <<<",
                cs.HighlightFg);
  if (!IsImport(kind)) {
    sys.con.Put(16, 1, ">>> transport will send labels selected by search group! <<<",
                cs.HighlightFg);
    if (sys.browse().SortOrder == kKeywordOrder && g.PartialFlags[kKeywordIndex] != 0) {
      sys.con.PutBlink(18, 1, ">>>", cs.HighlightFg);
      sys.con.Put(18, 4, " labels will be transported once for each keyword", cs.HighlightFg);
      sys.con.Put(19, 4, " they contain that matches the search group! ", cs.HighlightFg);
      sys.con.PutBlink(19, 54, "<<<", cs.HighlightFg);
    }
  }
  const Menu<bool> run = {
      {.key = keys::kReturn,
       .box = {24, 1, 7, "Return"},
       .caption = {{{24, 13, "To proceed with transport"}}},
       .action = [] { return std::optional(true); }},
      {.key = keys::kEsc,
       .box = {24, 43, 3, "Esc"},
       .caption = {{{23, 51, "To"}, {24, 51, "abandon"}, {25, 51, "transport"}}},
       .action = [] { return std::optional(false); }},
  };
  std::optional<bool> answer;
  while (!answer) {
    DrawMenu(sys.con, run);
    sys.con.ShowCursorAt(24, 9);
    sys.con.GetKey();
    sys.con.HideCursor();
    answer = DispatchKey(cs, run);
  }
  for (int row = 23; row <= 25; ++row) Blank(sys, row, 1, kBlank79);
  return *answer;
}

// Abandoning an export: the new, empty file goes again, and with a new
// label file its six index files.
void DeleteAbandoned(System& sys, int kind, const std::string& target) {
  auto erase = [&](const std::string& dos_name) {
    Guarded(sys.program_trap, loc::kTransportDeleteAbandoned, [&] {
      const std::string path = ResolveFileName(dos_name, sys.fs);
      if (sys.fs.Info(path).exists) sys.fs.Delete(path);
    });
  };
  erase(target);
  if (kind == 1)
    for (const char* ext : kIndexExtensions) erase(CompanionName(target, ext));
}

// One transport of `kind`: the name, the run screen, then the walk or the
// loop. Returns the notice to show on the transport menu.
std::string RunTransport(System& sys, int kind) {
  BrowseState& b = sys.browse();
  LabelFileState& file = sys.file();
  for (int row = 20; row <= 24; ++row) Blank(sys, row, 1, kBlank80);
  Blank(sys, 25, 1, kBlank79);
  b.FileKind = static_cast<int16_t>(kind);
  // An import would change a label file that cannot be written: refused
  // before another file is named or read.
  if (IsImport(kind) &&
      RefusedAsReadOnly(sys, sys.program_trap, loc::kTransportImportReadOnly))
    return "";
  const std::string current = file.LabelFileName;
  sys.FileEraseLayout = 0;
  sys.FilePurpose = IsImport(kind) ? "to get labels from" : "to send labels to";
  b.ResultFlag = 0;
  // The other file opens beside the label file in use, which stays open
  // and locked; another label file named stays locked in `named` until the
  // run is done with it.
  OpenLabelFile named(sys.shared_trap, sys.work, sys.fs);
  EnterFilename(sys, named.labels);
  const std::string other = file.LabelFileName;
  file.LabelFileName = current;
  if (b.ResultFlag == 1) return "";
  // An exchange file is written or read through a file of its own.
  if (kind > 2) named.Close();
  // A text file to import is looked through once for UTF-8 first.
  const bool utf8_text = IsExchangeImportKind(kind) && IsUtf8TextFile(sys, other);
  if (!ProceedWithTransport(sys, kind, utf8_text)) {
    named.Close();
    if (!IsImport(kind)) DeleteAbandoned(sys, kind, other);
    return "";
  }
  if (!IsImport(kind)) return ExportNotice(ExportLabels(sys, other, &named));
  return ImportNotice(ImportLabels(sys, other, &named, utf8_text));
}

// A sub-menu drawn over rows 20-25; the kind chosen, or 0 for Return.
int RunSubMenu(System& sys, const Menu<Picked>& menu) {
  for (int row = 20; row <= 24; ++row) Blank(sys, row, 1, kBlank80);
  Blank(sys, 25, 1, kBlank79);
  for (;;) {
    const Picked p = RunMenu(sys.con, menu);
    if (p.choice == Choice::kBack) return 0;
    const bool needs_labels = !IsImport(p.kind);
    if (needs_labels && sys.file().RecordCount <= 0) {
      NoLabelsScreen(sys);
      return 0;
    }
    return p.kind;
  }
}

}  // namespace

Next Transport(System& sys) {
  BrowseState& b = sys.browse();
  b.FileKind = 0;
  sys.FileEraseLayout = 0;
  std::string notice;
  for (;;) {
    DrawTransportMenu(sys, notice);
    notice.clear();
    const Menu<Picked> menu = TransportMenu(sys);
    Picked p = WaitMenu(sys.con, menu);
    while (p.choice == Choice::kLeave && !ProgramDiskBack(sys)) p = WaitMenu(sys.con, menu);
    int kind = 0;
    switch (p.choice) {
      case Choice::kLeave:
        // The record screen reads its labels from the file again (ShowRecord
        // shows the label buffer while FileKind is above 0).
        b.FileKind = 0;
        return Next::kRecordStart;
      case Choice::kLabelFiles: kind = RunSubMenu(sys, LabelFileMenu(sys)); break;
      case Choice::kWordProcessors: kind = RunSubMenu(sys, WordProcessorMenu(sys)); break;
      case Choice::kSpreadsheets: kind = RunSubMenu(sys, SpreadsheetMenu(sys)); break;
      default: break;
    }
    if (kind != 0) notice = RunTransport(sys, kind);
  }
}

}  // namespace qs
