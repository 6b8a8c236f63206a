/*
 * Matches a key, draws one entry and repeats RunMenu until an action leaves, for the menu
 * templates.
 */
#include "console/key_menu.h"

namespace qs {

bool KeySelects(const ConsoleState& st, std::string_view key) {
  if (key.size() != 1) return st.KeyText == key;
  // KeyCode holds a one-character key with its letters as capitals.
  if (st.KeyText.size() != 1) return false;
  // Folds only a to z, as KeyCode does: "p" (112) becomes 80 and matches either case typed.
  int code = static_cast<unsigned char>(key[0]);
  if (code >= 'a' && code <= 'z') code -= 32;
  return st.KeyCode == code;
}

void DrawMenuEntry(Console& con, const MenuBox& box, const std::array<MenuText, 3>& caption) {
  // The box comes first because KeyBox clears to its right, which would wipe captions already
  // drawn there.
  if (box.width > 0) con.KeyBox(box.row, box.col, box.width, box.name, box.reverse);
  for (const MenuText& t : caption) {
    if (t.text.empty()) continue;
    if (box.reverse)
      con.PutReverse(t.row, t.col, t.text, con.st().KeyLineFg);
    else
      con.Put(t.row, t.col, t.text, con.st().KeyLineFg);
  }
}

void RunMenuUntilLeft(Console& con, const Menu<MenuNext>& menu,
                      const std::function<void()>& prepare, MenuCursor cursor) {
  do {
    if (prepare) prepare();
  } while (RunMenu(con, menu, cursor) == MenuNext::kRedraw);
}

}  // namespace qs
