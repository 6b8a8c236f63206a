// One open label file with everything that belongs to it: the file, its
// header values, its six index files with their merge and search, and the
// index changes queued for them. A program holds one as its current label
// file; transport holds a second for the other label file, so that labels
// saved there and their merges use that file's own header and pending
// lists and never touch the current one's.
//
// The header values and browsing state may live elsewhere (the current
// file's travel in the state handed between the programs); a bundle made
// without them owns its own.
#pragma once
#include "labeldata/data_state.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "labeldata/work_buffer.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"

namespace qs {

class OpenLabelFile {
 public:
  // With its own header values and browsing state (FileKind 0, no bulk
  // mode): its merges write its own header record and empty its own lists.
  OpenLabelFile(ErrorTrap& trap, WorkBuffer& work, FileSystem& fs)
      : OpenLabelFile(trap, work, fs, own_state_, own_browse_) {}
  // With header values and browsing state kept by the caller.
  OpenLabelFile(ErrorTrap& trap, WorkBuffer& work, FileSystem& fs, LabelFileState& state,
                BrowseState& browse)
      : state(state), browse(browse), labels(trap, fs),
        indexes(trap, work, labels, state, browse, pending) {}
  OpenLabelFile(const OpenLabelFile&) = delete;
  OpenLabelFile& operator=(const OpenLabelFile&) = delete;

  // Takes `dos_name` ("B:NAME.LKF") as this bundle's file: its name and
  // its six index-file names (the header values are read or created by
  // the caller).
  void Name(const std::string& dos_name);
  // Closes the open index and the file.
  void Close();

  // A bulk load into this file (an import, a copy into it) gathers
  // batches of ImportBatch(RecordCount) additions. SizeImportBatch sets the
  // batch for the file as it is, and has the file written as a bulk load
  // (LabelFile::BeginBulkLoad) until it is closed or EndBulkLoad.
  // MergeImportBatch takes a full batch and holds it, sorted, merging the
  // batches held into the index files once they are HeldBeforeMerge many
  // labels; MergeAll, at the end, merges everything held and queued. After
  // either, when everything went in, the next batch is sized.
  void SizeImportBatch();
  void MergeImportBatch();
  void MergeAll();

 private:
  // Declared first: the references below may be bound to them.
  LabelFileState own_state_;
  BrowseState own_browse_;

 public:
  LabelFileState& state;
  BrowseState& browse;
  PendingLists pending;
  LabelFile labels;
  IndexFiles indexes;
};

}  // namespace qs
