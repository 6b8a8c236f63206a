// lkmn: the Quillstone label manager. Takes no arguments when run; --help
// and --version answer and exit. The terminal is put back to normal on
// every way out: the normal end, the end from the error box, an exit
// signal, and an unexpected failure. Started by the printing program, it
// takes over the state handed to it and goes back to its record screen.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#include "command_line/command_line.h"
#include "command_line/contacts_options.h"
#include "command_line/duplicates_command.h"
#include "console/handover_state.h"
#include "console/help_file_setup.h"
#include "console/partner_program.h"
#include "console/program_start.h"
#include "console/settings_help.h"
#include "console/system.h"
#include "lkmn_locations.h"
#include "manager/screens.h"
#include "platform/curses_terminal.h"
#include "platform/error_trap.h"
#include "platform/printer.h"

#ifndef QUILLSTONE_VERSION
#define QUILLSTONE_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "usage: lkmn [--help | --version | --import ... | --export ... | --duplicates ...]\n";

constexpr const char* kHelpText =
    "lkmn - the Quillstone label manager\n"
    "\n"
    "Keeps mailing lists of name-and-address labels in label files and lets\n"
    "you enter, edit, search, sort and transport them on an 80 x 25 text\n"
    "screen; printing is done by the companion program lkpt.\n"
    "\n"
    "usage: lkmn                                  start the label manager\n"
    "       lkmn --help                           show this text\n"
    "       lkmn --version                        show the version\n"
    "       lkmn --import FILE D:NAME [--map FIELD=HEADER]...\n"
    "       lkmn --export csv|vcard D:NAME [FILE] [--group ITEM=VALUE]...\n"
    "       lkmn --duplicates D:NAME [--mark KEYWORD] [--report FILE]\n"
    "\n"
    "Files:\n"
    "  LKSHELPF.TTT         the help file, in the current directory; it holds\n"
    "                       the title screens, the help text, the table of\n"
    "                       label forms and your colour preference; when it\n"
    "                       is missing or empty, the installed copy\n"
    "                       (share/quillstone beside bin/) is copied in\n"
    "  D:NAME.LKF           a label file on drive D, with its companions\n"
    "                       NAME.XSX .XGX .XPX .XEX .XAX .XKX (indexes) and\n"
    "                       NAME.BMS (bulk-mail sort) on the same drive\n"
    "\n";

// Runs the label manager in the real terminal, from the state the printing
// program handed over when there is one; returns the exit status.
int RunLabelManager(const qs::HandOverState* handed) {
  qs::CursesTerminal term(stdout, stdin, nullptr, handed ? &handed->terminal : nullptr);
  qs::ExecProgramSwitch partner(term.OutsideMode());
  std::unique_ptr<qs::Printer> printer = qs::MakePrinterFromEnvironment();
  qs::System sys(term, *printer, qs::kManagerWorkBufferBytes, qs::TrapKind::kManager);
  sys.program_switch = &partner;
  if (handed) qs::TakeInHandOver(sys, *handed);
  int status = 0;
  try {
    const qs::Next first = qs::StartUp(sys);
    status = qs::RunManager(sys, first);
  } catch (const qs::ProgramEnd& end) {
    status = end.status;
    // 128 + its number: the program ends on an exit signal.
    if (status > 128) qs::SortInBeforeLeaving(sys);
  }
  sys.CloseAll();
  term.Restore();
  for (const qs::ErrorBox* trap : {&sys.shared_trap, &sys.program_trap})
    if (!trap->ending_message.empty())
      std::fprintf(stderr, "lkmn: %s\n", trap->ending_message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (qs::IsContactsCommand(argv[i])) return qs::RunContactsCommand(argc, argv);
  if (const std::optional<int> status = qs::AnswerProgramArguments(
          argc, argv, "lkmn", std::string(kHelpText) + qs::kSettingsHelpText + "\n" + qs::kContactsHelpText +
                                "\n" + qs::kDuplicatesHelpText,
          QUILLSTONE_VERSION, kUsage))
    return *status;
  // Before ncurses starts, so it does not install handlers of its own.
  qs::InstallExitSignalHandlers();
  bool refused = false;
  const std::optional<qs::HandOverState> handed = qs::ReceiveHandOver("lkmn", &refused);
  if (refused) return 2;
  if (!handed) {
    // A returning label manager finds the help file its first start made.
    if (const int status = qs::PrepareHelpFileAtStart("lkmn", QUILLSTONE_SHARE_DIR); status != 0)
      return status;
  }
  // The terminal is restored by its destructor while the exception leaves
  // RunLabelManager, so the message below lands on a normal screen.
  try {
    return RunLabelManager(handed ? &*handed : nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lkmn: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "lkmn: unexpected failure\n");
  }
  return 1;
}
