/*
 * Checks the terminal that stands in for a real one in tests. Keys come from two queues: those
 * meant for a wait, which a poll does not see, and type-ahead, which a poll takes in order. A wait
 * also records the screen it was given, and throws ScriptExhausted when no key is left.
 */
#include "platform/scripted_terminal.h"

#include <gtest/gtest.h>

namespace qs {
namespace {

TEST(ScriptedTerminal, QueuedKeysArriveOnlyWhenWaitedFor) {
  ScriptedTerminal t;
  t.Type("ab");
  t.Keys({keys::kLeft});
  EXPECT_FALSE(t.PollKey().has_value());  // nothing typed ahead
  Screen s;
  // Type made two separate keys out of the string "ab".
  EXPECT_EQ(t.WaitKey(s), "a");
  EXPECT_EQ(t.WaitKey(s), "b");
  EXPECT_EQ(t.WaitKey(s), keys::kLeft);
  EXPECT_THROW(t.WaitKey(s), ScriptExhausted);
}

TEST(ScriptedTerminal, TypeAheadIsSeenByPollInOrder) {
  ScriptedTerminal t;
  t.TypeAhead("x");
  t.TypeAhead(keys::kEsc);
  t.Type("y");
  EXPECT_EQ(t.PollKey(), std::optional<std::string>("x"));
  EXPECT_EQ(t.PollKey(), std::optional<std::string>(keys::kEsc));
  EXPECT_FALSE(t.PollKey().has_value());  // "y" comes only to a wait
  EXPECT_EQ(t.WaitKey(Screen{}), "y");
}

TEST(ScriptedTerminal, WaitPresentsTheScreenAndBeepsAreRecorded) {
  ScriptedTerminal t;
  Screen s;
  s.at(3, 4) = Cell{'Q', 0x1E};
  s.cursor = Cursor{3, 4, true, CursorShape::Block};
  t.Type("k");
  t.WaitKey(s);
  EXPECT_EQ(t.last_presented(), s);
  // Changes the screen after the first wait, so the last check can tell a new recording from the
  // old one.
  s.at(3, 5).ch = 'R';
  EXPECT_THROW(t.WaitKey(s), ScriptExhausted);
  EXPECT_EQ(t.last_presented(), s);  // the screen as it stood at the end
  t.Beep();
  t.Beep();
  EXPECT_EQ(t.beeps(), 2);
}

}  // namespace
}  // namespace qs
