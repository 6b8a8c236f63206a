// The change-of-address entry (form 25): the sender's name, old address
// and new address that the back of every card carries.
#include <string>

#include "printing/screen_helpers.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {

// The text cells span columns 46 to 75. Their 30 characters match the width the printed card gives
// each line.
constexpr int kFirstRow = 21, kLastRow = 25, kCaptionCol = 26, kTextCol = 46, kTextWidth = 30;

std::string Repeat(int code, int n) { return std::string(static_cast<size_t>(n), static_cast<char>(code)); }

}  // namespace

void ChangeOfAddressEntry(PrintProgram& prog) {
  Console& con = prog.con();
  const ConsoleState& cs = prog.cs();
  PrintSettings& s = prog.settings;
  BlankRows(con, 20, 22);
  con.Put(20, 1, "Enter the change-of-address information as shown", cs.KeyLineFg);
  DrawEscWhenFinished(con);

  // Each caption comes to 19 characters, filling columns 26 to 44 and leaving one blank before the
  // text. The corner's 17 spaces put its character directly below the one that follows the five in
  // branch, so the two rows join up.
  const std::string pointer(1, static_cast<char>(16));
  const std::string branch = Repeat(196, 5) + static_cast<char>(194) + pointer;
  const std::string corner = std::string(17, ' ') + static_cast<char>(192) + pointer;
  const std::string captions[5] = {
      "  your name " + Repeat(196, 6) + pointer,
      "old address " + branch,
      corner,
      "new address " + branch,
      corner,
  };
  for (int i = 0; i < 5; ++i) {
    con.Put(kFirstRow + i, kCaptionCol, captions[i], cs.HighlightFg);
    // Shows the stored lines first, so that those the user leaves alone are read back from the
    // screen.
    con.PutReverse(kFirstRow + i, kTextCol, s.ChangeOfAddress[i], cs.NormalFg);
  }
  EditFreeArea(con, kFirstRow, kLastRow, kTextCol, kTextCol + kTextWidth - 1);
  // The screen holds the edited text, so the cells must be read before anything else is drawn over
  // them.
  for (int i = 0; i < 5; ++i) s.ChangeOfAddress[i] = con.Read(kFirstRow + i, kTextCol, kTextWidth);
}

}  // namespace qs
