// How the real terminal shows a cell and which system key a typed input is,
// kept free of ncurses types so both can be checked without a terminal.
// Colour numbers returned here are the terminal's (ANSI order: 0 black,
// 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, 8-15 their
// bright forms), not the PC's.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qs {

// What the terminal can show.
struct TerminalCaps {
  int colours = 0;      // the terminal's colour count (0: no colour)
  int colour_pairs = 0;  // how many colour pairs it can define
};

// How one attribute byte is drawn. `pair` is the colour pair to use (0 is
// the terminal's default pair, white on black).
struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

// The terminal colour of PC colour `pc` (0-15); bright colours stay bright
// (8 + the base colour).
int TerminalColourOfPc(int pc);

// How colour pairs are laid out for `caps`: each pair's foreground and
// background in terminal colours. The plan decides between 16 foregrounds
// (bright ones as their own colours) and 8 foregrounds (bright ones drawn
// bold), and falls back to monochrome when the terminal cannot give the
// pairs needed.
struct PairPlan {
  enum class Kind { kMonochrome, kEightColours, kSixteenColours };
  Kind kind = Kind::kMonochrome;
  // Number of pairs the plan uses, counting pair 0.
  int pairs = 0;
  // REQUIRES: 1 <= pair < pairs. The terminal colours of that pair.
  int Foreground(int pair) const;
  int Background(int pair) const;
};
PairPlan PlanPairs(const TerminalCaps& caps);

// The style of attribute byte `attr` (bits 0-3 fg, 4-6 bg, 7 blink).
// In monochrome (the screen's mode, or a terminal without enough colour)
// attribute 7 is normal, 112 reverse, bit 7 blinks, a bright foreground is
// bold, and a light background behind a darker foreground is reverse.
CellStyle StyleOfAttribute(uint8_t attr, bool monochrome, const PairPlan& plan);

// A typed input the terminal reports as a named key.
enum class NamedKey {
  kUp, kDown, kLeft, kRight, kIns, kDel, kBackspace, kEnter, kOther
};

// The system key for a named key (nothing for keys the system ignores).
std::optional<std::string> SystemKeyForNamed(NamedKey k);
// The system keys for one typed character: Return (13 or 10), Backspace (8
// or 127), Esc (27), or the code page 437 byte of a printable character.
// A character code page 437 lacks gives its close plain form, the one the
// contacts import writes (Ł as L, – as -, œ as o then e); one without such
// a form gives nothing and is `unmatched`, for the terminal to beep. Other
// control characters give nothing.
struct TypedKeys {
  std::vector<std::string> keys;
  bool unmatched = false;
  bool operator==(const TypedKeys&) const = default;
};
TypedKeys SystemKeysForCharacter(char32_t c);

// A stand-in for a glyph where the terminal cannot show Unicode: box
// drawing as + - |, blocks and shades as #, anything else outside ASCII ?.
char AsciiStandIn(char32_t glyph);

// The notice shown while the terminal is smaller than the screen.
inline constexpr const char* kTooSmallNotice =
    "Quillstone needs a terminal of at least 80 x 25 - please enlarge this "
    "window";

}  // namespace qs
