// The indexes of a label file just opened, made again from its labels when
// they may not hold exactly its live labels (a program ended before it had
// sorted its changes in, or a merge lost entries): every program that goes
// on to change the file does this first, or its next merge would take the
// unsorted mark off over indexes that miss labels.
#pragma once
#include "console/system.h"
#include "labeldata/index_files.h"

namespace qs {

// `indexes` belongs to a file whose header was just read. Shows "records
// sorting ...." on the status line while the indexes are made again; true
// when they were.
bool HealIndexesOnOpen(System& sys, IndexFiles& indexes);

}  // namespace qs
