/*
 * Runs a menu from one table: RunMenu draws it, then hands each key to the matching entry's
 * action, whose MenuStep decides between waiting, redrawing and leaving. Drawing and answering
 * both test IsShown afresh, so an action that changes which keys are shown must return kRedraw for
 * the screen to follow.
 */
#include "printing/menu_keys.h"

#include <string>
#include <string_view>

namespace qs {

int MenuKeyOf(const ConsoleState& cs) {
  // Adding 256 keeps scan codes apart from characters: left arrow, 75, becomes 331, while "K"
  // stays 75. The cast keeps codes above 127 from turning negative.
  if (cs.KeyText.size() == 2 && cs.KeyText[0] == '\0')
    return kScanKey + static_cast<unsigned char>(cs.KeyText[1]);
  return cs.KeyCode;
}

namespace {

bool IsShown(const PrintProgram& prog, const MenuKey& k) {
  return k.shown == nullptr || k.shown(prog);
}

void DrawCaption(PrintProgram& prog, const MenuKey& k) {
  const int fg = prog.cs().KeyLineFg;
  if (!k.three_rows) {
    prog.con().Put(k.row, k.caption_col, k.caption, fg);
    return;
  }
  std::string_view rest = k.caption;
  // One word goes on each of three rows; a fourth word would not be drawn.
  for (int row = k.row - 1; row <= k.row + 1 && !rest.empty(); ++row) {
    const size_t space = rest.find(' ');
    prog.con().Put(row, k.caption_col, rest.substr(0, space), fg);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  }
}

}  // namespace

void DrawMenuKeys(PrintProgram& prog, std::span<const MenuKey> table) {
  for (const MenuKey& k : table) {
    if (!IsShown(prog, k)) continue;
    prog.con().KeyBox(k.row, k.box_col, k.box_width, k.name);
    DrawCaption(prog, k);
  }
}

MenuStep AnswerMenuKey(PrintProgram& prog, std::span<const MenuKey> table) {
  const int key = MenuKeyOf(prog.cs());
  // Unused key slots hold 0, so a zero key would match them.
  if (key == 0) return MenuStep::kWait;
  for (const MenuKey& k : table) {
    if (k.keys[0] != key && k.keys[1] != key) continue;
    // The first entry with this key decides, even when hidden; later ones are not tried.
    if (!IsShown(prog, k) && !k.acts_when_hidden) return MenuStep::kWait;
    return k.action(prog);
  }
  return MenuStep::kWait;
}

void RunMenu(PrintProgram& prog, std::span<const MenuKey> table,
             void (*prepare)(PrintProgram&)) {
  for (;;) {
    if (prepare != nullptr) prepare(prog);
    DrawMenuKeys(prog, table);
    MenuStep step = MenuStep::kWait;
    while (step == MenuStep::kWait) {
      prog.con().GetKey();
      step = AnswerMenuKey(prog, table);
    }
    if (step == MenuStep::kLeave) return;
  }
}

}  // namespace qs
