#include "console/colour_setup.h"

namespace qs {

void ApplyColourSetUp(System& sys) {
  ConsoleState& st = sys.cs();
  if (st.ColourOn == 1) {
    st.NormalFg = 14;
    st.NormalBg = 1;
    st.KeyLineFg = 11;
    st.HighlightFg = 13;
    sys.con.SetMonochrome(false);
    // The whole-screen colours stand for the display's colours and border.
    st.ScreenFg = 14;
    st.ScreenBg = 1;
    st.CurrentFg = 14;
    st.CurrentBg = 1;
  } else {
    sys.con.SetMonochrome(true);
  }
}

void ToggleColour(System& sys) {
  ConsoleState& st = sys.cs();
  st.ColourOn = st.ColourOn == 1 ? 0 : 1;
  sys.help.WriteColourFlag(st.ColourOn);
  ApplyColourSetUp(sys);
}

}  // namespace qs
