// New entry, edit and delete: the record-menu actions that change labels.
// Labels are written only through SaveRecord and DeleteRecord, which queue
// their index entries; these screens decide when the queues are sorted in,
// always before either would overflow (100 saves, 50 deletions), and refuse
// to change a label again while its old index entries are still pending.
#include <string>

#include "console/glyphs.h"
#include "console/help_viewer.h"
#include "console/key_menu.h"
#include "console/merge_rule.h"
#include "console/record_form.h"
#include "console/write_protect.h"
#include "console/status_column.h"
#include "console/record_save.h"
#include "labeldata/group_cursor.h"
#include "manager/manager_locations.h"
#include "manager/screens.h"
#include "platform/terminal.h"

namespace qs {
namespace {

constexpr int kHelpSectionEntry = 6;

// What a choice line's key leads to.
enum class Choice { kRevise, kDone };

// A key box on row 24 with its caption: one entry of a choice line.
// The box shows the key's letter, or `name` for a key that is no letter.
MenuCommand<Choice> ChoiceKey(const std::string& key, int box_col, int width, int text_col,
                              const char* text, std::function<std::optional<Choice>()> action,
                              const char* name = nullptr) {
  return {.key = key,
          .box = {24, box_col, width, name != nullptr ? name : key},
          .caption = {{{24, text_col, text}}},
          .action = std::move(action)};
}

// The choice lines' help key: shows the entry help and keeps waiting.
std::optional<Choice> ShowHelp(System& sys) {
  sys.cs().ContextSection = kHelpSectionEntry;
  ViewHelp(sys);
  return std::nullopt;
}

void SortIn(System& sys) {
  ShowStatusMessage(sys, "records sorting ....");
  sys.indexes.RebuildIndexes();
}

// ">>>" and "<<<" blinking around a message on row 16.
void Row16Message(System& sys, int text_col, const char* text, int close_col) {
  ConsoleState& cs = sys.cs();
  sys.con.PutBlink(16, 1, ">>>", cs.HighlightFg);
  sys.con.Put(16, text_col, text, cs.HighlightFg);
  sys.con.PutBlink(16, close_col, "<<<", cs.HighlightFg);
}

void SortLineMessage(System& sys) {
  Row16Message(sys, 4, " first position of SORT LINE must not be blank ", 51);
}

bool SortLineBlank(System& sys) {
  const FormField& sort_line = kRecordForm.front();
  return sys.con.Read(sort_line.row, sort_line.col, 1) == " ";
}

void DrawEditKeysPanel(System& sys) {
  ConsoleState& cs = sys.cs();
  sys.con.Put(20, 61, "Backspace, Return,", cs.KeyLineFg);
  sys.con.Put(21, 61, std::string("Ins, Del, ") + glyph::kArrowLeft + ' ' + glyph::kArrowUp + ' ' +
                             glyph::kArrowRight + ' ' + glyph::kArrowDown + " ,", cs.KeyLineFg);
  sys.con.Put(22, 61, "are edit keys", cs.KeyLineFg);
  sys.con.KeyBox(24, 1, 3, "Esc");
  sys.con.Put(24, 9, "When finished typing", cs.KeyLineFg);
}

// Runs the line editor over the whole form from the sort line; Esc ends it.
void EditForm(System& sys) {
  ConsoleState& cs = sys.cs();
  const FormField& sort_line = kRecordForm.front();
  cs.EditRow = static_cast<int16_t>(sort_line.row);
  cs.EditCol = static_cast<int16_t>(sort_line.col);
  cs.EditFirstRow = cs.EditLastRow = cs.EditRow;
  cs.EditFirstCol = cs.EditCol;
  cs.EditLastCol = static_cast<int16_t>(sort_line.last_col());
  cs.EditForm = 1;
  cs.EditUpper = sort_line.mode == EditMode::kUpper ? 1 : 0;
  cs.EscapePressed = 0;
  sys.con.EditLine();
}

// Clears the warning row and the edit-keys panel after typing.
void ClearAfterTyping(System& sys) {
  ConsoleState& cs = sys.cs();
  sys.con.Put(16, 1, std::string(60, ' '), cs.NormalFg);
  for (int row = 20; row <= 22; ++row) sys.con.Put(row, 61, std::string(20, ' '), cs.NormalFg);
}

void WriteEntryStatus(System& sys) {
  ConsoleState& cs = sys.cs();
  sys.con.Put(6, 61, sys.fs.Today(), cs.HighlightFg);
  ShowRecordCount(sys);
  sys.con.Put(kEditDatePlace.row, kEditDatePlace.col, sys.fs.Today(), cs.NormalFg);
}

// Before a change: the queues must have room for one more deletion and one
// more save, whatever left them as they are.
void MakeRoom(System& sys) {
  if (MergeDue(sys.pending, MergePoint::kBeforeChange)) SortInAtOnce(sys);
}

// Sorts in when an edit or delete has filled either queue to its mark.
void SortInWhenFull(System& sys) {
  if (MergeDue(sys.pending, MergePoint::kAfterChange)) SortInAtOnce(sys);
}

}  // namespace

Next NewEntry(System& sys) {
  if (RefusedAsReadOnly(sys, sys.program_trap, loc::kNewEntryReadOnly)) return Next::kRedisplay;
  ConsoleState& cs = sys.cs();
  BrowseState& b = sys.browse();
  // 1 after a Common Save: the next entry starts from the text on the form.
  int16_t CommonSave = 0;
  b.RecordShown = 0;
  for (int row = 9; row <= 14; ++row) sys.con.Put(row, 46, std::string(35, ' '), cs.NormalFg);
  ClearSearchGroup(sys);
  b.IndexPosition = 0;
  for (int row = 15; row <= 17; ++row) sys.con.Put(row, 61, std::string(20, ' '), cs.NormalFg);
  for (int row = 17; row <= 19; ++row) sys.con.Put(row, 1, std::string(60, ' '), cs.NormalFg);

  for (;;) {  // one entry
    if (CommonSave == 0) DrawRecordForm(sys);
    sys.con.Put(2, 61, sys.fs.Today(), cs.HighlightFg);
    sys.con.Put(4, 61, sys.file().LabelFileName, cs.NormalFg);
    WriteEntryStatus(sys);

    bool saved = false;
    while (!saved) {  // typing, until the label is saved or the run ends
      DrawEditKeysPanel(sys);
      cs.EditUntouched = 1;
      EditForm(sys);
      ClearAfterTyping(sys);
      if (cs.EditUntouched) {
        // Esc without typing ends the run; the form is not saved.
        const int saved_in_run = sys.pending.PendingAdds;
        SortIn(sys);
        // The rebuild used IndexCount as working space.
        OpenGroupIndex(sys.indexes, b);
        if (saved_in_run > 0) {
          ShowRecord(sys);
          b.RecordShown = 1;
        } else {
          DrawRecordForm(sys);
          b.RecordShown = 0;
        }
        return Next::kRedisplay;
      }
      const auto save = [&]() -> std::optional<Choice> {
        if (SortLineBlank(sys)) {
          SortLineMessage(sys);
          return Choice::kRevise;
        }
        CommonSave = cs.KeyCode == 'C' ? 1 : 0;
        ShowStatusMessage(sys, "record saving ......");
        SaveRecord(sys);
        return Choice::kDone;
      };
      const Menu<Choice> choice = {
          ChoiceKey("S", 1, 1, 7, "Save", save),
          ChoiceKey("C", 16, 1, 22, "Common Save", save),
          ChoiceKey("R", 38, 1, 44, "Revise", [] { return std::optional(Choice::kRevise); }),
          ChoiceKey("H", 55, 1, 61, "Help", [&] { return ShowHelp(sys); }),
      };
      saved = RunMenu(sys.con, choice) == Choice::kDone;
    }
    if (MergeDue(sys.pending, MergePoint::kAfterEntry)) SortIn(sys);
  }
}

Next EditLabel(System& sys) {
  if (RefusedAsReadOnly(sys, sys.program_trap, loc::kEditReadOnly)) return Next::kRedisplay;
  ConsoleState& cs = sys.cs();
  BrowseState& b = sys.browse();
  if (b.JustAccessed == 1) {
    Row16Message(sys, 5, "cannot edit just-accessed record", 38);
    return Next::kRedisplay;
  }
  WriteEntryStatus(sys);
  for (;;) {  // typing
    DrawEditKeysPanel(sys);
    sys.con.PutReverse(10, 17, "-", cs.NormalFg);
    sys.con.PutReverse(10, 20, "-", cs.NormalFg);
    EditForm(sys);
    ClearAfterTyping(sys);
    const Menu<Choice> choice = {
        ChoiceKey("S", 1, 1, 7, "Save",
                  [&]() -> std::optional<Choice> {
                    if (SortLineBlank(sys)) {
                      SortLineMessage(sys);
                      return Choice::kRevise;
                    }
                    MakeRoom(sys);
                    ShowStatusMessage(sys, "record changing ....");
                    DeleteRecord(sys);
                    ShowStatusMessage(sys, "record saving ......");
                    SaveRecord(sys);
                    ShowRecord(sys);
                    b.RecordShown = 1;
                    SortInWhenFull(sys);
                    return Choice::kDone;
                  }),
        ChoiceKey("R", 16, 1, 22, "Revise", [] { return std::optional(Choice::kRevise); }),
        ChoiceKey("H", 33, 1, 39, "Help", [&] { return ShowHelp(sys); }),
        ChoiceKey("Q", 48, 1, 54, "Quit this menu",
                  [&] {
                    DrawRecordForm(sys);
                    b.RecordShown = 0;
                    return std::optional(Choice::kDone);
                  }),
    };
    DrawMenu(sys.con, choice);
    sys.con.Put(25, 54, "without saving change", cs.KeyLineFg);
    if (WaitMenu(sys.con, choice) == Choice::kDone) return Next::kRedisplay;
  }
}

Next DeleteLabel(System& sys) {
  if (RefusedAsReadOnly(sys, sys.program_trap, loc::kDeleteReadOnly)) return Next::kRedisplay;
  ConsoleState& cs = sys.cs();
  BrowseState& b = sys.browse();
  if (b.JustAccessed == 1) {
    Row16Message(sys, 5, "cannot delete just-accessed record", 40);
    return Next::kRedisplay;
  }
  const Menu<Choice> choice = {
      ChoiceKey("D", 1, 1, 7, "Delete",
                [&] {
                  MakeRoom(sys);
                  ShowStatusMessage(sys, "record deleting ....");
                  DeleteRecord(sys);
                  DrawRecordForm(sys);
                  b.RecordShown = 0;
                  SortInWhenFull(sys);
                  return std::optional(Choice::kDone);
                }),
      ChoiceKey("H", 18, 1, 24, "Help", [&] { return ShowHelp(sys); }),
      ChoiceKey(keys::kEsc, 33, 3, 41, "Quit this menu",
                [] { return std::optional(Choice::kDone); }, "Esc"),
  };
  DrawMenu(sys.con, choice);
  sys.con.Put(25, 41, "without deleting", cs.KeyLineFg);
  WaitMenu(sys.con, choice);
  return Next::kRedisplay;
}

}  // namespace qs
