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
  // What the command does with the file it opens.
  enum class Use { kChange, kRead };

  // Every host-file call goes through `fs`. `notice` gets the lines the
  // screens would show on their status line ("records sorting ....").
  explicit LabelFileSession(FileSystem& fs,
                            std::function<void(const std::string&)> notice = nullptr);

  // Opens "D:NAME" (".LKF" added when missing). With `create`, a missing
  // or empty file is made as a new label file with six empty indexes;
  // *created tells which (set as soon as the file is made, so a failure
  // while it is set up still tells). False, with *problem, when the file
  // is not a label file or (without `create`) does not exist.
  //
  // A file whose indexes may not hold exactly its labels (a program ended
  // before sorting its changes in, counts that do not fit the labels) is
  // healed as the screens heal it: for kChange the indexes are made again
  // from the labels before anything is changed ("records sorting ...."
  // to `notice`); for kRead nothing is written, and GroupInSortOrder takes
  // the group from the labels themselves.
  bool Open(const std::string& dos_name, bool create, bool* created, std::string* problem,
            Use use = Use::kChange);
  // Saves one label as the record form does (free list or a new record,
  // header, pending index entries) and merges the pending entries into the
  // indexes whenever a batch is full: ImportBatch of the labels in the file
  // when the batch began, as transport's import does. Returns the record
  // number. A label whose write failed (the failure is thrown) has no
  // entries queued; a merge that fails after the label was stored throws
  // too, with the label counted in added().
  int32_t Save(const LabelRecord& label);
  // Changes label `n` to `changed` as the record form's edit does: the old
  // version deleted and the new one saved (normally back into record n,
  // from the free list), each queueing its index entries, with a merge
  // first whenever either list could not take one more. Returns the record
  // number the label now has.
  int32_t Change(int32_t n, const LabelRecord& changed);
  // Merges whatever is pending (nothing when nothing is). After a save or
  // merge that failed part way nothing more is saved or merged: the index
  // files may then be neither the old ones nor the new, and labels held to
  // be written behind may be lost with their entries queued; the unsorted
  // mark stays set, and the next open makes the indexes again from the
  // labels.
  void Merge();
  // Closes the file and deletes it with its index files: for a command
  // that made a new label file and then failed before saving any label.
  // Best effort; never throws.
  void EraseCreated();
  int pending() const { return file_.pending.PendingAdds; }
  // Labels added to the file since Open: those saved, or after a failure
  // those the file's header on the device counts (labels held to be
  // written behind may have been lost with the failure).
  int64_t added();

 private:
  // Runs `change` unless an earlier one failed; one that throws leaves
  // the session failed.
  void Guard(const std::function<void()>& change);

 public:
  // The size of the batch being gathered.
  int batch() const { return file_.pending.AddCapacity; }

  // Record numbers of the labels of the search group, each once; every
  // label of the sort-line index when the group is empty. The group is
  // walked by GroupCursor, as the search screen's search is, so a label
  // belongs to it exactly when InSearchGroup says so (opened to read with
  // indexes out of step, InSearchGroup is asked of every live label and
  // nothing is written). In sort-line order (the key of the sort-line
  // index), then record number.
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
  std::function<void(const std::string&)> notice_;
  WorkBuffer work_;
  OpenLabelFile file_;
  bool created_ = false;
  int64_t saved_ = 0;
  int64_t records_at_open_ = 0;
  bool indexes_in_step_ = true;
  bool failed_ = false;    // a change or merge threw part way
  bool guarding_ = false;  // within Guard
};

// "D:NAME" or "D:NAME.LKF" as the label file name "D:NAME.LKF"; "" when it
// is not a drive letter, colon and a name of 1 to 8 characters.
std::string LabelFileNameFor(const std::string& arg);

}  // namespace qs
