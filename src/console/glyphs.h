// The code page 437 arrows the screens show: in captions that point at a
// field and in the key boxes of the arrow keys. They are glyphs on the
// screen, never compared with keys (the keys are in platform/terminal.h).
#pragma once
#include <string>

namespace qs::glyph {

constexpr char kArrowUp = 0x18;
constexpr char kArrowDown = 0x19;
constexpr char kArrowRight = 0x1A;
constexpr char kArrowLeft = 0x1B;

// The names in the key boxes of the arrow key pairs.
inline const std::string kLeftRightKeys{kArrowLeft, ' ', kArrowRight};
inline const std::string kUpDownKeys{kArrowUp, ' ', kArrowDown};

}  // namespace qs::glyph
