// GetKey: type-ahead thrown away, KeyText as typed, KeyCode upper-cased.
#include <gtest/gtest.h>

#include <string>

#include "console_fixture.h"

namespace qs::testing {
namespace {

class KeyInput : public ConsoleTest {};

struct KeyCase {
  const char* name;
  std::string key;
  int code;
};

// Takes only the parameter interface, since ConsoleTest already brings gtest's Test base and
// TestWithParam would add a second one.
class GetKeyCode : public ConsoleTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GetKeyCode, GivesKeyAsTypedAndItsCode) {
  term_.Key(GetParam().key);
  con_.GetKey();
  EXPECT_EQ(st_.KeyText, GetParam().key);
  EXPECT_EQ(st_.KeyCode, GetParam().code);
}

// Letters a to z lose 32, so 97 gives 65; 96 and 123 lie just outside that range and stay as they
// are. The high byte must read as 225, not as a negative char. Left and Del give code 0 while
// KeyText still holds the key.
INSTANTIATE_TEST_SUITE_P(
    Keys, GetKeyCode,
    ::testing::Values(KeyCase{"LowerA", "a", 65}, KeyCase{"LowerZ", "z", 90},
                      KeyCase{"UpperQ", "Q", 81}, KeyCase{"Digit", "7", 55},
                      KeyCase{"Backquote", "`", 96}, KeyCase{"Brace", "{", 123},
                      KeyCase{"Return", keys::kReturn, 13}, KeyCase{"Esc", keys::kEsc, 27},
                      KeyCase{"HighByte", std::string(1, '\xE1'), 225},
                      KeyCase{"Left", keys::kLeft, 0}, KeyCase{"Del", keys::kDel, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyInput, GetKeyDiscardsTypedAheadKeys) {
  term_.TypeAhead("x");
  term_.TypeAhead(keys::kEsc);
  term_.Type("y");
  con_.GetKey();
  EXPECT_EQ(st_.KeyText, "y");
  EXPECT_EQ(term_.pending(), 0u);
}

// Only keys typed before the prompt was shown are thrown away: one typed
// once it is on the screen answers it.
TEST_F(KeyInput, AKeyTypedOnceThePromptIsShownIsKept) {
  term_.TypeAhead("x");
  // Arrives while GetKey is presenting the screen, so type-ahead must be dropped before that step;
  // dropping it afterwards would lose y too.
  term_.TypeOnPresent("y");
  con_.GetKey();
  EXPECT_EQ(st_.KeyText, "y");
  EXPECT_EQ(term_.pending(), 0u);
}

TEST_F(KeyInput, GetKeyShowsTheScreenBeforeWaitingWithoutMovingTheCursor) {
  con_.Put(3, 3, "shown", 14);
  term_.Type("k");
  con_.GetKey();
  EXPECT_EQ(term_.last_presented().Text(3, 3, 5), "shown");
  EXPECT_FALSE(term_.last_presented().cursor.visible);
}

TEST_F(KeyInput, PollKeyTakesOnlyWaitingKeys) {
  std::string key;
  term_.Type("a");
  // A key still to come is not taken and stays pending. Clear then removes it, so only b can
  // answer the second poll.
  EXPECT_FALSE(con_.PollKey(&key));
  EXPECT_EQ(term_.pending(), 1u);
  term_.Clear();
  term_.TypeAhead("b");
  ASSERT_TRUE(con_.PollKey(&key));
  EXPECT_EQ(key, "b");
}

}  // namespace
}  // namespace qs::testing
