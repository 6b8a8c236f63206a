// lkpt: the Quillstone printing program. The label manager starts it in its
// own place when the user prints, handing over its state and its screen;
// lkpt draws over that screen and, when the user leaves, starts the label
// manager again. Started by hand, with no state, it says so and exits 2.
// --help, --version and --sheets (the table of label stock) answer and
// exit. The terminal is put back to normal
// on every way out: the normal end, the end from the error box, an exit
// signal, and an unexpected failure.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#include "console/handover_state.h"
#include "console/partner_program.h"
#include "console/program_start.h"
#include "console/settings_help.h"
#include "console/system.h"
#include "lkpt_locations.h"
#include "platform/curses_terminal.h"
#include "platform/error_trap.h"
#include "platform/label_stock.h"
#include "platform/printer.h"
#include "printing/print_menu.h"
#include "printing/print_screens.h"

#ifndef QUILLSTONE_VERSION
#define QUILLSTONE_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage = "usage: lkpt [--help | --version | --sheets]\n";

constexpr const char* kNotStartedByManager =
    "lkpt: lkpt is started from the label manager: run lkmn and press P on the "
    "record screen\n";

constexpr const char* kHelpText =
    "lkpt - the Quillstone printing program\n"
    "\n"
    "Prints labels, listings, change-of-address cards and I.D. mailers from a\n"
    "label file on 34 kinds of forms. It is started by the label manager lkmn\n"
    "when you press P on its record screen, works on the label file and the\n"
    "search group you had there, and goes back to lkmn when you leave its\n"
    "print menu. It is not started by hand.\n"
    "\n"
    "usage: lkpt --help       show this text\n"
    "       lkpt --version    show the version\n"
    "       lkpt --sheets     list the label stock PDF output can print on\n"
    "\n"
    "Files:\n"
    "  LKSHELPF.TTT         the help file, in the current directory; it holds\n"
    "                       the help text and the table of label forms\n"
    "  D:NAME.LKF           the label file; records 1-8 keep the print\n"
    "                       settings, written back when you leave\n"
    "  D:NAME.BMS           the bulk-mail sort file on the same drive\n"
    "\n";

// What lkpt adds to the settings both programs read.
constexpr const char* kSheetsHelpText =
    "  QUILLSTONE_SHEET     the label stock PDF output places labels on, by\n"
    "                       its number (5160, L7163 ...; lkpt --sheets lists\n"
    "                       them); it applies to the label forms 1-24, 31, 32.\n"
    "                       Unset, forms 9, 10 and 11 print on 5161, 5160 and\n"
    "                       5196 (on A4: L7162, L7160, L7161)\n"
    "\n"
    "Printing on sheets: the ready prompt of a run on sheets offers N, the\n"
    "first label to print on a partly used sheet (the labels before it stay\n"
    "blank), and in PDF output O, thin grey outlines of the sheet's labels\n"
    "for a test print on plain paper.\n";

// Runs the printing program in the real terminal from the handed state;
// returns the exit status.
int RunPrintingProgram(const qs::HandOverState& handed) {
  qs::CursesTerminal term(stdout, stdin, nullptr, &handed.terminal);
  qs::ExecProgramSwitch partner(term.OutsideMode());
  std::unique_ptr<qs::Printer> printer = qs::MakePrinterFromEnvironment();
  qs::System sys(term, *printer, qs::kPrintingWorkBufferBytes, qs::TrapKind::kPrinting);
  sys.program_switch = &partner;
  qs::TakeInHandOver(sys, handed);
  int status = 0;
  try {
    qs::PrintProgram prog(sys);
    qs::PrintProgramStartUp(prog);
    qs::RunPrinting(prog);
  } catch (const qs::ProgramEnd& end) {
    status = end.status;
  }
  sys.CloseAll();
  term.Restore();
  for (const qs::ErrorBox* trap : {&sys.shared_trap, &sys.program_trap})
    if (!trap->ending_message.empty())
      std::fprintf(stderr, "lkpt: %s\n", trap->ending_message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--sheets") == 0) {
    std::fputs(qs::LabelStockTable().c_str(), stdout);
    return 0;
  }
  if (const std::optional<int> status =
          qs::AnswerProgramArguments(argc, argv, "lkpt",
                                     std::string(kHelpText) + qs::kSettingsHelpText +
                                         kSheetsHelpText,
                                     QUILLSTONE_VERSION, kUsage))
    return *status;
  // Before ncurses starts, so it does not install handlers of its own.
  qs::InstallExitSignalHandlers();
  bool refused = false;
  const std::optional<qs::HandOverState> handed = qs::ReceiveHandOver("lkpt", &refused);
  if (refused) return 2;
  if (!handed) {
    std::fputs(kNotStartedByManager, stderr);
    return 2;
  }
  // The terminal is restored by its destructor while the exception leaves
  // RunPrintingProgram, so the message below lands on a normal screen.
  try {
    return RunPrintingProgram(*handed);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lkpt: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "lkpt: unexpected failure\n");
  }
  return 1;
}
