// A screen's keys as one table, in the manner of a command table: each
// entry names the key that selects it, the key box and caption that show
// it, the guard that says whether it is offered and the action it runs.
// One routine draws a table and one dispatches a key through it, so the
// screens of both programs carry only their tables.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace qs {

// A key box as Console::KeyBox draws it; width 0 draws none.
struct MenuBox {
  int row = 0;
  int col = 0;
  int width = 0;
  std::string name;
  bool reverse = false;  // box, name and caption in reverse video
};

// A caption line beside a key box, in the key-line colour; an empty text is
// not drawn.
struct MenuText {
  int row = 0;
  int col = 0;
  std::string text;
};

// g++ 12 stops with an internal error on a braced menu whose entries leave
// out the box or caption while nothing has yet instantiated
// MenuCommand<Result> in that file; naming the type in the first entry
// (MenuCommand<Result>{.key = ...}) instantiates it first.
template <class Result>
struct MenuCommand {
  // The key: one character (a letter selects in either case) or a two-byte
  // key such as keys::kLeft; empty for an entry that is only shown.
  std::string key{};
  MenuBox box{};
  std::array<MenuText, 3> caption{};
  // Empty: always offered. A key whose guard is false does nothing.
  std::function<bool()> guard{};
  // Drawn only while the guard offers it.
  bool shown_when_offered = false;
  // Drawn only while this holds (empty: as above). Unlike the guard it does
  // not withhold the key: a key whose box is not drawn still acts.
  std::function<bool()> shown{};
  // A value ends the wait with it; nothing keeps waiting for the next key.
  std::function<std::optional<Result>()> action{};
};

template <class Result>
using Menu = std::vector<MenuCommand<Result>>;

// Where the cursor stands while a menu waits; row 0 leaves it alone.
struct MenuCursor {
  int row = 0;
  int col = 0;
};

// True when the key GetKey read last (KeyText and KeyCode) is `key`.
bool KeySelects(const ConsoleState& st, std::string_view key);

// Draws one entry's key box and caption lines, in table order.
void DrawMenuEntry(Console& con, const MenuBox& box, const std::array<MenuText, 3>& caption);

// Draws every entry of `menu` that is shown, in table order (a key box
// clears the rows to its right, so later entries stand right of earlier
// ones).
template <class Result>
void DrawMenu(Console& con, const Menu<Result>& menu) {
  for (const MenuCommand<Result>& c : menu) {
    if (c.shown && !c.shown()) continue;
    if (!c.shown_when_offered || !c.guard || c.guard()) DrawMenuEntry(con, c.box, c.caption);
  }
}

// Runs the first entry that the last key selects and whose guard offers it;
// nothing when no entry does or the action keeps waiting.
template <class Result>
std::optional<Result> DispatchKey(const ConsoleState& st, const Menu<Result>& menu) {
  for (const MenuCommand<Result>& c : menu) {
    if (c.key.empty() || !KeySelects(st, c.key)) continue;
    if (c.guard && !c.guard()) continue;
    if (!c.action) return std::nullopt;
    return c.action();
  }
  return std::nullopt;
}

// Waits for keys (GetKey, with the cursor at `cursor` meanwhile) and
// dispatches each until an action ends the wait; returns its value.
template <class Result>
Result WaitMenu(Console& con, const Menu<Result>& menu, MenuCursor cursor = {}) {
  for (;;) {
    if (cursor.row != 0) con.ShowCursorAt(cursor.row, cursor.col);
    con.GetKey();
    if (cursor.row != 0) con.HideCursor();
    if (std::optional<Result> r = DispatchKey(con.st(), menu)) return *r;
  }
}

// DrawMenu, then WaitMenu.
template <class Result>
Result RunMenu(Console& con, const Menu<Result>& menu, MenuCursor cursor = {}) {
  DrawMenu(con, menu);
  return WaitMenu(con, menu, cursor);
}

// What an action of a menu that stands until it is left returns.
enum class MenuNext {
  kRedraw,  // the action drew over the menu: draw it again, then wait
  kLeave,   // the menu ends
};

// Until an action returns kLeave: `prepare` (when given), DrawMenu, then
// WaitMenu; kRedraw goes round again. An action that keeps waiting
// (nothing) leaves the menu as it stands.
void RunMenuUntilLeft(Console& con, const Menu<MenuNext>& menu,
                      const std::function<void()>& prepare = {}, MenuCursor cursor = {});

}  // namespace qs
