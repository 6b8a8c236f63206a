/*
 * Supplies a shared menu caption and the yes/no question, which is a small key menu whose actions
 * return the answer.
 */
#include "printing/screen_helpers.h"

#include <optional>

#include "platform/terminal.h"

namespace qs {

std::array<MenuText, 3> QuitThisMenu(int col) {
  return {{{23, col, "Quit"}, {24, col, "this"}, {25, col, "menu"}}};
}

Answer AskYesNo(Console& con, int row, int col) {
  const auto answer = [&con, row, col](Answer a) {
    // Row, column and answer are copied because the action outlives this call; the console is held
    // by reference.
    return [&con, row, col, a] {
      con.PutReverse(row, col, con.st().KeyText, con.st().NormalFg);
      return std::optional(a);
    };
  };
  const Menu<Answer> menu = {
      MenuCommand<Answer>{.key = "Y", .action = answer(Answer::kYes)},
      {.key = "N", .action = answer(Answer::kNo)},
      {.key = " ", .action = answer(Answer::kNo)},
      {.key = keys::kEsc, .action = [] { return std::optional(Answer::kEsc); }},
  };
  return WaitMenu(con, menu, {row, col});
}

}  // namespace qs
