#include "printing/print_run.h"

#include <chrono>
#include <string>

#include "console/printer_pause.h"
#include "console/printer_prompts.h"
#include "console/record_form.h"
#include "console/status_column.h"
#include "platform/clock.h"
#include "platform/error_trap.h"
#include "printing/form_properties.h"
#include "printing/label_reader.h"
#include "printing/listing_header.h"
#include "printing/print_geometry.h"
#include "printing/print_run_locations.h"
#include "printing/print_run_prompts.h"
#include "printing/row_output.h"
#include "printing/screen_helpers.h"

namespace qs {
namespace {

constexpr std::string_view kFormFeed = "\f";

// The printed rows are held and written in pieces of about this size: a
// write for every row cost more than composing it. What is held goes to the
// printer before the pause prompt waits and at the end of the printing, so
// whenever the user is asked anything the printer has had every row
// composed. A failed write shows the error box at the row that started it,
// and Return retries it from the first byte the printer did not take.
constexpr size_t kWriteBytes = 32 * 1024;
// The record form follows the labels in the console's cells after every
// row, and is sent to the terminal at most this often. A waiting key is
// looked for after the first row and then at most this often: a look costs
// a system call, more than composing a row, and a key is still seen well
// within the time a user notices.
constexpr auto kPresentEvery = std::chrono::milliseconds(40);
constexpr auto kLookForKeyEvery = std::chrono::milliseconds(20);

enum class Printed {
  kAll,      // every repetition went through
  kStopped,  // Esc at the pause, or the sample's row
};

// One printing: the repetitions of the selection from the ready prompt on.
class PrintingRun {
 public:
  PrintingRun(PrintProgram& prog, int scope, const Repetitions& reps, int side,
              LabelSource& source)
      : prog_(prog), sys_(prog.sys), scope_(scope), reps_(reps), side_(side), source_(source),
        g_(ComputePrintGeometry(prog.FormDescription, prog.settings)),
        sheet_(IsSheetForm(g_.FormNumber)), labels_(prog.sys) {
    pause_.before_prompt = [this] { Flush(); };
  }

  Printed Run() {
    Printed printed = Printed::kAll;
    try {
      for (int rep = 1; rep <= reps_.count && printed == Printed::kAll; ++rep)
        printed = Repetition();
    } catch (const ProgramEnd&) {
      Flush();  // what was composed is printed before the program ends
      throw;
    }
    Flush();
    return printed;
  }

 private:
  // Adds `bytes` to the output held (rows are composed straight into it).
  void Hold(std::string_view bytes) {
    held_.append(bytes);
    if (held_.size() >= kWriteBytes) Flush();
  }
  void Flush() {
    CatchUpForm();
    if (held_.empty()) return;
    // Taken out first: an Esc in the error box ends the program from inside
    // the write, and the bytes must not be offered a second time then.
    std::string bytes;
    bytes.swap(held_);
    PrintBytes(sys_, sys_.program_trap, loc::kPrintRowOutput, bytes);
    bytes.clear();
    held_.swap(bytes);  // the buffer's room is kept for the next rows
  }

  // The record form follows the labels printed: it shows the label read
  // last. Every field is written afresh, so showing only the last of many
  // labels leaves the cells as showing each in turn would; the form is
  // brought up to date whenever the screen may be seen (a look for a key,
  // which may present it, a write, whose failure shows the error box over
  // it, and the end of a repetition).
  void CatchUpForm() {
    if (!form_behind_) return;
    form_behind_ = false;
    ShowRecord(sys_, current_);
  }

  // The pause after a row; true when the user chose to stop there.
  bool Paused() {
    const auto now = std::chrono::steady_clock::now();
    if (now - looked_ < kLookForKeyEvery) return false;
    looked_ = now;
    CatchUpForm();
    ConsoleState& cs = prog_.cs();
    cs.PausePromptRow = 24;
    cs.EscapePressed = 0;
    pause_.present = now - presented_ >= kPresentEvery;
    if (pause_.present) presented_ = now;
    PrintPause(sys_, pause_);
    return cs.EscapePressed == 1;
  }

