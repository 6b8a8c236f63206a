// The print menu. For now it knows only its way out: Return leaves the
// program for the label manager. The form arrows, setup, print and help
// keys, the form status rows and the prompt lines come with the print menu
// screen itself.
#include "platform/terminal.h"
#include "printing/print_screens.h"

namespace qs::printing {

Next PrintMenu(System& sys) {
  for (;;) {
    sys.con.HideCursor();
    sys.con.GetKey();
    if (sys.cs().KeyText == keys::kReturn) return Next::kLeave;
  }
}

}  // namespace qs::printing
