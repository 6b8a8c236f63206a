/*
 * Turns PC attribute bytes into terminal colour pairs and typed input into system keys. PlanPairs
 * picks a pair layout from the terminal's limits; StyleOfAttribute numbers a cell's pair by that
 * layout, and the plan's Foreground and Background undo the numbering when the pairs are defined.
 * The two sides must therefore change together.
 */
#include "platform/terminal_style.h"

#include "platform/cp437.h"
#include "platform/terminal.h"
#include "platform/transliterate.h"

namespace qs {
namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) in
// the terminal's ANSI order (black, red, green, yellow, blue, magenta,
// cyan, white): blue and red, cyan and brown trade places.
constexpr int kBaseColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Eight-colour pairs are numbered fg * 8 + bg; pair 0 cannot be defined
// and is the terminal's white on black, so white on black (56) and black
// on black (0) trade numbers.
constexpr int kWhiteOnBlack = 7 * 8 + 0;
// Its own inverse, so the same call serves for numbering a pair and for reading the number back.
int SwapDefault(int n) {
  if (n == kWhiteOnBlack) return 0;
  if (n == 0) return kWhiteOnBlack;
  return n;
}

}  // namespace

// Bit 3 is brightness and passes through: PC 9 (bright blue) is 4 + 8 = 12.
int TerminalColourOfPc(int pc) { return kBaseColour[pc & 7] + (pc & 8); }

PairPlan PlanPairs(const TerminalCaps& caps) {
  PairPlan p;
  // 16 foregrounds by 8 backgrounds is 128 pairs, numbered from 1 because pair 0 cannot be
  // defined, hence 129.
  if (caps.colours >= 16 && caps.colour_pairs >= 1 + 16 * 8) {
    p.kind = PairPlan::Kind::kSixteenColours;
    p.pairs = 1 + 16 * 8;
  } else if (caps.colours >= 8 && caps.colour_pairs >= 8 * 8) {
    p.kind = PairPlan::Kind::kEightColours;
    p.pairs = 8 * 8;
  }
  return p;
}

int PairPlan::Foreground(int pair) const {
  if (kind == Kind::kSixteenColours) return TerminalColourOfPc((pair - 1) / 8);
  return TerminalColourOfPc(SwapDefault(pair) / 8);
}

int PairPlan::Background(int pair) const {
  if (kind == Kind::kSixteenColours) return TerminalColourOfPc((pair - 1) % 8);
  return TerminalColourOfPc(SwapDefault(pair) % 8);
}

CellStyle StyleOfAttribute(uint8_t attr, bool monochrome, const PairPlan& plan) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  CellStyle s;
  s.blink = (attr & 0x80) != 0;
  if (monochrome || plan.kind == PairPlan::Kind::kMonochrome) {
    s.bold = (fg & 8) != 0;
    // Attribute 112 has fg 0 and bg 7, so it is reversed; attribute 7 has bg 0 and is not.
    s.reverse = bg > (fg & 7);
    return s;
  }
  if (plan.kind == PairPlan::Kind::kSixteenColours) {
    // Attribute 0x1E (fg 14, bg 1) gives 1 + 112 + 1 = 114; Foreground takes it back as 113 / 8 =
    // 14 and Background as 113 % 8 = 1.
    s.pair = 1 + fg * 8 + bg;
  } else {
    // Brightness has no pair of its own here: attribute 0x0F makes 7 * 8 + 0 = 56, swapped to pair
    // 0, and is drawn bold.
    s.pair = SwapDefault((fg & 7) * 8 + bg);
    s.bold = (fg & 8) != 0;
  }
  return s;
}

std::optional<std::string> SystemKeyForNamed(NamedKey k) {
  switch (k) {
    case NamedKey::kUp: return keys::kUp;
    case NamedKey::kDown: return keys::kDown;
    case NamedKey::kLeft: return keys::kLeft;
    case NamedKey::kRight: return keys::kRight;
    case NamedKey::kIns: return keys::kIns;
    case NamedKey::kDel: return keys::kDel;
    case NamedKey::kBackspace: return keys::kBackspace;
    case NamedKey::kEnter: return keys::kReturn;
    case NamedKey::kOther: break;
  }
  return std::nullopt;
}

TypedKeys SystemKeysForCharacter(char32_t c) {
  switch (c) {
    case U'\r':
    case U'\n': return {{keys::kReturn}};
    case keys::kBackspaceCode:
    case 127: return {{keys::kBackspace}};
    case keys::kEscCode: return {{keys::kEsc}};
    default: break;
  }
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return {};
  const int b = UnicodeToCp437(c);
  // Lower results are not sent as they are, since codes such as 8, 13 and 27 would read as
  // Backspace, Return and Esc.
  if (b >= 0x20) return {{std::string(1, static_cast<char>(b))}};
  std::string utf8;
  AppendUtf8(utf8, c);
  const Cp437Conversion plain = Utf8ToCp437Transliterated(utf8);
  // A combining accent typed alone is left out, not replaced, so it gives no key and is not
  // unmatched.
  if (plain.replaced > 0) return {{}, true};
  TypedKeys typed;
  for (char ch : plain.text) typed.keys.emplace_back(1, ch);
  return typed;
}

char AsciiStandIn(char32_t g) {
  if (g >= 0x20 && g < 0x7F) return static_cast<char>(g);
  // The plain lines are tested before the whole box-drawing range, which would turn them into +.
  if (g == 0x2500 || g == 0x2550) return '-';
  if (g == 0x2502 || g == 0x2551) return '|';
  if (g >= 0x2500 && g <= 0x257F) return '+';
  if (g >= 0x2580 && g <= 0x259F) return '#';
  if (g == 0x00A0) return ' ';
  return '?';
}

}  // namespace qs
