// The error traps: the error box on rows 19-24 over the current screen,
// Return to resume (how depends on the trap and the failure), Esc to leave
// the program.
#pragma once
#include <functional>
#include <string>

#include "console/console.h"
#include "platform/error_messages.h"
#include "platform/error_trap.h"

namespace qs {

enum class TrapKind { kShared, kManager, kPrinting };

class ErrorBox : public ErrorTrap {
 public:
  ErrorBox(Console& con, TrapKind kind) : con_(con), kind_(kind) {}

  TrapAnswer Failed(int code, int location) override;

  // Shared trap: points at BrowseState::ResultFlag; set to 2 when a
  // filename error inside EnterFilename or TransferIndexBlock is let pass.
  int16_t* result_flag = nullptr;
  // Manager trap: closes the label file and index file before the jump to
  // the file menu after a filename error.
  std::function<void()> close_label_files;
  // Called just before the program ends from the box (Esc): closes files.
  std::function<void()> close_all_files;
  // The box's message line when the user left the program from it with Esc.
  std::string ending_message;
  // Set when the program ended while this box was up (Esc, or an exit
  // signal at its key wait): the failed operation was left unfinished.
  bool ended_in_box = false;

 private:
  Console& con_;
  TrapKind kind_;
};

}  // namespace qs
