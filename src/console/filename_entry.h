// EnterFilename: asks for a drive and name on the bottom rows, checks the
// form of the name, adds the extension of the kind wanted, opens the file
// and checks it is new or existing as required. Inputs FileKind,
// sys.FileEraseLayout, sys.FilePurpose and ResultFlag 0; result ResultFlag
// (0 accepted and open as the label file, 1 gave up).
#pragma once
#include "console/system.h"

namespace qs {

void EnterFilename(System& sys);

}  // namespace qs
