// Starting the partner program in place of this one, and taking over the
// state a partner handed to this process.
//
// The state travels in a private memory file (memfd): written, sealed
// against change, made mode 0600, and inherited across exec under the
// descriptor number named in QUILLSTONE_HANDOVER_FD. Nothing of it touches
// a directory, so no other user can plant or read a state. The receiver
// still checks what it is given before trusting it: a regular file, owned
// by this user, not readable or writable by anyone else, of a sane size.
//
// The partner is looked for only in the directory of the running program's
// own executable (/proc/self/exe), never in the current directory, so a
// program file lying in a data folder is never run.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qs {

// The environment variable that carries the descriptor number.
inline constexpr const char* kHandOverFdVariable = "QUILLSTONE_HANDOVER_FD";
// No state is larger than this; anything larger is refused unread.
constexpr int64_t kMaxHandOverBytes = 1 << 20;

// A handed state (or the way it came) that this process will not use. The
// message says why, in words for the user.
struct HandOverRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The terminal's settings from before the first program took it over,
// opaque to everyone but the terminal backend. It travels with the state so
// that whichever program ends last gives the user's terminal back as it was.
struct TerminalMode {
  static constexpr int kCapacity = 64;
  std::array<uint8_t, kCapacity> bytes{};
  uint16_t size = 0;  // 0: unknown
  bool operator==(const TerminalMode&) const = default;
};

// The directory of the running program's executable, without a trailing
// slash. Throws IoError (53) when it cannot be found.
std::string OwnProgramDirectory();

// How a program starts its partner. The real one execs; tests record.
class ProgramSwitch {
 public:
  virtual ~ProgramSwitch() = default;
  // The terminal mode to hand on with the state.
  virtual TerminalMode OutsideTerminalMode() const = 0;
  // Starts `program` (a bare file name, looked for beside this program's
  // executable) in place of this process, handing it `state`. Returns only
  // by throwing IoError (the partner missing, not executable, or no memory
  // for the state); the process is then as it was before the call.
  virtual void StartInPlace(const std::string& program, std::string_view state) = 0;
};

class ExecProgramSwitch : public ProgramSwitch {
 public:
  explicit ExecProgramSwitch(const TerminalMode& mode) : mode_(mode) {}
  TerminalMode OutsideTerminalMode() const override { return mode_; }
  void StartInPlace(const std::string& program, std::string_view state) override;

 private:
  TerminalMode mode_;
};

// The state this process was handed, read and released (the variable is
// removed, the descriptor closed). Nothing when the process was started
// without one. Throws HandOverRefused when a descriptor is named but it or
// its file is not acceptable.
std::optional<std::string> TakeHandedOverState();

// The checks on a handed state file as a pure rule: the reason for
// refusing a file of this type, owner, mode and size, or "" when it is
// acceptable. `is_regular` false covers pipes, sockets and devices.
std::string HandOverFileFault(bool is_regular, uint32_t owner, uint32_t mode,
                              int64_t size, uint32_t own_uid);

}  // namespace qs
