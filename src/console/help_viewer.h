// ViewHelp: the help section ContextSection over the current screen, paged
// with the arrows, printed with P, and the screen put back on Return.
#pragma once
#include "console/system.h"

namespace qs {

void ViewHelp(System& sys);
// ViewHelp of help section `section`; ContextSection is put back after.
void ViewHelpSection(System& sys, int16_t section);

}  // namespace qs
