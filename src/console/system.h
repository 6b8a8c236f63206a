// Everything one program's screens work with, owned in one place: the
// shared state handed between the programs, the console, the traps, the
// help file, the open label file and its indexes, and the printer. main and
// the scenario tests build one of these.
#pragma once
#include <memory>

#include "console/console.h"
#include "console/console_state.h"
#include "console/error_box.h"
#include "console/help_file.h"
#include "labeldata/data_state.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "labeldata/open_label_file.h"
#include "labeldata/print_settings.h"
#include "labeldata/work_buffer.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/program_switch.h"
#include "platform/terminal.h"

namespace qs {

// The block of state that crosses from one program to the other.
struct SharedState {
  ConsoleState con;
  LabelFileState file;
  BrowseState browse;
};

class System {
 public:
  // Every file call goes through `fs` (tests give one that fails chosen
  // calls).
  System(Terminal& term, Printer& printer, int work_bytes, TrapKind program_trap,
         FileSystem& fs = RealFileSystem());

  FileSystem& fs;

  SharedState shared;
  WorkBuffer work;
  Console con;
  ErrorBox shared_trap;   // the shared routines (console, index files)
  ErrorBox program_trap;  // the label manager's or printing program's own
  HelpFile help;
  // The label file in use; its header values are shared.file and its
  // browsing state shared.browse. The three names below are its parts.
  OpenLabelFile current;
  LabelFile& labels;
  IndexFiles& indexes;
  PendingLists& pending;
  Printer& printer;
  // Starts the partner program (set by main; none in tests that do not
  // switch).
  ProgramSwitch* program_switch = nullptr;

  // Inputs of EnterFilename (FileKind and ResultFlag are in BrowseState).
  int16_t FileEraseLayout = 0;
  std::string FilePurpose;
  // The label record buffer: the label last read, or the one to show when
  // FileKind is above 0.
  LabelRecord RecordBuffer;

  ConsoleState& cs() { return shared.con; }
  LabelFileState& file() { return shared.file; }
  BrowseState& browse() { return shared.browse; }

  // Closes every open file (label, index, help).
  void CloseAll();
  // The same before the partner program is started in place of this one,
  // except that the label file's locked handle is kept for the partner
  // (StartPartner hands it on), so no other program can take the file in
  // between.
  void CloseAllForHandOver();
};

}  // namespace qs
