/*
 * Checks the tables and rules that turn PC screen attributes into terminal styles and typed
 * characters into the program's keys. PlanPairs first picks a plan from what the terminal can do;
 * StyleOfAttribute then uses that plan to turn an attribute byte into a colour pair and flags, and
 * the tests ask the plan which colours the pair stands for. All of it works on plain values, so no
 * terminal is opened.
 */
#include "platform/terminal_style.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/cp437.h"
#include "platform/terminal.h"

namespace qs {
namespace {

// The PC has blue in bit 0 and red in bit 2, the terminal the other way round, so the two bits
// change places while green and bright stay. For example 3 (blue and green) becomes 6, and 9
// (bright blue) becomes 12.
TEST(TerminalStyle, PcColoursMapToTerminalNumbering) {
  // Terminal numbering: 0 black, 1 red, 2 green, 3 yellow, 4 blue,
  // 5 magenta, 6 cyan, 7 white; +8 bright.
  const std::pair<int, int> cases[] = {
      {0, 0},  {1, 4},  {2, 2},  {3, 6},  {4, 1},   {5, 5},   {6, 3},   {7, 7},
      {8, 8},  {9, 12}, {10, 10}, {11, 14}, {12, 9}, {13, 13}, {14, 11}, {15, 15},
  };
  for (auto [pc, term] : cases) EXPECT_EQ(TerminalColourOfPc(pc), term) << pc;
}

// Both numbers count: 16 colours with only 64 pairs falls back to eight colours, and 8 colours
// with 32 pairs to monochrome.
TEST(TerminalStyle, PairPlanFollowsTheTerminal) {
  struct Case {
    TerminalCaps caps;
    PairPlan::Kind kind;
  } cases[] = {
      {{256, 65536}, PairPlan::Kind::kSixteenColours},
      {{16, 256}, PairPlan::Kind::kSixteenColours},
      {{16, 64}, PairPlan::Kind::kEightColours},
      {{8, 64}, PairPlan::Kind::kEightColours},
      {{8, 32}, PairPlan::Kind::kMonochrome},
      {{0, 0}, PairPlan::Kind::kMonochrome},
  };
  for (const auto& c : cases) {
    const PairPlan p = PlanPairs(c.caps);
    EXPECT_EQ(p.kind, c.kind) << c.caps.colours << "/" << c.caps.colour_pairs;
    // A plan must never use more pairs than the terminal has.
    EXPECT_LE(p.pairs, c.caps.colour_pairs);
  }
}

TEST(TerminalStyle, SixteenColourPairsCarryEveryAttributeExactly) {
  const PairPlan plan = PlanPairs({256, 65536});
  // Bits 0 to 3 of an attribute are the foreground, 4 to 6 the background and 7 is blink. So 0x9E
  // is foreground 14, background 1 and blinking, which gives terminal colours 11 and 4.
  for (int a = 0; a < 256; ++a) {
    const CellStyle s = StyleOfAttribute(static_cast<uint8_t>(a), false, plan);
    ASSERT_GE(s.pair, 1) << a;
    ASSERT_LT(s.pair, plan.pairs) << a;
    EXPECT_EQ(plan.Foreground(s.pair), TerminalColourOfPc(a & 15)) << a;
    EXPECT_EQ(plan.Background(s.pair), TerminalColourOfPc((a >> 4) & 7)) << a;
    EXPECT_EQ(s.blink, (a & 0x80) != 0) << a;
    // Bright foregrounds have pairs of their own in this plan, so bold must stay off.
    EXPECT_FALSE(s.bold || s.reverse) << a;
  }
}

TEST(TerminalStyle, EightColourPairsDrawBrightAsBold) {
  const PairPlan plan = PlanPairs({8, 64});
  // One set for each foreground and background, at fg * 8 + bg. The 256 attributes fall four to a
  // set, differing only in bright and blink.
  std::set<int> pairs_of_colours[64];
  for (int a = 0; a < 256; ++a) {
    const CellStyle s = StyleOfAttribute(static_cast<uint8_t>(a), false, plan);
    const int fg = a & 7, bg = (a >> 4) & 7;
    ASSERT_GE(s.pair, 0) << a;
    ASSERT_LT(s.pair, plan.pairs) << a;
    if (s.pair == 0) {
      // Pair 0 is the terminal's own white on black.
      EXPECT_TRUE(fg == 7 && bg == 0) << a;
    } else {
      EXPECT_EQ(plan.Foreground(s.pair), TerminalColourOfPc(fg)) << a;
      EXPECT_EQ(plan.Background(s.pair), TerminalColourOfPc(bg)) << a;
    }
    EXPECT_EQ(s.bold, (a & 8) != 0) << a;
    EXPECT_EQ(s.blink, (a & 0x80) != 0) << a;
    pairs_of_colours[fg * 8 + bg].insert(s.pair);
  }
  // Different colour combinations never share a pair.
  std::set<int> all;
  for (const auto& p : pairs_of_colours) {
    // A single entry shows that bright and blink do not change the pair.
    ASSERT_EQ(p.size(), 1u);
    // insert reports false when another combination has already taken this pair.
    EXPECT_TRUE(all.insert(*p.begin()).second);
  }
}

// Background 7 with a dark foreground is drawn reversed, as in 0x70 (112) and 0x71, but 0x7F is
// bold and not reversed. The other rows keep their background out of it: 0x1E is simply bold.
TEST(TerminalStyle, MonochromeAttributes) {
  struct Case {
    uint8_t attr;
    bool reverse, bold, blink;
  } cases[] = {
      {7, false, false, false},     {112, true, false, false},
      {135, false, false, true},    {0x0F, false, true, false},
      {0x71, true, false, false},   {0x1E, false, true, false},
      {0xF0, true, false, true},    {0x7F, false, true, false},
  };
  const PairPlan colour = PlanPairs({256, 65536});
  for (const auto& c : cases) {
    // The screen's monochrome mode and a terminal without colour agree.
    for (const PairPlan& plan : {colour, PlanPairs({0, 0})}) {
      const CellStyle s = StyleOfAttribute(c.attr, true, plan);
      // Mind the order: CellStyle takes pair, bold, blink, reverse, while the rows above list
      // reverse first. The pair is 0 in each case, so no colour is asked for.
      EXPECT_EQ(s, (CellStyle{0, c.bold, c.blink, c.reverse})) << int(c.attr);
      EXPECT_EQ(StyleOfAttribute(c.attr, false, PlanPairs({0, 0})), s) << int(c.attr);
    }
  }
}

TEST(TerminalStyle, TypedCharactersBecomeSystemKeys) {
  using Keys = std::vector<std::string>;
  // No keys with unmatched false means the character is dropped silently; unmatched true asks for
  // a beep. One character may give several keys, as the euro sign gives three.
  struct Case {
    char32_t typed;
    Keys keys;
    bool unmatched;
  } cases[] = {
      {U'\r', {keys::kReturn}, false},  {U'\n', {keys::kReturn}, false},
      {8, {keys::kBackspace}, false},    {127, {keys::kBackspace}, false},
      {27, {keys::kEsc}, false},         {U'a', {"a"}, false},
      {U' ', {" "}, false},              {U'~', {"~"}, false},
      {0x00E9, {"\x82"}, false},         {0x2550, {"\xCD"}, false},  // e acute, double line
      {0x00A0, {"\xFF"}, false},         // no-break space
      // Missing from code page 437: the close plain form the contacts
      // import writes, a letter or several.
      {0x0141, {"L"}, false},            {0x00D4, {"O"}, false},  // L stroke, O circumflex
      {0x2013, {"-"}, false},            {0x0153, {"o", "e"}, false},  // en dash, oe
      {0x20AC, {"E", "U", "R"}, false},  // euro sign
      {0x2003, {" "}, false},            // em space
      {0x0301, {}, false},               // combining acute: left out, no beep
      // No close form: nothing, and a beep.
      {0x263A, {}, true},                // glyph of byte 1: no typed key gives it
      {0x738B, {}, true},                // a Chinese character
      {0, {}, false},                    {1, {}, false},
      {9, {}, false},                    {0x1F, {}, false},
      {0x85, {}, false},                 // C1 control
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemKeysForCharacter(c.typed), (TypedKeys{c.keys, c.unmatched}))
        << uint32_t(c.typed);
}

// A named key without a counterpart gives nullopt, not an empty string.
TEST(TerminalStyle, NamedKeysBecomeSystemKeys) {
  const std::pair<NamedKey, std::optional<std::string>> cases[] = {
      {NamedKey::kUp, keys::kUp},       {NamedKey::kDown, keys::kDown},
      {NamedKey::kLeft, keys::kLeft},   {NamedKey::kRight, keys::kRight},
      {NamedKey::kIns, keys::kIns},     {NamedKey::kDel, keys::kDel},
      {NamedKey::kBackspace, keys::kBackspace},
      {NamedKey::kEnter, keys::kReturn}, {NamedKey::kOther, std::nullopt},
  };
  for (const auto& [named, key] : cases) EXPECT_EQ(SystemKeyForNamed(named), key);
}

TEST(TerminalStyle, AsciiStandInsArePrintable) {
  for (int b = 0; b < 256; ++b) {
    const char c = AsciiStandIn(Cp437ToUnicode(static_cast<uint8_t>(b)));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << b;
  }
  EXPECT_EQ(AsciiStandIn(U'A'), 'A');
}

}  // namespace
}  // namespace qs
