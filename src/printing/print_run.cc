#include "printing/print_run.h"

#include <chrono>
#include <string>

#include "console/printer_pause.h"
#include "console/printer_prompts.h"
#include "console/record_form.h"
#include "console/status_column.h"
#include "platform/coarse_clock.h"
#include "platform/error_trap.h"
#include "printing/form_properties.h"
#include "printing/label_layout.h"
#include "printing/label_reader.h"
#include "printing/listing_header.h"
#include "printing/page_fit.h"
#include "printing/print_geometry.h"
#include "printing/print_run_locations.h"
#include "printing/print_run_prompts.h"
#include "printing/row_output.h"
#include "printing/run_stock.h"
#include "printing/screen_helpers.h"
#include "printing/sheet_ready_prompt.h"

namespace qs {
namespace {

constexpr std::string_view kFormFeed = "\f";

// The printed rows are held and written in pieces of this size: a write for
// every row cost more than composing it. Whole pieces keep the writes of a
// job on boundaries of this size, where a file takes them in large pages
// (a write that starts or ends inside a page costs two to three times as
// much). What is held goes to the printer before the pause prompt waits
// and at the end of the printing, so whenever the user is asked anything
// the printer has had every row composed. A failed write shows the error
// box at the row that started it, and Return retries it from the first
// byte the printer did not take.
constexpr size_t kWriteBytes = 32 * 1024;
// The record form follows the labels in the console's cells after every
// row, and is sent to the terminal at most this often. A waiting key is
// looked for after the first row and then at most this often: a look costs
// a system call, more than composing a row, and a key is still seen well
// within the time a user notices.
constexpr auto kPresentEvery = std::chrono::milliseconds(40);
constexpr auto kLookForKeyEvery = std::chrono::milliseconds(20);

// How one printing lays out its labels: on a sheet form or a stock, from
// which position of the first sheet, and with the stock's outlines or not.
struct RunLayout {
  const LabelStock* stock = nullptr;  // labels placed on this stock (PDF)
  SheetChoices choices;
};

enum class Printed {
  kAll,      // every repetition went through
  kStopped,  // Esc at the pause, or the sample's row
};

// One printing: the repetitions of the selection from the ready prompt on.
class PrintingRun {
 public:
  PrintingRun(PrintProgram& prog, int scope, const Repetitions& reps, int side,
              LabelSource& source, const RunLayout& layout)
      : prog_(prog), sys_(prog.sys), scope_(scope), reps_(reps), side_(side), source_(source),
        g_(ComputePrintGeometry(prog.FormDescription, prog.settings)),
        sheet_(IsSheetForm(g_.FormNumber)), layout_(layout), labels_(prog.sys),
        fit_(prog.sys.printer.label_sheets()) {
    pause_.before_prompt = [this] { Flush(); };
    blank_ = layout_.choices.start - 1;
  }

  Printed Run() {
    Printed printed = Printed::kAll;
    try {
      if (layout_.stock != nullptr) BeginLabels();
      for (int rep = 1; rep <= reps_.count && printed == Printed::kAll; ++rep)
        printed = layout_.stock != nullptr ? StockRepetition() : Repetition();
    } catch (const ProgramEnd&) {
      Flush();  // what was composed is printed before the program ends
      throw;
    }
    Flush();
    return printed;
  }

