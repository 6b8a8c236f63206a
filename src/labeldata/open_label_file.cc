#include "labeldata/open_label_file.h"

#include "labeldata/file_format.h"
#include "labeldata/import_batch.h"

namespace qs {

void OpenLabelFile::Name(const std::string& dos_name) {
  indexes.DropHeld();
  state.LabelFileName = dos_name;
  for (int i = 0; i < kIndexCount; ++i) state.IndexFileNames[i] = CompanionName(dos_name, kIndexExtensions[i]);
}

void OpenLabelFile::Close() {
  indexes.DropHeld();
  indexes.CloseIndex();
  labels.Close();
}

void OpenLabelFile::SizeImportBatch() {
  labels.BeginBulkLoad();
  pending.SetAddCapacity(ImportBatch(state.RecordCount));
}

void OpenLabelFile::MergeImportBatch() {
  indexes.HoldAdditions();
  if (indexes.held_labels() >= HeldBeforeMerge(state.RecordCount)) {
    // The labels on the file before any entry of theirs goes to an index:
    // a failure between the two then loses no label that was counted.
    labels.Flush();
    indexes.RebuildIndexes();
  }
  if (pending.PendingAdds == 0) SizeImportBatch();
}

void OpenLabelFile::MergeAll() {
  labels.Flush();  // the labels first, as above
  indexes.RebuildIndexes();
  if (pending.PendingAdds == 0) SizeImportBatch();
}

}  // namespace qs
