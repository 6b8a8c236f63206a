// A terminal for tests: keys come from a queue, the presented screen is
// kept, beeps are counted. When a routine waits for a key and none is left
// the script has run out: ScriptExhausted is thrown so the test ends at that
// point with the screen as it stood.
#pragma once
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>
#include <string_view>

#include "platform/terminal.h"

namespace qs {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("scripted terminal: no keys left") {}
};

class ScriptedTerminal : public Terminal {
 public:
  // Queues each character of `text` as a one-character key. Queued keys
  // arrive when a routine waits for a key: a poll does not see them.
  void Type(std::string_view text);
  // Queues keys as given (one- or two-character keys, e.g. keys::kLeft).
  void Keys(std::initializer_list<std::string> keys);
  void Key(const std::string& key) { queue_.push_back({key, false}); }
  // A key that is already waiting when it comes to the front of the queue:
  // typed ahead or pressed during output. A poll (PrintPause, the flush at
  // the start of GetKey and EditLine) takes it.
  void TypeAhead(const std::string& key) { queue_.push_back({key, true}); }
  // A key typed as soon as the next screen is presented (the user answers
  // the prompt just shown): waiting from that Present on.
  void TypeOnPresent(const std::string& key) { on_present_.push_back(key); }
  size_t pending() const { return queue_.size(); }
  void Clear() { queue_.clear(); }

  void Present(const Screen& screen) override {
    last_ = screen;
    ++presents_;
    for (std::string& key : on_present_) queue_.push_back({std::move(key), true});
    on_present_.clear();
  }
  std::optional<std::string> PollKey() override;
  std::string WaitKey(const Screen& screen) override;
  void Beep() override { ++beeps_; }

  const Screen& last_presented() const { return last_; }
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  // How many keys were taken by WaitKey and PollKey together.
  int keys_taken() const { return taken_; }

 private:
  struct Queued {
    std::string key;
    bool waiting;
  };
  std::deque<Queued> queue_;
  std::vector<std::string> on_present_;
  Screen last_;
  int beeps_ = 0;
  int presents_ = 0;
  int taken_ = 0;
};

}  // namespace qs