 private:
  // Adds `bytes` to the output held (rows are composed straight into it);
  // whole pieces of it go to the printer.
  void Hold(std::string_view bytes) {
    held_.append(bytes);
    if (held_.size() >= kWriteBytes) Write(held_.size() - held_.size() % kWriteBytes);
  }
  // Everything held goes to the printer.
  void Flush() { Write(held_.size()); }
  // The first `n` bytes held go to the printer; the rest stay held.
  void Write(size_t n) {
    CatchUpForm();
    if (n == 0) return;
    // Taken out first: an Esc in the error box ends the program from inside
    // the write, and no byte held then may be offered afterwards, neither
    // these again nor the ones after them.
    std::string bytes;
    bytes.swap(held_);
    held_.swap(spare_);
    PrintBytes(sys_, sys_.program_trap, loc::kPrintRowOutput, std::string_view(bytes).substr(0, n));
    held_.append(bytes, n);
    bytes.clear();
    spare_.swap(bytes);  // both buffers' room is kept for the next rows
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
    const auto now = CoarseNow();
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

  // ---- Labels placed on a stock ----

  // The lines of an item that the form's lines can hold, double spacing
  // counted: what the run's type size must fit.
  int DrawnLines() const {
    int filled = 0;
    for (int line : prog_.settings.ItemLine)
      if (line >= 1 && line <= g_.LabelLines) filled = std::max(filled, line);
    filled = std::max(filled, 1);
    return prog_.settings.LineSpacing == 2 ? 2 * filled - 1 : filled;
  }

  void BeginLabels() {
    LabelSheets* sheets = sys_.printer.label_sheets();
    Guarded(sys_.program_trap, loc::kPrintSheetLabel, [&] {
      sheets->BeginLabels(*layout_.stock, kLabelWidth, DrawnLines(), layout_.choices.outlines);
    });
  }

  void PutLabel(const std::vector<std::string>& lines) {
    LabelSheets* sheets = sys_.printer.label_sheets();
    Guarded(sys_.program_trap, loc::kPrintSheetLabel, [&] { sheets->PutLabel(lines); });
  }

  // The label's lines as drawn: a blank line between lines when double
  // spaced, as the printer spaces them.
  void PutComposed(const std::vector<std::string>& composed) {
    drawn_.clear();
    for (size_t i = 0; i < composed.size(); ++i) {
      if (i > 0 && prog_.settings.LineSpacing == 2) drawn_.emplace_back();
      drawn_.push_back(composed[i]);
    }
    PutLabel(drawn_);
  }

  Printed StockRepetition() {
    std::optional<int32_t> label = source_.First();
    if (!label) return Printed::kAll;
    BrowseState& b = sys_.browse();
    b.RecordNumber = *label;
    LabelRecord current = labels_.Read(b.RecordNumber);
    const LabelStock& stock = *layout_.stock;
    PrintGeometry g = g_;
    g.WholeLines = true;
    for (; blank_ > 0; --blank_, ++position_) PutLabel({});
    std::vector<std::string> composed;
    for (;;) {
      ComposeLabel(composed, 1, current, prog_.settings, g);
      PutComposed(composed);
      const bool row_end = position_ % stock.across == 0;
      position_ = position_ % stock.labels() + 1;
      bool end_of_selection = scope_ == kScreenScope;
      if (!end_of_selection) {
        label = source_.Next();
        if (label) {
          b.RecordNumber = *label;
          labels_.ReadInto(b.RecordNumber, current);
        }
        end_of_selection = !label;
      }
      if (!row_end && !end_of_selection) continue;
      if (!end_of_selection) ShowRecord(sys_, current);
      if (Paused()) return Printed::kStopped;
      if (end_of_selection || reps_.sample) return reps_.sample ? Printed::kStopped : Printed::kAll;
    }
  }

  // ---- Plain text ----

  // Position `position` of the row left blank (a used label of the sheet):
  // its lines are spaces as wide as a label's, so the labels after it keep
  // their columns.
  void ComposeBlank(LabelRow& row, int position) {
    ComposeIntoRow(row, position, LabelRecord{}, kNoItems, g_);
  }
  static inline const PrintSettings kNoItems = [] {
    PrintSettings s;
    s.ItemLine.fill(0);
    return s;
  }();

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
      for (const std::string& line : PrintListingHeader(sys_.file(), sys_.fs.Today(), OrderText()))
        AppendLine(header, line);
      PrintBytes(sys_, sys_.program_trap, loc::kPrintListingHeader, header);
      fit_.Count(header);
      top_lines = false;
    }
    LabelRow row;
    for (;;) {
      const size_t unit = held_.size();
      if (top_lines)
        AppendBlankLines(held_, IsTwoSided(g_.FormNumber) && side_ == 2 ? 1 : g_.TopLines);
      row.labels = 0;
      bool moved = false;
      for (int position = 1; position <= g_.Across; ++position) {
        if (blank_ > 0) {
          --blank_;
          ComposeBlank(row, position);
          if (position == g_.Across) ++rows_on_sheet;
          continue;
        }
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
      fit_.KeepWhole(held_, unit);
      Hold({});

      if (Paused()) return Printed::kStopped;
      if (scope_ == kScreenScope || reps_.sample || end_of_selection) {
        CatchUpForm();
        if (sheet_) FormFeed();
        return reps_.sample ? Printed::kStopped : Printed::kAll;
      }
      top_lines = !sheet_ || sheet_full;
      if (sheet_full) {
        rows_on_sheet = 0;
        FormFeed();
      }
    }
  }

