// A label file: 253-byte records; record 1 the header (and print settings),
// 2-8 print settings, 9 the free list, labels from record 10.
//
// Header (record 1): 0-9 last-edit date; 10-13 record count (single);
// 14-29 spaces; 30-33 highest record number (single, 9 when new); 34-57 the
// six index entry counts (singles, orders 1-6); 58-59 spaces; 60-134 print
// settings; 135-252 unused.
//
// Free list (record 9): bytes 243-244 the slot count 0-100 (16-bit LE),
// then 8 spaces; slot k holds a deleted label's record number (16-bit LE)
// at the odd places given in label_file.cc.
//
// Every operation runs its file calls under the trap it was given, each
// with its own location number, so a retry repeats just the failed call.
#pragma once
#include <cstdint>
#include <string>

#include "labeldata/data_state.h"
#include "labeldata/label_record.h"
#include "platform/error_trap.h"
#include "platform/record_file.h"

namespace qs {

class LabelFile {
 public:
  explicit LabelFile(ErrorTrap& trap) : trap_(&trap) {}
  void SetTrap(ErrorTrap& trap) { trap_ = &trap; }

  // Opens (creating empty when missing) the file named "D:NAME.LKF", then
  // opens and closes its six index files, which creates any that is
  // missing. Every failure (name faults from ResolveFileName first) throws
  // IoError to the caller, which runs Open under its own guard.
  void Open(const std::string& dos_name);
  const std::string& name() const { return name_; }
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  // The file's length in bytes; -1 when the trap chose to go on after the
  // length could not be had (never 0, which would make a file look new).
  int64_t Length() const;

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
  void WriteRecord(int32_t n, const LabelRecord& rec);

  // Step 1 of saving: the top of the free list (popped, record 9 written
  // back) or HighestRecord + 1. A free-list slot that does not name a
  // deleted label record between 10 and HighestRecord is never reused.
  int32_t AllocateRecord(const LabelFileState& st, bool* from_free_list);
  // Steps 2-4 of saving: writes `label` (field 15 already holds the date of
  // the save) to record `n`, updates LastEditDate, RecordCount, HighestRecord
  // (unless the number came from the free list) and record 1.
  void StoreLabel(LabelFileState& st, int32_t n, const LabelRecord& label,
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
  // blanks), keeping the rest.
  void WriteEntryCounts(const std::array<int32_t, 6>& counts);

  RecordFile& raw() { return file_; }

 private:
  LabelRecord Read(int location, int32_t n);
  // Reads record n into *r; false (and *r as it was) when n < 1 or the
  // trap chose to go on after a failed read.
  bool ReadInto(int location, int32_t n, LabelRecord* r);
  void Write(int location, int32_t n, const LabelRecord& rec);
  void CreateIndexFiles();

  ErrorTrap* trap_;
  RecordFile file_;
  std::string name_;
};

// Companion file names: the label file's name less its last four
// characters, plus `ext` (".XSX" ...).
std::string CompanionName(const std::string& label_file_name, const char* ext);
inline constexpr const char* kIndexExtensions[6] = {".XSX", ".XGX", ".XPX",
                                                    ".XEX", ".XAX", ".XKX"};
inline constexpr int kIndexEntryLength[6] = {36, 10, 16, 21, 14, 16};

}  // namespace qs
