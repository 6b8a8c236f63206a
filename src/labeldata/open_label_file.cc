#include "labeldata/open_label_file.h"

#include "labeldata/file_format.h"
#include "labeldata/import_batch.h"

namespace qs {

void OpenLabelFile::Name(const std::string& dos_name) {
  state.LabelFileName = dos_name;
  for (int i = 0; i < kIndexCount; ++i) state.IndexFileNames[i] = CompanionName(dos_name, kIndexExtensions[i]);
}

void OpenLabelFile::Close() {
  indexes.CloseIndex();
  labels.Close();
}

void OpenLabelFile::SizeImportBatch() { pending.SetAddCapacity(ImportBatch(state.RecordCount)); }

void OpenLabelFile::MergeImportBatch() {
  indexes.RebuildIndexes();
  if (pending.PendingAdds == 0) SizeImportBatch();
}

}  // namespace qs
