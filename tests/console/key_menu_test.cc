// The key tables: which entry a key selects (letters in either case,
// two-byte keys exactly), guards that withhold a key, actions that keep the
// menu waiting, and drawing in table order with the entries only shown
// while offered.
#include "console/key_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_fixture.h"
#include "platform/terminal.h"

namespace qs::testing {
namespace {

class KeyMenuTest : public ConsoleTest {
 protected:
  // A menu whose actions note what ran: "A" ends with 1, "b" with 2, Left
  // with 3, Return with 4, "H" notes "help" and keeps waiting, "G" (guarded
  // by `offer_g`) ends with 5, and a second "G" entry after it ends with 6.
  Menu<int> Sample() {
    const auto ends = [this](const char* what, int value) {
      return [this, what, value] {
        ran.push_back(what);
        return std::optional(value);
      };
    };
    return {
        {.key = "A", .box = {3, 1, 1, "A"}, .caption = {{{3, 7, "Add"}}}, .action = ends("A", 1)},
        {.key = "b", .box = {3, 20, 1, "B"}, .caption = {{{3, 26, "Back"}}}, .action = ends("b", 2)},
        {.key = keys::kLeft, .action = ends("left", 3)},
        {.key = keys::kReturn, .action = ends("return", 4)},
        {.key = "H",
         .action = [this]() -> std::optional<int> {
           ran.push_back("help");
           return std::nullopt;
         }},
        {.key = "G",
         .box = {6, 1, 1, "G"},
         .caption = {{{5, 7, "Go"}, {7, 7, "on"}}},
         .guard = [this] { return offer_g; },
         .shown_when_offered = true,
         .action = ends("G", 5)},
        {.key = "G", .action = ends("G2", 6)},
    };
  }

  std::optional<int> Press(const Menu<int>& menu, const std::string& key) {
    st_.KeyText = key;
    st_.KeyCode = 0;
    if (key.size() == 1) {
      int code = static_cast<unsigned char>(key[0]);
      if (code >= 'a' && code <= 'z') code -= 32;
      st_.KeyCode = static_cast<int16_t>(code);
    }
    return DispatchKey(st_, menu);
  }

  std::string Text(int row, int col, int width) { return con_.Read(row, col, width); }

