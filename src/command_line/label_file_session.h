// A label file opened without the screens, for the command-line import and
// export: the same label-file, save and index-merge code as the record
// form, with a trap that ends the run (a command cannot ask the user to
// retry) by throwing CommandFileError.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "labeldata/data_state.h"
#include "labeldata/open_label_file.h"
#include "labeldata/work_buffer.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"

namespace qs {

struct CommandFileError {
  int code;
  int location;
  std::string Message() const;
};

class ThrowingTrap : public ErrorTrap {
 public:
  TrapAnswer Failed(int code, int location) override { throw CommandFileError{code, location}; }
};

class LabelFileSession {
 public:
  // Every host-file call goes through `fs`.
  explicit LabelFileSession(FileSystem& fs);

  // Opens "D:NAME" (".LKF" added when missing). With `create`, a missing
  // or empty file is made as a new label file with six empty indexes;
  // *created tells which. False, with *problem, when the file is not a
  // label file or (without `create`) does not exist.
  bool Open(const std::string& dos_name, bool create, bool* created, std::string* problem);
  // Saves one label as the record form does (free list or a new record,
  // header, pending index entries) and merges the pending entries into the
  // indexes whenever a batch is full: ImportBatch of the labels in the file
  // when the batch began, as transport's import does. Returns the record
  // number.
  int32_t Save(const LabelRecord& label);
  // Changes label `n` to `changed` as the record form's edit does: the old
  // version deleted and the new one saved (normally back into record n,
  // from the free list), each queueing its index entries, with a merge
  // first whenever either list could not take one more. Returns the record
  // number the label now has.
  int32_t Change(int32_t n, const LabelRecord& changed);
  // Merges whatever is pending (nothing when nothing is).
  void Merge();
  int pending() const { return file_.pending.PendingAdds; }
  // The size of the batch being gathered.
  int batch() const { return file_.pending.AddCapacity; }

  // Record numbers of the labels of the search group, each once; every
  // label of the sort-line index when the group is empty. The group is
  // walked by GroupCursor, as the search screen's search is, so a label
  // belongs to it exactly when InSearchGroup says so. In sort-line order
  // (the key of the sort-line index), then record number.
  std::vector<int32_t> GroupInSortOrder(const SearchGroup& group);
  LabelRecord Read(int32_t n) { return file_.labels.ReadRecord(n); }
  // Calls `take` for every live label, reading the file front to back in
  // blocks of records.
  void EachLiveLabel(const std::function<void(int32_t, const LabelRecord&)>& take);
  // Opened for reading only (the file cannot be written).
  bool read_only() const { return file_.labels.read_only(); }
  void Close() { file_.Close(); }

  const LabelFileState& state() const { return file_.state; }

 private:
  ThrowingTrap trap_;
  FileSystem& fs_;
  WorkBuffer work_;
  OpenLabelFile file_;
};

// "D:NAME" or "D:NAME.LKF" as the label file name "D:NAME.LKF"; "" when it
// is not a drive letter, colon and a name of 1 to 8 characters.
std::string LabelFileNameFor(const std::string& arg);

}  // namespace qs
