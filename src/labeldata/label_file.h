// A label file: 253-byte records; record 1 the header (and print settings),
// 2-8 print settings, 9 the free list, labels from record 10. The byte
// layouts of the header and the free list are in labeldata/file_format.h,
// the free list's slot places in labeldata/free_list.cc.
//
// Every operation runs its file calls under the trap it was given, each
// with its own location number, so a retry repeats just the failed call.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "labeldata/data_state.h"
#include "labeldata/file_format.h"
#include "labeldata/label_record.h"
#include "platform/error_trap.h"
#include "platform/record_file.h"

namespace qs {

class LabelFile {
 public:
  explicit LabelFile(ErrorTrap& trap, FileSystem& fs = RealFileSystem())
      : trap_(&trap), fs_(&fs), file_(fs) {}
  void SetTrap(ErrorTrap& trap) { trap_ = &trap; }
  FileSystem& fs() const { return *fs_; }

  // Opens (creating empty when missing) the file named "D:NAME.LKF" with
  // its lock, then opens and closes its six index files, which creates any
  // that is missing. A file already open under that name stays open as it
  // is. Every failure (name faults from ResolveFileName first; 55 when
  // another program holds the file) throws IoError to the caller, which
  // runs Open under its own guard.
  void Open(const std::string& dos_name);
  // Opens (creating empty when missing) just the file named `dos_name`, not
  // yet taken for a label file: nothing is made beside it, and name()
  // stays that of the label file opened last. With `lock` the file is taken
  // for this program alone: IoError 55, with the file closed untouched,
  // when another program has it. A file that cannot be written is opened
  // for reading (read_only()).
  void OpenAlone(const std::string& dos_name, bool lock = false);
  // Opened for reading only: every write is refused with IoError 70.
  bool read_only() const { return file_.read_only(); }

  // The hand-over to the partner program. HoldForHandOver closes the file
  // for use but keeps its locked handle, which StartPartner hands on;
  // TakeHandedHandle takes such a handle in the program started. The next
  // Open of the same file (by any name) uses the held handle, so the lock
  // is never let go in between; an Open of another file lets it go.
  int HoldForHandOver();
  int held_handle() const { return held_; }
  void TakeHandedHandle(int handle);
  const std::string& name() const { return name_; }
  // The host path of the open file ("" when none was opened).
  const std::string& host_path() const { return file_.path(); }
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  // The file's length in bytes; -1 when the trap chose to go on after the
  // length could not be had (never 0, which would make a file look new).
  int64_t Length();

  // Writes records 1-9 with their creation values (header, print-settings
  // defaults, empty free list) and sets `st` as for a new file.
  void Create(LabelFileState& st);
  // Reads the header into `st` (and the six index-file names). A highest
  // record number below 9 or beyond the file becomes 9 or the file's last
  // record; a record count below 0 or above the labels the file can hold is
  // clamped to that range; negative entry counts become 0 (the index
  // routines bound the rest by each index file's length).
  void ReadHeader(LabelFileState& st);

  LabelRecord ReadRecord(int32_t n);
  // False when the write failed and the trap went on.
  bool WriteRecord(int32_t n, const LabelRecord& rec);

  // The record a save goes to: the top of the free list (popped, record 9 written
  // back) or HighestRecord + 1. A free-list slot that does not name a
  // deleted label record between 10 and HighestRecord is never reused.
  int32_t AllocateRecord(const LabelFileState& st, bool* from_free_list);
  // The rest of a save: writes `label` (field 15 already holds the date of
  // the save) to record `n`, updates LastEditDate, RecordCount, HighestRecord
  // (unless the number came from the free list) and record 1. False when
  // the label's own record was not written (a failure the trap went on
  // after): it then must get no index entries.
  bool StoreLabel(LabelFileState& st, int32_t n, const LabelRecord& label,
                  bool from_free_list);
  // Allocate + store, for callers that need no form in between.
  int32_t SaveLabel(LabelFileState& st, LabelRecord label);
  // Marks record `n` deleted, updates the header and pushes `n` on the free
  // list (when n <= 32000 and the list has room). Returns the record as it
  // was before the delete. A record outside 10..HighestRecord or already
  // deleted is left alone, so a second delete cannot count a label twice or
  // put its number on the free list twice. A read of record n or of the
  // free list that the trap gave up on leaves that record unwritten.
  LabelRecord DeleteLabel(LabelFileState& st, int32_t n);

  // Writes bytes 0-33 of record 1 from `st` (date, count, highest), keeping
  // bytes 34-252 as read (nothing is written when the read is given up).
  void WriteHeader(const LabelFileState& st);
  // Writes the six entry counts into bytes 34-57 of record 1 (58-59 become
  // blanks), keeping the rest. `in_step`: the indexes now hold exactly the
  // labels, so the unsorted mark is taken off in the same write.
  void WriteEntryCounts(const std::array<int32_t, kIndexCount>& counts, bool in_step = false);

