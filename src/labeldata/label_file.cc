#include "labeldata/label_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "labeldata/free_list.h"
#include "labeldata/locations.h"
#include "labeldata/print_settings.h"
#include "labeldata/coding.h"
#include "platform/drives.h"
#include "platform/io_error.h"

namespace qs {
namespace {

// Labels a bulk load writes to the file at a time (64 KB).
constexpr int kBlockRecords = 256;

void PutSingle(LabelRecord& r, int off, int32_t v) {
  const auto b = EncodeSingleInt(v);
  std::memcpy(r.bytes.data() + off, b.data(), 4);
}
void PutBlanks(LabelRecord& r, int from, int to_inclusive) {
  for (int i = from; i <= to_inclusive; ++i) r.bytes[i] = ' ';
}
void PutHeaderFront(LabelRecord& r, const LabelFileState& st) {
  for (int i = 0; i < kHeaderDateLength; ++i)
    r.bytes[kHeaderDateOffset + i] =
        i < static_cast<int>(st.LastEditDate.size()) ? st.LastEditDate[i] : ' ';
  PutSingle(r, kHeaderCountOffset, st.RecordCount);
  PutBlanks(r, kHeaderGapOffset, kHeaderHighestOffset - 1);
  PutSingle(r, kHeaderHighestOffset, st.HighestRecord);
}
bool HasUnsortedMark(const LabelRecord& r) {
  return std::memcmp(r.bytes.data() + kHeaderUnsortedOffset, kUnsortedMark,
                     kUnsortedMarkLength) == 0;
}
void PutUnsortedMark(LabelRecord& r, bool set) {
  if (set)
    std::memcpy(r.bytes.data() + kHeaderUnsortedOffset, kUnsortedMark, kUnsortedMarkLength);
  else
    PutBlanks(r, kHeaderUnsortedOffset, kHeaderUnsortedOffset + kUnsortedMarkLength - 1);
}
void PutEntryCounts(LabelRecord& r, const std::array<int32_t, kIndexCount>& counts) {
  for (int i = 0; i < kIndexCount; ++i) PutSingle(r, kHeaderEntryCountsOffset + 4 * i, counts[i]);
  PutBlanks(r, kHeaderEntryCountsEnd, kHeaderEntryCountsEnd + 1);
}

}  // namespace

std::string CompanionName(const std::string& label_file_name, const char* ext) {
  const size_t keep = label_file_name.size() >= 4 ? label_file_name.size() - 4 : 0;
  return label_file_name.substr(0, keep) + ext;
}

void OpenIndexFile(RecordFile& f, const std::string& dos_name, int entry_length, bool create) {
  // An index file that cannot be written is read as it is (a label file on
  // a write-protected medium); writing to it is then refused with 70.
  f.Open(ResolveFileName(dos_name, f.fs()), entry_length, create, /*reading_allowed=*/true);
}

void LabelFile::Open(const std::string& dos_name) {
  // Every failure here goes to the caller's guard; opening again is
  // harmless, so its retry may repeat the whole open.
  const bool open_already =
      file_.IsOpen() && file_.path() == ResolveFileName(dos_name, *fs_);
  if (!open_already) OpenAlone(dos_name, /*lock=*/true);
  name_ = dos_name;
  for (int i = 0; i < kIndexCount; ++i) {
    RecordFile f(*fs_);
    OpenIndexFile(f, CompanionName(name_, kIndexExtensions[i]), kIndexEntryLength[i]);
  }
}

void LabelFile::OpenAlone(const std::string& dos_name, bool lock) {
  const std::string path = ResolveFileName(dos_name, *fs_);
  if (held_ >= 0) {
    const FileInfo h = fs_->HandleInfo(held_);
    const FileInfo p = fs_->Info(path);
    if (h.exists && p.exists && h.device == p.device && h.inode == p.inode) {
      // The handle this program (or the one before it) kept with its lock.
      file_.Adopt(std::exchange(held_, -1), path, kLabelRecordLength, held_read_only_);
      return;
    }
    ReleaseHeld();
  }
  file_.Open(path, kLabelRecordLength, /*create=*/true, /*reading_allowed=*/true);
  marked_ = false;
  unsynced_ = false;
  if (!lock) return;
  bool mine = false;
  try {
    mine = fs_->Lock(file_.handle());
  } catch (const IoError&) {
    file_.Close();
    throw;
  }
  if (!mine) {
    file_.Close();
    throw IoError(err::kFileInUse, "in use by another program: " + path);
  }
}

int LabelFile::HoldForHandOver() {
  if (!file_.IsOpen()) return held_;
  EndBulkLoad();
  try {
    if (unsynced_) file_.Sync();
  } catch (const IoError&) {
  }
  unsynced_ = false;
  ReleaseHeld();
  held_read_only_ = file_.read_only();
  held_ = file_.Release();
  return held_;
}

void LabelFile::TakeHandedHandle(int handle) {
  if (handle < 0) return;
  const FileInfo info = fs_->HandleInfo(handle);
  if (!info.exists || !info.regular) return;  // not a file: not ours to close
  ReleaseHeld();
  try {
    fs_->KeepAcrossStart(handle, false);
  } catch (const IoError&) {
  }
  held_ = handle;
  held_read_only_ = !info.writable;
}

void LabelFile::ReleaseHeld() {
  if (held_ >= 0) fs_->Close(held_);
  held_ = -1;
}

bool LabelFile::TouchIndexFiles(const std::string& label_name, bool empty, ErrorTrap& trap,
                                int first_location, const std::function<bool()>& given_up) {
  bool all = true;
  for (int i = 0; i < kIndexCount; ++i) {
    RecordFile f(*fs_);
    const bool ok = Guarded(trap, first_location + i, [&] {
      // Index files of a label file that cannot be written are read as
      // they are; only a new label file's are emptied.
      f.Open(ResolveFileName(CompanionName(label_name, kIndexExtensions[i]), *fs_),
             kIndexEntryLength[i], /*create=*/true, /*reading_allowed=*/!empty);
      if (empty) f.Empty();
    });
    all = all && ok;
    if (given_up && (!ok || given_up())) return false;
  }
  return all;
}

void LabelFile::CreateIndexFiles() {
  TouchIndexFiles(name_, /*empty=*/false, *trap_, loc::kCreateIndexFileFirst);
}

void LabelFile::EraseFiles(const std::string& label_name, ErrorTrap& trap, int label_location,
                           int first_index_location, int bulk_location) {
  Close();
  auto erase = [&](int location, const std::string& dos_name) {
    Guarded(trap, location, [&] { fs_->Delete(ResolveFileName(dos_name, *fs_)); });
  };
  erase(label_location, label_name);
  for (int i = 0; i < kIndexCount; ++i)
    erase(first_index_location + i, CompanionName(label_name, kIndexExtensions[i]));
  erase(bulk_location, CompanionName(label_name, kBulkExtension));
}

bool LabelFile::DeleteIfEmpty(const std::string& host_path) {
  const FileInfo info = fs_->Info(host_path);
  if (!info.regular || info.size != 0) return false;
  fs_->Delete(host_path);
  return true;
}

bool LabelFile::SameHostFile(const std::string& a, const std::string& b) {
  try {
    const FileInfo ia = fs_->Info(ResolveFileName(a, *fs_));
    const FileInfo ib = fs_->Info(ResolveFileName(b, *fs_));
    return ia.exists && ib.exists && ia.device == ib.device && ia.inode == ib.inode;
  } catch (const IoError&) {
    return false;
  }
}

void LabelFile::Close() {
  if (file_.IsOpen()) EndBulkLoad();
  bulk_ = false;
  // Best effort: a close is also how the program leaves from an error box.
  if (unsynced_ && file_.IsOpen()) {
    try {
      file_.Sync();
    } catch (const IoError&) {
    }
  }
  unsynced_ = false;
  file_.Close();
}

void LabelFile::Flush() {
  if (!file_.IsOpen()) return;
  WriteBehind();
  if (!unsynced_) return;
  if (Guarded(*trap_, loc::kLabelFileSync, [&] { file_.Sync(); })) unsynced_ = false;
}

void LabelFile::EndBulkLoad() {
  WriteBehind();
  bulk_ = false;
  header_ = KeptRecord();
  free_list_ = KeptRecord();
}

LabelFile::KeptRecord* LabelFile::KeptFor(int32_t n) {
  if (!bulk_) return nullptr;
  return n == 1 ? &header_ : n == kFreeListRecord ? &free_list_ : nullptr;
}

void LabelFile::WriteBlock() {
  if (block_.empty()) return;
  unsynced_ = true;
  // Given up, the block's labels are lost as a given-up write of one is.
  Guarded(*trap_, block_location_, [&] {
    file_.WriteAt(static_cast<int64_t>(block_first_ - 1) * kLabelRecordLength, block_.data(),
                  static_cast<int64_t>(block_.size()));
  });
  block_.clear();
}

void LabelFile::WriteBehind() {
  if (!file_.IsOpen()) return;
  // The labels first: a header on the file never counts labels that are
  // not there yet.
  WriteBlock();
  for (const auto& [kept, number] :
       {std::pair{&header_, 1}, std::pair{&free_list_, kFreeListRecord}}) {
    if (!kept->changed) continue;
    kept->changed = false;
    unsynced_ = true;
    // Named copies: a lambda cannot take a structured binding in every
    // compiler this builds with.
    auto* const k = kept;
    const int32_t n = number;
    Guarded(*trap_, k->location, [&] { file_.Write(n, k->rec.bytes.data()); });
  }
}

void LabelFile::CutPartialTail() {
  if (cut_at_ < 0 || !file_.IsOpen() || file_.read_only()) return;
  // A partial record behind the last label is no part of the file. What
  // is held to be written behind lies before it or takes its place.
  if (Guarded(*trap_, loc::kCutPartialTail, [&] { file_.CutTo(cut_at_); })) cut_at_ = -1;
}

void LabelFile::MarkUnsorted() {
  if (!file_.IsOpen() || file_.read_only()) return;
  // The cut comes before the first change whether or not the mark is on
  // the device already: put off, it would take labels saved past it.
  CutPartialTail();
  if (marked_) return;
  LabelRecord h;
  if (!ReadInto(loc::kUnsortedMarkRead, 1, &h)) return;
  if (!HasUnsortedMark(h)) {
    PutUnsortedMark(h, true);
    Write(loc::kUnsortedMarkWrite, 1, h);
    // On the device before any label changes, or a power cut could leave
    // changed labels behind a header that says the indexes are in step.
    Flush();
  }
  marked_ = true;
}

int LabelFile::ReadRecords(int32_t first, int count, uint8_t* out) {
  int64_t got = 0;
  if (first < 1 || count <= 0) return 0;
  WriteBehind();
  Guarded(*trap_, loc::kLabelBlockRead, [&] {
    got = file_.ReadAt(static_cast<int64_t>(first - 1) * kLabelRecordLength, out,
                       static_cast<int64_t>(count) * kLabelRecordLength);
  });
  return static_cast<int>(got / kLabelRecordLength);
}

bool LabelFile::AcceptableLength() {
  const int64_t len = Length();
  if (len < kFreeListRecord * kLabelRecordLength) return false;
  if (len % kLabelRecordLength == 0) return true;
  LabelRecord h;
  if (!ReadInto(loc::kReadHeader, 1, &h)) return false;
  return DecodeSingleInt(&h.bytes[kHeaderHighestOffset]) <= len / kLabelRecordLength;
}

int64_t LabelFile::Length() {
  WriteBlock();
  int64_t len = -1;
  Guarded(*trap_, loc::kLabelFileLength, [&] { len = file_.Length(); });
  return len;
}

LabelRecord LabelFile::Read(int location, int32_t n) {
  LabelRecord r;
  ReadInto(location, n, &r);
  return r;
}

bool LabelFile::ReadInto(int location, int32_t n, LabelRecord* r) {
  if (n < 1) return false;
  KeptRecord* kept = KeptFor(n);
  if (kept && kept->have) {
    *r = kept->rec;
    return true;
  }
  const int64_t in_block = static_cast<int64_t>(n - block_first_) * kLabelRecordLength;
  if (!block_.empty() && in_block >= 0 && in_block < static_cast<int64_t>(block_.size())) {
    std::memcpy(r->bytes.data(), block_.data() + in_block, kLabelRecordLength);
    return true;
  }
  if (!Guarded(*trap_, location, [&] { file_.Read(n, r->bytes.data()); })) return false;
  if (kept) {
    kept->rec = *r;
    kept->have = true;
  }
  return true;
}

bool LabelFile::Write(int location, int32_t n, const LabelRecord& rec) {
  if (n < 1) return false;
  const bool past_cut = cut_at_ >= 0 && static_cast<int64_t>(n) * kLabelRecordLength > cut_at_;
  if (past_cut) CutPartialTail();
  unsynced_ = true;
  if (bulk_ && !file_.read_only()) {
    if (KeptRecord* kept = KeptFor(n)) {
      kept->rec = rec;
      kept->have = kept->changed = true;
      kept->location = location;
      return true;
    }
    const bool follows =
        !block_.empty() &&
        n == block_first_ + static_cast<int64_t>(block_.size()) / kLabelRecordLength;
    if (!follows) {
      WriteBehind();
      block_first_ = n;
      block_location_ = location;
    }
    block_.insert(block_.end(), rec.bytes.begin(), rec.bytes.end());
    if (block_.size() >= static_cast<size_t>(kBlockRecords) * kLabelRecordLength)
      WriteBehind();
    // Held, it is written over the place of the cut: no later cut may take
    // it (a failed write of the block loses it as one of a record would).
    if (past_cut) cut_at_ = -1;
    return true;
  }
  const bool written = Guarded(*trap_, location, [&] { file_.Write(n, rec.bytes.data()); });
  // A record written over the place of a cut that could not be made is a
  // label now: no later cut may take it.
  if (past_cut && written) cut_at_ = -1;
  return written;
}

LabelRecord LabelFile::ReadRecord(int32_t n) { return Read(loc::kReadLabel, n); }

bool LabelFile::WriteRecord(int32_t n, const LabelRecord& rec) {
  return Write(loc::kWriteLabel, n, rec);
}

void LabelFile::Create(LabelFileState& st) {
  st.LastEditDate = fs_->Today();
  st.RecordCount = 0;
  st.HighestRecord = kFreeListRecord;
  st.IndexEntryCounts.fill(0);
  for (int i = 0; i < kIndexCount; ++i) st.IndexFileNames[i] = CompanionName(name_, kIndexExtensions[i]);

  const PrintSettings defaults;
  LabelRecord header;
  PutHeaderFront(header, st);
  PutEntryCounts(header, st.IndexEntryCounts);
  ApplyPrintSettings(defaults, 1, header);
  Write(loc::kCreateWriteRecord, 1, header);
  for (int n = 2; n <= 8; ++n) {
    LabelRecord r;
    ApplyPrintSettings(defaults, n, r);
    Write(loc::kCreateWriteRecord, n, r);
  }
  CreateIndexFiles();
  LabelRecord free_list;
  SetFreeSlotCount(free_list, 0);
  Write(loc::kCreateWriteRecord, kFreeListRecord, free_list);
}

void LabelFile::ReadHeader(LabelFileState& st) {
  const LabelRecord h = Read(loc::kReadHeader, 1);
  // Without the file's length the header's own highest record stands.
  const int64_t length = Length();
  const int64_t records = length < 0 ? INT32_MAX : length / kLabelRecordLength;
  st.LastEditDate.assign(reinterpret_cast<const char*>(h.bytes.data()) + kHeaderDateOffset,
                        kHeaderDateLength);
  const int32_t last = static_cast<int32_t>(
      std::clamp<int64_t>(records, kFreeListRecord, INT32_MAX));
  const int32_t highest = DecodeSingleInt(&h.bytes[kHeaderHighestOffset]);
  const int32_t count = DecodeSingleInt(&h.bytes[kHeaderCountOffset]);
  st.HighestRecord = std::clamp(highest, kFreeListRecord, last);
  st.RecordCount = std::clamp(count, 0, st.HighestRecord - kFreeListRecord);
  unsorted_on_open_ = HasUnsortedMark(h);
  marked_ = unsorted_on_open_;
  cut_at_ = length > 0 && length % kLabelRecordLength != 0 ? records * kLabelRecordLength : -1;
  header_out_of_step_ = highest != st.HighestRecord || count != st.RecordCount || cut_at_ >= 0;
  for (int i = 0; i < kIndexCount; ++i)
    st.IndexEntryCounts[i] =
        std::max(0, DecodeSingleInt(&h.bytes[kHeaderEntryCountsOffset + 4 * i]));
  if (!name_.empty())
    for (int i = 0; i < kIndexCount; ++i)
      st.IndexFileNames[i] = CompanionName(name_, kIndexExtensions[i]);
}

int32_t LabelFile::AllocateRecord(const LabelFileState& st, bool* from_free_list) {
  *from_free_list = false;
  LabelRecord rec9;
  // Without the free list as it stands, the label goes to the end and the
  // list is left as it is (writing back what was not read would wipe it).
  if (!ReadInto(loc::kFreeListRead, kFreeListRecord, &rec9)) return st.HighestRecord + 1;
  const int stored = FreeSlotCount(rec9);
  if (stored > 0) {
    // A damaged count above 100 still only names the 100 slots there are.
    int c = std::min(stored, kFreeListSlots);
    int32_t chosen = 0;
    while (c > 0 && chosen == 0) {
      const int32_t n = FreeSlot(rec9, c);
      --c;
      // Only a deleted label record is free: reusing any other slot would
      // overwrite a live label or the header records.
      if (n >= kFirstLabelRecord && n <= st.HighestRecord) {
        LabelRecord r;
        WriteBlock();
        Guarded(*trap_, loc::kFreeSlotCheck, [&] { file_.Read(n, r.bytes.data()); });
        if (r.IsDeleted()) chosen = n;
      }
    }
    SetFreeSlotCount(rec9, c);
    MarkUnsorted();
    Write(loc::kFreeListWrite, kFreeListRecord, rec9);
    if (chosen != 0) {
      *from_free_list = true;
      return chosen;
    }
  }
  return st.HighestRecord + 1;
}

bool LabelFile::StoreLabel(LabelFileState& st, int32_t n, const LabelRecord& label,
                           bool from_free_list) {
  MarkUnsorted();
  const bool written = WriteRecord(n, label);
  st.LastEditDate = fs_->Today();
  st.RecordCount += 1;
  if (!from_free_list) st.HighestRecord = std::max(st.HighestRecord + 1, n);
  WriteHeader(st);
  return written;
}

int32_t LabelFile::SaveLabel(LabelFileState& st, LabelRecord label) {
  bool from_free = false;
  const int32_t n = AllocateRecord(st, &from_free);
  label.SetField(15, fs_->Today());
  StoreLabel(st, n, label, from_free);
  return n;
}

LabelRecord LabelFile::DeleteLabel(LabelFileState& st, int32_t n) {
  LabelRecord old;
  // A label that could not be read is not marked: the mark would be
  // written over a record that was never read, wiping its fields.
  if (!ReadInto(loc::kDeleteRead, n, &old)) return old;
  if (n < kFirstLabelRecord || n > st.HighestRecord || old.IsDeleted()) return old;
  MarkUnsorted();
  LabelRecord marked = old;
  marked.SetField(15, kDeletedMark);
  Write(loc::kDeleteWrite, n, marked);
  st.LastEditDate = fs_->Today();
  st.RecordCount = std::max(0, st.RecordCount - 1);
  WriteHeader(st);
  if (n <= kHighestReusableRecord) {
    LabelRecord rec9;
    if (!ReadInto(loc::kFreeListRead, kFreeListRecord, &rec9)) return old;
    // A damaged negative count is taken as an empty list; a count of 100
    // or more (full, or damaged) takes nothing more.
    const int c = std::max(0, FreeSlotCount(rec9));
    if (c < kFreeListSlots) {
      SetFreeSlot(rec9, c + 1, n);
      SetFreeSlotCount(rec9, c + 1);
      Write(loc::kFreeListWrite, kFreeListRecord, rec9);
    }
  }
  return old;
}

// Record 1 is read, changed and written back; when the read is given up,
// so is the write, which would otherwise replace the entry counts and the
// print settings with whatever the record held before the read.
void LabelFile::WriteHeader(const LabelFileState& st) {
  LabelRecord h;
  if (!ReadInto(loc::kWriteHeaderRead, 1, &h)) return;
  PutHeaderFront(h, st);
  Write(loc::kWriteHeaderWrite, 1, h);
}

void LabelFile::WriteEntryCounts(const std::array<int32_t, kIndexCount>& counts, bool in_step) {
  LabelRecord h;
  if (!ReadInto(loc::kEntryCountsRead, 1, &h)) return;
  PutEntryCounts(h, counts);
  if (in_step && HasUnsortedMark(h)) PutUnsortedMark(h, false);
  Write(loc::kEntryCountsWrite, 1, h);
  if (in_step) {
    Flush();
    marked_ = false;
  }
}

}  // namespace qs