  Printed Repetition() {
    std::optional<int32_t> label = source_.First();
    if (!label) return Printed::kAll;  // nothing selected: nothing printed
    BrowseState& b = sys_.browse();
    b.RecordNumber = *label;
    LabelRecord& current = current_;
    current = labels_.Read(b.RecordNumber);
    form_behind_ = false;
    int rows_on_sheet = 0;
    bool end_of_selection = false;
    bool top_lines = true;
    if (IsListing(g_.FormNumber)) {
      Flush();
      std::string header;
      for (const std::string& line : PrintListingHeader(sys_.file(), TodayDate(), b.SortOrder))
        AppendLine(header, line);
      PrintBytes(sys_, sys_.program_trap, loc::kPrintListingHeader, header);
      top_lines = false;
    }
    LabelRow row;
    for (;;) {
      if (top_lines)
        AppendBlankLines(held_, IsTwoSided(g_.FormNumber) && side_ == 2 ? 1 : g_.TopLines);
      row.labels = 0;
      bool moved = false;
      for (int position = 1; position <= g_.Across; ++position) {
        ComposeIntoRow(row, position, current, prog_.settings, g_);
        if (scope_ == kScreenScope) break;
        label = source_.Next();
        if (!label) {
          end_of_selection = true;
          break;
        }
        b.RecordNumber = *label;
        labels_.ReadInto(b.RecordNumber, current);
        moved = true;
        if (position == g_.Across) ++rows_on_sheet;
      }
      if (moved) form_behind_ = true;
      const bool sheet_full = sheet_ && rows_on_sheet == g_.RowsPerSheet;
      AppendRow(held_, row, prog_.settings, g_, side_, sheet_full);
      Hold({});

      if (Paused()) return Printed::kStopped;
      if (scope_ == kScreenScope || reps_.sample || end_of_selection) {
        CatchUpForm();
        if (sheet_) Hold(kFormFeed);
        return reps_.sample ? Printed::kStopped : Printed::kAll;
      }
      top_lines = !sheet_ || sheet_full;
      if (sheet_full) {
        rows_on_sheet = 0;
        Hold(kFormFeed);
      }
    }
  }

  PrintProgram& prog_;
  System& sys_;
  const int scope_;
  const Repetitions reps_;
  const int side_;
  LabelSource& source_;
  const PrintGeometry g_;
  const bool sheet_;
  LabelReader labels_;
  std::string held_;  // composed rows not yet written
  PauseOptions pause_;
  std::chrono::steady_clock::time_point presented_{};
  std::chrono::steady_clock::time_point looked_{};
  LabelRecord current_;      // the label read last
  bool form_behind_ = false;  // the form shows an earlier one
};

std::unique_ptr<LabelSource> PrepareSelection(PrintProgram& prog, int scope) {
  System& sys = prog.sys;
  if (scope == kScreenScope) return ScreenLabelSource(sys);
  if (scope == kGroupScope) return GroupLabelSource(sys);
  return AllLabelsSource(sys, sys.program_trap);
}

// The labels the run takes, and whether they come from the bulk-sorted
// set (which the print program owns) or from a source made here.
struct Selection {
  std::unique_ptr<LabelSource> own;
  LabelSource* source = nullptr;
};

Selection Select(PrintProgram& prog, int scope) {
  Selection sel;
  if (scope != kScreenScope && prog.sys.browse().BulkMode == 2 && prog.bulk_order != nullptr) {
    sel.source = prog.bulk_order;
    return sel;
  }
  sel.own = PrepareSelection(prog, scope);
  sel.source = sel.own.get();
  return sel;
}

void BulkSort(PrintProgram& prog, int scope) {
  System& sys = prog.sys;
  BrowseState& b = sys.browse();
  if (scope == kScreenScope || b.BulkMode != 1 || prog.bulk_order == nullptr) return;
  sys.con.PutBlink(8, 61, "bulk mail sorting ..", prog.cs().HighlightFg);
  sys.con.Present();
  prog.bulk_order->Build(prog, scope);
  b.BulkMode = 2;
  ShowRecordCount(sys);
}

}  // namespace

void PrintLabels(PrintProgram& prog, int scope) {
  System& sys = prog.sys;
  BrowseState& b = sys.browse();
  // The shared BulkMode follows the Bulk switch of the setup menu (0 or 1)
  // unless a bulk-sorted set is ready (2).
  if (b.BulkMode != 2) b.BulkMode = prog.settings.BulkMode == 1 ? 1 : 0;
  BulkSort(prog, scope);
  BlankRows(sys.con, 16, 16);
  for (;;) {
    const std::optional<Repetitions> reps = AskRepetitions(prog);
    if (!reps) {
      // The bulk-sorted set is offered again, or sorted anew, next time.
      if (b.BulkMode == 2) b.BulkMode = 1;
      return;
    }
    const bool two_sided = IsTwoSided(prog.settings.FormNumber);
    for (;;) {
      const int side = two_sided ? AskSide(prog) : 1;
      if (side == 0) break;
      if (!AskPrinterReady(sys.con)) break;
      ShowPrintingStarted(sys.con, sys.cs().CurrentFg);
      Selection sel = Select(prog, scope);
      const Printed printed = PrintingRun(prog, scope, *reps, side, *sel.source).Run();
      // What was printed goes to the printer as one job, also when the
      // run was stopped; a destination that fails it gets it again whole.
      Guarded(sys.program_trap, loc::kPrintEndJob, [&] { sys.printer.EndJob(); });
      if (printed == Printed::kStopped || !two_sided) break;
    }
  }
}

}  // namespace qs
