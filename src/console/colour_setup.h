// The colour set-up both programs share: the colour flag (ColourOn) kept in
// the help file's preference record picks the console's colours and the
// display mode.
#pragma once
#include "console/system.h"

namespace qs {

// Sets the colour variables and the display mode from ColourOn: with colour,
// yellow on blue with light cyan keys and light magenta highlights (the
// whole-screen colours too); without, monochrome and the colour variables
// left as they are.
void ApplyColourSetUp(System& sys);

// Switches ColourOn, writes it to the help file's preference record and
// applies it.
void ToggleColour(System& sys);

}  // namespace qs