  // Sets the unsorted mark in the header and flushes it to the device
  // before the first change after a merge (a partial tail is cut off
  // first). Nothing for a file opened for reading.
  void MarkUnsorted();
  // What ReadHeader found: the unsorted mark set, or a header that does not
  // fit the file (a highest record or count beyond it, a partial tail).
  bool unsorted_on_open() const { return unsorted_on_open_; }
  // The unsorted mark stands on the device (set on open or by a change
  // since the last merge that took it off).
  bool marked() const { return marked_; }
  bool header_out_of_step() const { return header_out_of_step_; }
  // Flushes the file's writes to the device (end of an entry run, after a
  // merge, on close). Nothing when nothing was written since the last.
  void Flush();

  // A bulk load (an import) writes many labels one behind another and the
  // header with each. Between BeginBulkLoad and EndBulkLoad the header
  // and the free list are kept in memory once read, and labels written one
  // behind the other go to the file a block at a time, the header and free
  // list after each block. Everything reaches the file at a block's end,
  // at Flush, EndBulkLoad, HoldForHandOver and Close, and before a read or
  // length it would change; a read of a kept record is answered from
  // memory. Each block write runs under the trap at the location of its
  // first label's write, and a retry writes the whole block again.
  void BeginBulkLoad() { bulk_ = true; }
  void EndBulkLoad();
  // Reads up to `count` records from record `first` into `out` (count x
  // 253 bytes); the number of whole records read (0 when given up).
  int ReadRecords(int32_t first, int count, uint8_t* out);

  // A file of at least the nine header records whose length is whole
  // records, or whose partial tail lies past the highest record the header
  // names (a label cut short by a full disk or a crash); the tail is
  // ignored and cut off at the first change.
  bool AcceptableLength();

  // Opens and closes each of the six index files of `label_name`, which
  // creates any that is missing; `empty` also cuts each to no bytes. Each
  // runs under `trap` at first_location + i (0-5). With `given_up` the
  // first open the trap gives up on, or after which given_up() holds, ends
  // it (false); without, every file is tried. True when all six opened.
  bool TouchIndexFiles(const std::string& label_name, bool empty, ErrorTrap& trap,
                       int first_location, const std::function<bool()>& given_up = nullptr);

  // Closes the file and deletes `label_name`, its six index files and its
  // bulk-sort file, each under `trap` at its location (index files at
  // first_index_location + i).
  void EraseFiles(const std::string& label_name, ErrorTrap& trap, int label_location,
                  int first_index_location, int bulk_location);

  // True when the host file at `host_path` is an empty plain file (what an
  // open created), which is then deleted; a file holding anything never is.
  bool DeleteIfEmpty(const std::string& host_path);
  // True when `a` and `b` name one host file (two drive letters on one
  // directory, or a hard link).
  bool SameHostFile(const std::string& a, const std::string& b);

  // Record access under the file's trap at a caller's location number (the
  // print settings of records 1-8 are read and written this way).
  // ReadInto: reads record n into *r; false (and *r as it was) when n < 1
  // or the trap chose to go on after a failed read.
  bool ReadInto(int location, int32_t n, LabelRecord* r);
  bool Write(int location, int32_t n, const LabelRecord& rec);

 private:
  // Cuts off the partial tail ReadHeader found, once, before anything is
  // written at or past it.
  void CutPartialTail();
  LabelRecord Read(int location, int32_t n);
  void CreateIndexFiles();
  // The bulk load's records kept in memory (header, free list) and the
  // block of labels gathered: written out, each under its location.
  void WriteBehind();
  void WriteBlock();
  struct KeptRecord {
    LabelRecord rec;
    bool have = false;
    bool changed = false;
    int location = 0;
  };
  // The kept record `n` is during a bulk load (1, 9), or null.
  KeptRecord* KeptFor(int32_t n);

  void ReleaseHeld();

  ErrorTrap* trap_;
  FileSystem* fs_;
  RecordFile file_;
  std::string name_;
  int held_ = -1;
  bool held_read_only_ = false;
  int64_t cut_at_ = -1;     // where a partial tail is cut off, or -1
  bool marked_ = false;     // the unsorted mark is set on the device
  bool unsynced_ = false;   // written since the last Flush
  bool unsorted_on_open_ = false;
  bool header_out_of_step_ = false;

  bool bulk_ = false;
  KeptRecord header_, free_list_;
  std::vector<uint8_t> block_;  // labels block_first_ onwards, not yet written
  int32_t block_first_ = 0;
  int block_location_ = 0;
};

// Companion file names: the label file's name less its last four
// characters, plus `ext` (".XSX" ...).
std::string CompanionName(const std::string& label_file_name, const char* ext);

// Opens the index or bulk-sort file `dos_name` into `f` (on f's file
// system) with records of `entry_length`; a missing file is made unless
// `create` is false (IoError 53 then). The one place index files are opened.
void OpenIndexFile(RecordFile& f, const std::string& dos_name, int entry_length,
                   bool create = true);

}  // namespace qs
