// EnterFilename: asks for a drive and name on the bottom rows, checks the
// form of the name, adds the extension of the kind wanted, opens the file
// and checks it is new or existing as required. Inputs FileKind,
// sys.FileEraseLayout, sys.FilePurpose and ResultFlag 0; result ResultFlag
// (0 accepted and open, 1 gave up).
#pragma once
#include "console/system.h"
#include "labeldata/label_file.h"

namespace qs {

// Opens the file named into sys.labels, the label file in use (kind 0
// replaces it; the other kinds take its place, for callers that have no
// second file to hand).
void EnterFilename(System& sys);
// Kinds 1-11: opens the other file into `other` and leaves the label file
// in use open and locked, so no other program can take it meanwhile; a
// label file named (kinds 1 and 2) stays locked in `other` until the caller
// closes it. Kind 0 always opens into sys.labels.
void EnterFilename(System& sys, LabelFile& other);

}  // namespace qs
