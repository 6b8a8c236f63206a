#include "console/filename_entry.h"

#include <string>

#include "console/glyphs.h"
#include "console/help_viewer.h"
#include "console/index_healing.h"
#include "console/key_menu.h"
#include "console/status_column.h"
#include "console/record_locations.h"
#include "labeldata/label_file.h"
#include "labeldata/label_record.h"
#include "platform/drives.h"
#include "platform/error_trap.h"
#include "platform/io_error.h"
#include "platform/terminal.h"

namespace qs {
namespace {

constexpr int kHelpSectionFiles = 4;

enum class Need { kNewOrExisting, kNew, kExisting };

struct KindRules {
  int width;        // drive, colon and 8 (or 12) characters
  const char* ext;  // added to the name; "" when the user types it
  Need need;
};

// Indexed by FileKind.
constexpr KindRules kKinds[] = {
    {10, ".LKF", Need::kNewOrExisting},  // 0 the label file to work with
    {10, ".LKF", Need::kNew},            // 1 label file to send labels to
    {10, ".LKF", Need::kExisting},       // 2 label file to get labels from
    {10, ".DTA", Need::kNew},            // 3-7, 9 export files
    {10, ".SF", Need::kNew},
    {10, ".SEQ", Need::kNew},
    {10, ".DOC", Need::kNew},
    {10, ".PRN", Need::kNew},
    {14, "", Need::kExisting},           // 8, 10, 11 import files
    {10, ".DAT", Need::kNew},
    {14, "", Need::kExisting},
    {14, "", Need::kExisting},
};
constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

enum class Prompt { kDrive, kPeriod, kOther, kExisting, kNew, kConfirm };

struct PromptSpec {
  const char* text;
  int help_box_col;    // 0: no help key
  bool help_kind0_only;
};

constexpr PromptSpec PromptFor(Prompt p) {
  switch (p) {
    case Prompt::kDrive: return {"Try again WITH a drive designator!", 52, true};
    case Prompt::kPeriod: return {"Try again WITHOUT a period or .extension!", 59, true};
    case Prompt::kOther: return {"Try again with a file OTHER than the current one!", 0, false};
    case Prompt::kExisting: return {"Try again with an EXISTING file!", 50, true};
    case Prompt::kNew: return {"Try again with a NEW file!", 0, false};
    case Prompt::kConfirm: return {"Proceed with this NEW filename!", 68, false};
  }
  return {"", 0, false};
}

// Where the prompt and the field stand for this call.
struct Layout {
  int prompt_row;
  int field_row;
  int field_col;
  int width;
  bool arrow;        // the blinking arrow beside the status column's field
  bool explanation;  // the three lines that say what a filename is
};

Layout LayoutFor(int kind, bool erase) {
  const int width = kKinds[kind].width;
  if (kind == 0 && erase) return {20, 20, 41, width, false, false};
  if (kind == 0) return {23, 4, 61, width, true, true};
  return {23, 20, 1, width, false, true};
}

void DrawEntry(System& sys, const Layout& l) {
  Console& con = sys.con;
  ConsoleState& cs = sys.cs();
  for (int row = 23; row <= 25; ++row) con.Put(row, 1, std::string(79, ' '), cs.CurrentFg);
  con.PutReverse(l.prompt_row, 1, "Type the name of the file " + sys.FilePurpose, cs.NormalFg);
  con.PutReverse(l.field_row, l.field_col, std::string(static_cast<size_t>(l.width), ' '),
                 cs.NormalFg);
  if (l.explanation) {
    con.Put(23, 51, "it must be an acceptable", cs.KeyLineFg);
    con.Put(24, 1,
            "computer filename (drive & name), for example B:YOURFILE or C:THISFILE, thus a",
            cs.KeyLineFg);
    con.Put(25, 1,
            l.width == 10
                ? "drive letter with a colon, 8 characters allowed for filename, no extension."
                : "drive letter with a colon, 12 characters allowed for filename.extension",
            cs.KeyLineFg);
  }
  if (l.arrow) con.PutBlink(4, 59, std::string(1, glyph::kArrowRight), cs.KeyLineFg);
}

// The field as typed (upper case: single-field mode makes letters capitals).
std::string EditField(System& sys, const Layout& l) {
  ConsoleState& cs = sys.cs();
  cs.EditRow = static_cast<int16_t>(l.field_row);
  cs.EditCol = static_cast<int16_t>(l.field_col);
  cs.EditFirstCol = static_cast<int16_t>(l.field_col);
  cs.EditLastCol = static_cast<int16_t>(l.field_col + l.width - 1);
  cs.EditFirstRow = cs.EditLastRow = static_cast<int16_t>(l.field_row);
  cs.EditSingle = 1;
  cs.EscapePressed = 0;
  sys.con.EditLine();
  return sys.con.Read(l.field_row, l.field_col, l.width);
}

// Shows a prompt on rows 23-25 and waits for its answer: true for Return,
// false for Esc (offered by the confirmation only).
bool AskPrompt(System& sys, Prompt which, int kind) {
  const PromptSpec p = PromptFor(which);
  Menu<bool> prompt = {{.key = keys::kReturn,
                        .box = {24, 1, 7, "Return"},
                        .caption = {{{24, 13, p.text}}},
                        .action = [] { return std::optional(true); }}};
  if (which == Prompt::kConfirm)
    prompt.push_back({.key = keys::kEsc,
                      .box = {24, 49, 3, "Esc"},
                      .caption = {{{24, 57, "Change"}}},
                      .action = [] { return std::optional(false); }});
  if (p.help_box_col != 0 && (!p.help_kind0_only || kind == 0))
    prompt.push_back({.key = "H",
                      .box = {24, p.help_box_col, 1, "H"},
                      .caption = {{{24, p.help_box_col + 6, "Help"}}},
                      .action = [&sys]() -> std::optional<bool> {
                        ViewHelpSection(sys, kHelpSectionFiles);
                        return std::nullopt;
                      }});
  return RunMenu(sys.con, prompt, {24, 9});
}

// Deletes the host file at `path` while it is an empty plain file: what an
// open created, or an empty file, which counts as not existing. A file
// holding anything is never deleted here.
void DeleteIfEmpty(System& sys, LabelFile& into, const std::string& path) {
  const int16_t flag = sys.browse().ResultFlag;
  Guarded(sys.shared_trap, loc::kFilenameDeleteNew, [&] { into.DeleteIfEmpty(path); });
  sys.browse().ResultFlag = flag;  // a failed delete is no failed open
}

// Closes the file open in place of the label file and deletes it if empty.
void DiscardEmptyFile(System& sys, LabelFile& into) {
  const std::string path = into.host_path();
  into.Close();
  DeleteIfEmpty(sys, into, path);
}

// Refuses the open file as a label file through the shared trap's
// filename-error box; the file is closed untouched. False: refused.
bool AcceptAsLabelFile(System& sys, LabelFile& into) {
  if (into.AcceptableLength()) return true;
  Guarded(sys.shared_trap, loc::kFilenameNotLabelFile,
          [] { throw IoError(err::kBadFileName, "not a label file"); });
  into.Close();
  return false;
}

// Opens the accepted file again as the label file, with its index files
// (made or emptied first, under this routine's own locations, so a fault
// there gives up like a fault of the name). False, with the file closed,
// when an index file cannot be opened.
bool OpenAsLabelFile(System& sys, LabelFile& into, const std::string& name, bool new_file) {
  // The file stays open (and locked) from the filename's open on. The
  // indexes of a new label file start empty even where an old index file of
  // that name was left behind.
  if (!into.TouchIndexFiles(name, /*empty=*/new_file, sys.shared_trap, loc::kFilenameIndexFirst,
                            [&] { return sys.browse().ResultFlag == 2; })) {
    into.Close();
    return false;
  }
  Guarded(sys.shared_trap, loc::kFilenameOpen, [&] { into.Open(name); });
  return sys.browse().ResultFlag != 2 && into.IsOpen();
}

}  // namespace

void EnterFilename(System& sys) { EnterFilename(sys, sys.labels); }

void EnterFilename(System& sys, LabelFile& other) {
  LabelFileState& file = sys.file();
  BrowseState& b = sys.browse();
  ConsoleState& cs = sys.cs();
  const int kind = b.FileKind;
  // Kind 0 replaces the label file in use, whose indexes are sys.indexes.
  LabelFile& into = kind == 0 ? sys.labels : other;
  if (kind < 0 || kind >= kKindCount) {
    b.ResultFlag = 1;
    return;
  }
  const KindRules& rules = kKinds[kind];
  const bool erase = kind == 0 && sys.FileEraseLayout == 1;
  const Layout layout = LayoutFor(kind, erase);
  const std::string current = file.LabelFileName;

  for (;;) {
    DrawEntry(sys, layout);
    const std::string field = EditField(sys, layout);
    file.LabelFileName.clear();
    file.DriveSpec.clear();
    if (layout.arrow) sys.con.Put(4, 59, " ", cs.NormalFg);

    if (field[0] == ' ') {
      b.ResultFlag = 1;
      return;
    }
    if (field[1] != ':') {
      AskPrompt(sys, Prompt::kDrive, kind);
      continue;
    }
    file.DriveSpec = field.substr(0, 2);
    std::string name = field.substr(2);
    name = name.substr(0, name.find(' '));
    if (rules.width == 10 && name.find('.') != std::string::npos) {
      AskPrompt(sys, Prompt::kPeriod, kind);
      continue;
    }
    if (name.empty()) {
      b.ResultFlag = 1;
      return;
    }
    file.LabelFileName = file.DriveSpec + name + rules.ext;
    if (kind == 0) {
      for (int i = 0; i < kIndexCount; ++i)
        file.IndexFileNames[i] = file.DriveSpec + name + kIndexExtensions[i];
    } else if (file.LabelFileName == current || into.SameHostFile(file.LabelFileName, current)) {
      AskPrompt(sys, Prompt::kOther, kind);
      continue;
    }

    // The file tried last (kind 0: the label file in use, given up for
    // the new one).
    into.Close();
    b.ResultFlag = 0;
    // The file alone is opened here, so that every fault of the name shows
    // up at this one place; a label file is opened as one (with its index
    // files) only once it is accepted.
    // Label files are taken for this program alone from here on; one that
    // another program has is refused (55) before anything is read.
    const bool label_file = kind <= 2;
    Guarded(sys.shared_trap, loc::kFilenameOpen,
            [&] { into.OpenAlone(file.LabelFileName, label_file); });
    if (b.ResultFlag == 2 || !into.IsOpen()) {
      b.ResultFlag = 1;
      return;
    }

    if (into.Length() == 0) {
      if (rules.need == Need::kExisting || erase) {
        AskPrompt(sys, Prompt::kExisting, kind);
        DiscardEmptyFile(sys, into);
        continue;
      }
      if (kind == 0 && !AskPrompt(sys, Prompt::kConfirm, kind)) {
        DiscardEmptyFile(sys, into);
        continue;
      }
      if (kind != 0 && kind != 1) return;  // an export file, new and open
      if (kind == 0) {
        ShowStatusMessage(sys, "creating file ...   ");
      }
      const std::string path = into.host_path();
      if (!OpenAsLabelFile(sys, into, file.LabelFileName, true)) {
        DeleteIfEmpty(sys, into, path);  // what the open made, not yet a label file
        b.ResultFlag = 1;
        return;
      }
      if (kind == 0) {
        into.Create(file);
      } else {
        // The shared header values stay those of the label file in use.
        LabelFileState other = file;
        into.Create(other);
      }
      return;
    }

    if (rules.need == Need::kNew) {
      AskPrompt(sys, Prompt::kNew, kind);
      into.Close();
      continue;
    }
    if (kind == 2 && !AcceptAsLabelFile(sys, into)) b.ResultFlag = 1;
    // Imports read the file as it is: nothing is made beside it.
    if (kind != 0) return;
    if (!(erase || AcceptAsLabelFile(sys, into)) ||
        !OpenAsLabelFile(sys, into, file.LabelFileName, false)) {
      b.ResultFlag = 1;
      return;
    }
    into.ReadHeader(file);
    if (!erase) HealIndexesOnOpen(sys, sys.indexes);
    return;
  }
}

}  // namespace qs
