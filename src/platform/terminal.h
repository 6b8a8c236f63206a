// What the console needs from a terminal: show the cells, deliver keys,
// beep. Keys are the system's own: one character, or a zero byte followed by
// a scan code (72 Up, 75 Left, 77 Right, 80 Down, 82 Ins, 83 Del).
#pragma once
#include <optional>
#include <string>

#include "platform/screen.h"

namespace qs {

namespace keys {
// The character codes of the keys that are one character (GetKey's KeyCode).
constexpr int kBackspaceCode = 8;
constexpr int kReturnCode = 13;
constexpr int kEscCode = 27;
// The scan codes that follow the zero byte of a two-byte key.
constexpr int kScanUp = 72;
constexpr int kScanLeft = 75;
constexpr int kScanRight = 77;
constexpr int kScanDown = 80;
constexpr int kScanIns = 82;
constexpr int kScanDel = 83;

// A two-byte key: the zero byte, then its scan code.
inline std::string ScanKey(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}
inline const std::string kUp = ScanKey(kScanUp);
inline const std::string kLeft = ScanKey(kScanLeft);
inline const std::string kRight = ScanKey(kScanRight);
inline const std::string kDown = ScanKey(kScanDown);
inline const std::string kIns = ScanKey(kScanIns);
inline const std::string kDel = ScanKey(kScanDel);
inline const std::string kBackspace(1, static_cast<char>(kBackspaceCode));
inline const std::string kReturn(1, static_cast<char>(kReturnCode));
inline const std::string kEsc(1, static_cast<char>(kEscCode));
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