  void FormFeed() {
    fit_.Count(kFormFeed);
    Hold(kFormFeed);
  }

  // The order the labels come in, as a listing's header names it: the
  // bulk-mail order of a bulk-sorted set, the sort line for all labels
  // (taken by the sort-line index whatever the search used), and the
  // group's own index order for the group or the label on the screen.
  std::string OrderText() const {
    if (prog_.bulk_order != nullptr && &source_ == prog_.bulk_order) return kBulkMailOrderText;
    if (scope_ == kAllScope) return SortOrderText(1);
    return SortOrderText(sys_.browse().SortOrder);
  }

  PrintProgram& prog_;
  System& sys_;
  const int scope_;
  const Repetitions reps_;
  const int side_;
  LabelSource& source_;
  const PrintGeometry g_;
  const bool sheet_;
  const RunLayout layout_;
  int blank_ = 0;      // positions of the first sheet still to leave blank
  int position_ = 1;   // the next label's position on a stock's sheet
  std::vector<std::string> drawn_;
  LabelReader labels_;
  PageFit fit_;
  std::string held_;   // composed rows not yet written
  std::string spare_;  // the other buffer, which takes what a write leaves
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

// The message on rows 23-25 until a key is pressed.
void ShowRefusal(Console& con, const std::string& message) {
  BlankRows(con, 23, 25);
  con.Put(23, 1, message.substr(0, 79), con.st().HighlightFg);
  if (message.size() > 79) con.Put(24, 1, message.substr(79, 79), con.st().HighlightFg);
  con.Put(25, 1, "Press any key", con.st().KeyLineFg);
  con.GetKey();
  BlankRows(con, 23, 25);
}

// The ready prompt of this run, and how it lays out its labels: on a
// stock (PDF), on a laser sheet form, or neither. False for Esc, and when
// the stock named for the run is unknown (nothing is printed then).
bool AskReady(PrintProgram& prog, RunLayout& layout) {
  System& sys = prog.sys;
  const RunStock stock = ChooseRunStock(prog.settings.FormNumber, sys.printer.label_sheets());
  if (!stock.refusal.empty()) {
    ShowRefusal(sys.con, stock.refusal);
    return false;
  }
  layout.stock = stock.stock;
  if (layout.stock != nullptr)
    return AskSheetReady(prog, layout.stock->labels(), true, layout.choices);
  if (HasLaserSwitch(prog.settings.FormNumber)) {
    const PrintGeometry g = ComputePrintGeometry(prog.FormDescription, prog.settings);
    return AskSheetReady(prog, g.Across * g.RowsPerSheet, false, layout.choices);
  }
  return AskPrinterReady(sys.con);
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
      RunLayout layout;
      if (!AskReady(prog, layout)) break;
      ShowPrintingStarted(sys.con, sys.cs().CurrentFg);
      Selection sel = Select(prog, scope);
      const Printed printed = PrintingRun(prog, scope, *reps, side, *sel.source, layout).Run();
      // What was printed goes to the printer as one job, also when the
      // run was stopped; a destination that fails it gets it again whole.
      Guarded(sys.program_trap, loc::kPrintEndJob, [&] { sys.printer.EndJob(); });
      if (printed == Printed::kStopped || !two_sided) break;
    }
  }
}

}  // namespace qs
