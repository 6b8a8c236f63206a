#include "console/partner_program.h"

#include "platform/handed_file.h"
#include "platform/io_error.h"

namespace qs {

void StartPartner(System& sys, const char* program) {
  if (sys.program_switch == nullptr)
    throw IoError(err::kFileNotFound, "no partner program in this run");
  HandOverState state;
  state.shared = sys.shared;
  state.screen = sys.con.screen();
  state.terminal = sys.program_switch->OutsideTerminalMode();
  // The encoding is done before the terminal is touched; an over-long text
  // is a fault of this program and is reported like a missing partner.
  std::string bytes;
  try {
    bytes = EncodeHandOverState(state);
  } catch (const HandOverRefused&) {
    throw IoError(err::kUnrecoverable, "state cannot be handed over");
  }
  // The label file's handle, with its lock, stays open across the start.
  const int held = sys.labels.held_handle();
  auto keep = [&](bool on) {
    if (held < 0) return;
    try {
      sys.fs.KeepAcrossStart(held, on);
    } catch (const IoError&) {
      on = false;  // not handed on: the partner opens the file by name
    }
    NameHandedFile(on ? held : -1);
  };
  keep(true);
  try {
    sys.program_switch->StartInPlace(program, bytes);
  } catch (...) {
    keep(false);
    throw;
  }
  keep(false);
}

void TakeInHandOver(System& sys, const HandOverState& state) {
  sys.labels.TakeHandedHandle(TakeHandedFile());
  sys.shared = state.shared;
  sys.con.screen() = state.screen;
}

}  // namespace qs
