/*
 * Feeds queued keys to polls and waits, taking each from the front.
 */
#include "platform/scripted_terminal.h"

namespace qs {

void ScriptedTerminal::Type(std::string_view text) {
  for (char c : text) queue_.push_back({std::string(1, c), false});
}

void ScriptedTerminal::Keys(std::initializer_list<std::string> keys) {
  for (const auto& k : keys) queue_.push_back({k, false});
}

std::optional<std::string> ScriptedTerminal::PollKey() {
  // Only the front counts: a waiting key behind one that is not stays hidden from polls.
  if (queue_.empty() || !queue_.front().waiting) return std::nullopt;
  ++taken_;
  auto k = queue_.front().key;
  queue_.pop_front();
  return k;
}

std::string ScriptedTerminal::WaitKey(const Screen& screen) {
  // Comes before the empty check, since presenting may queue keys and records the screen a test
  // sees after ScriptExhausted.
  Present(screen);
  if (queue_.empty()) throw ScriptExhausted();
  ++taken_;
  auto k = queue_.front().key;
  queue_.pop_front();
  return k;
}

}  // namespace qs
