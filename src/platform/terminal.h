// What the console needs from a terminal: show the cells, deliver keys,
// beep. Keys are the system's own: one character, or a zero byte followed by
// a scan code (72 Up, 75 Left, 77 Right, 80 Down, 82 Ins, 83 Del).
#pragma once
#include <optional>
#include <string>

#include "platform/screen.h"

namespace qs {

namespace keys {
inline const std::string kUp = std::string("\0H", 2);     // scan 72
inline const std::string kLeft = std::string("\0K", 2);   // scan 75
inline const std::string kRight = std::string("\0M", 2);  // scan 77
inline const std::string kDown = std::string("\0P", 2);   // scan 80
inline const std::string kIns = std::string("\0R", 2);    // scan 82
inline const std::string kDel = std::string("\0S", 2);    // scan 83
inline const std::string kBackspace = "\x08";
inline const std::string kReturn = "\r";
inline const std::string kEsc = "\x1b";
}  // namespace keys

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings the display up to date with `screen`: cells, cursor, mode.
  // Only what changed since the last call need be sent.
  virtual void Present(const Screen& screen) = 0;
  // A waiting key, without waiting; nothing when no key is waiting.
  virtual std::optional<std::string> PollKey() = 0;
  // Waits for a key. The backend may present `screen` again meanwhile
  // (after a resize, for instance).
  virtual std::string WaitKey(const Screen& screen) = 0;
  virtual void Beep() = 0;
};

}  // namespace qs