  std::vector<std::string> ran;
  bool offer_g = true;
};

TEST_F(KeyMenuTest, KeySelectsItsEntryOnly) {
  struct Case {
    std::string key;
    std::optional<int> result;
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {"A", 1, {"A"}},
      {"a", 1, {"A"}},  // letters in either case
      {"B", 2, {"b"}},  // a table key given in lower case
      {keys::kLeft, 3, {"left"}},
      {keys::kRight, std::nullopt, {}},  // a two-byte key is matched exactly
      {keys::kReturn, 4, {"return"}},
      {"H", std::nullopt, {"help"}},  // ran, but keeps waiting
      {"Z", std::nullopt, {}},
      {std::string("\0A", 2), std::nullopt, {}},  // a scan code is no letter
  };
  const Menu<int> menu = Sample();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ran.clear();
    EXPECT_EQ(Press(menu, c.key), c.result);
    EXPECT_EQ(ran, c.ran);
  }
}

TEST_F(KeyMenuTest, GuardWithholdsTheEntryAndTheNextOneForTheKeyTakesOver) {
  const Menu<int> menu = Sample();
  EXPECT_EQ(Press(menu, "G"), 5);
  offer_g = false;
  ran.clear();
  EXPECT_EQ(Press(menu, "g"), 6);
  EXPECT_EQ(ran, std::vector<std::string>{"G2"});
}

TEST_F(KeyMenuTest, WaitMenuGoesOnUntilAnActionEndsIt) {
  const Menu<int> menu = Sample();
  term_.Keys({"x", "h", keys::kRight, "h", "b", "A"});
  EXPECT_EQ(WaitMenu(con_, menu, {4, 9}), 2);
  EXPECT_EQ(ran, (std::vector<std::string>{"help", "help", "b"}));
  EXPECT_FALSE(con_.screen().cursor.visible);  // shown only while waiting
}

TEST_F(KeyMenuTest, DrawsBoxesAndCaptionsInTableOrderOnlyWhileOffered) {
  FillPattern();
  DrawMenu(con_, Sample());
  EXPECT_EQ(Text(3, 3, 1), "A");
  EXPECT_EQ(Text(3, 7, 3), "Add");
  // The second box clears to its right but not the first entry's caption.
  EXPECT_EQ(Text(3, 22, 1), "B");
  EXPECT_EQ(Text(3, 26, 4), "Back");
  EXPECT_EQ(at(3, 26).attr, 11 + 16);  // captions in the key-line colour
  EXPECT_EQ(Text(5, 7, 2), "Go");
  EXPECT_EQ(Text(7, 7, 2), "on");

  FillPattern();
  const Screen before = con_.screen();
  offer_g = false;
  DrawMenu(con_, Sample());
  for (int row = 5; row <= 7; ++row)
    for (int col = 1; col <= kCols; ++col) ASSERT_EQ(at(row, col), before.at(row, col));
}

TEST_F(KeyMenuTest, ReversedBoxReversesItsNameAndCaption) {
  const Menu<int> menu = {
      {.key = keys::kEsc, .box = {24, 34, 3, "Esc", true}, .caption = {{{24, 42, "Quit"}}}}};
  DrawMenu(con_, menu);
  EXPECT_EQ(Text(24, 36, 3), "Esc");
  // The key-line colour behind the text is written as 7, the highest background.
  const uint8_t reversed = 1 + 16 * 7;
  EXPECT_EQ(at(24, 36).attr, reversed);
  EXPECT_EQ(at(24, 42).attr, reversed);
  EXPECT_EQ(at(23, 34).attr, reversed);
}

// An entry drawn only while `shown` holds still acts on its key when it is
// not drawn; its guard alone withholds the key.
TEST_F(KeyMenuTest, ShownHidesTheBoxButTheKeyStillActs) {
  bool show = false;
  const Menu<int> menu = {{.key = "R",
                           .box = {24, 1, 1, "R"},
                           .caption = {{{24, 7, "Return address"}}},
                           .shown = [&show] { return show; },
                           .action = [] { return std::optional(7); }}};
  FillPattern();
  const Screen before = con_.screen();
  DrawMenu(con_, menu);
  for (int row = 23; row <= 25; ++row)
    for (int col = 1; col <= kCols; ++col) ASSERT_EQ(at(row, col), before.at(row, col));
  EXPECT_EQ(Press(menu, "r"), 7);
  show = true;
  DrawMenu(con_, menu);
  EXPECT_EQ(Text(24, 3, 1), "R");
  EXPECT_EQ(Text(24, 7, 14), "Return address");
}

// A menu that stands until left: each kRedraw prepares and draws it again,
// a key that keeps waiting does not, and kLeave ends it.
TEST_F(KeyMenuTest, RunMenuUntilLeftDrawsAgainAfterRedrawOnly) {
  int prepared = 0;
  const Menu<MenuNext> menu = {
      MenuCommand<MenuNext>{.key = "A", .action = [] { return std::optional(MenuNext::kRedraw); }},
      {.key = "W", .action = []() -> std::optional<MenuNext> { return std::nullopt; }},
      {.key = keys::kReturn, .action = [] { return std::optional(MenuNext::kLeave); }},
  };
  term_.Keys({"w", "a", "w", "w", "a", keys::kReturn, "a"});
  RunMenuUntilLeft(con_, menu, [&prepared] { ++prepared; });
  EXPECT_EQ(prepared, 3);  // the first drawing and two redraws
  EXPECT_EQ(term_.pending(), 1u);  // the key after Return is not read
}

}  // namespace
}  // namespace qs::testing
