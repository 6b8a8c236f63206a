#include "command_line/label_file_session.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "command_line/contacts_locations.h"
#include "labeldata/group_cursor.h"
#include "labeldata/index_files.h"
#include "labeldata/label_save.h"
#include "labeldata/sort_line_walk.h"
#include "labeldata/label_record.h"
#include "platform/drives.h"
#include "platform/error_messages.h"
#include "platform/record_file.h"

namespace qs {

std::string CommandFileError::Message() const {
  return std::string(ErrorMessage(code)) + " (error " + std::to_string(code) + " at " +
         std::to_string(location) + ")";
}

std::string LabelFileNameFor(const std::string& arg) {
  if (arg.size() < 3 || !std::isalpha(static_cast<unsigned char>(arg[0])) || arg[1] != ':')
    return "";
  std::string name = arg.substr(2);
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper.size() > 4 && upper.ends_with(".LKF")) name.resize(name.size() - 4);
  if (name.empty() || name.size() > 8 || name.find('.') != std::string::npos ||
      name.find(' ') != std::string::npos)
    return "";
  std::string out = arg.substr(0, 2) + name + ".LKF";
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

namespace {

// Goes on after every failure: for clearing up, where nothing more can be
// reported.
class GoOnTrap : public ErrorTrap {
 public:
  TrapAnswer Failed(int, int) override { return TrapAnswer::kGoOn; }
};

}  // namespace

LabelFileSession::LabelFileSession(FileSystem& fs,
                                   std::function<void(const std::string&)> notice)
    : fs_(fs), notice_(std::move(notice)), work_(GetWorkBuffer(kManagerWorkBufferBytes)),
      file_(trap_, work_, fs) {}

bool LabelFileSession::Open(const std::string& dos_name, bool create, bool* created,
                            std::string* problem, Use use) {
  *created = false;
  created_ = false;
  saved_ = 0;
  indexes_in_step_ = true;
  failed_ = guarding_ = false;
  const std::string name = LabelFileNameFor(dos_name);
  if (name.empty()) {
    *problem = "\"" + dos_name + "\" is not a label file name (D:NAME, 1 to 8 characters)";
    return false;
  }
  LabelFileState& st = file_.state;
  st = LabelFileState();
  file_.Name(name);
  st.DriveSpec = name.substr(0, 2);
  file_.pending = PendingLists();
  int64_t length = 0;
  Guarded(trap_, loc::kContactsLabelFileLength,
          [&] { length = HostFileLength(ResolveFileName(name, fs_), fs_); });
  if (length <= 0) {
    if (!create) {
      *problem = name + " does not exist";
      return false;
    }
    // A new label file starts with empty indexes, even where old index
    // files of its name were left behind.
    for (int i = 0; i < kIndexCount; ++i) {
      const std::string host = ResolveFileName(st.IndexFileNames[i], fs_);
      if (HostFileLength(host, fs_) > 0) DeleteHostFile(host, fs_);
    }
    file_.labels.Open(name);
    created_ = *created = true;
    file_.labels.Create(st);
  } else {
    if (length % kLabelRecordLength != 0 || length < kFreeListRecord * kLabelRecordLength) {
      *problem = name + " is not a label file";
      return false;
    }
    file_.labels.Open(name);
    file_.labels.ReadHeader(st);
    if (file_.indexes.IndexesOutOfStep()) {
      if (use == Use::kChange) {
        // Left by a program that did not finish sorting its changes in:
        // merged into as they are, the indexes would lose those labels.
        if (notice_) notice_("records sorting ....");
        file_.indexes.RegenerateIndexes();
      } else {
        indexes_in_step_ = false;
      }
    }
  }
  file_.SizeImportBatch();
  records_at_open_ = st.RecordCount;
  return true;
}

int64_t LabelFileSession::added() {
  if (!failed_) return saved_;
  GoOnTrap trap;
  LabelFile on_disk(trap, fs_);
  LabelFileState st;
  try {
    on_disk.OpenAlone(file_.state.LabelFileName);
    on_disk.ReadHeader(st);
    on_disk.Close();
  } catch (const IoError&) {
    return 0;
  }
  return std::max<int64_t>(0, st.RecordCount - records_at_open_);
}

int32_t LabelFileSession::Save(const LabelRecord& label) {
  int32_t n = 0;
  Guard([&] {
    PendingLists& p = file_.pending;
    if (p.PendingAdds >= p.AddCapacity) file_.MergeImportBatch();
    LabelRecord stored = label;
    stored.SetField(15, fs_.Today());
    // Stored, then queued: a failed write throws before any entry is queued.
    n = SaveNewLabel(file_.labels, file_.state, p, stored);
    ++saved_;
    if (p.PendingAdds >= p.AddCapacity) file_.MergeImportBatch();
  });
  return n;
}

int32_t LabelFileSession::Change(int32_t n, const LabelRecord& changed) {
  PendingLists& p = file_.pending;
  if (p.PendingAdds >= p.AddCapacity || p.PendingDeletes >= PendingLists::kMaxDeletes ||
      p.DeletedCount >= PendingLists::kMaxDeletes)
    Merge();
  if (n < kFirstLabelRecord || n > file_.state.HighestRecord) return n;
  const LabelRecord old = file_.labels.DeleteLabel(file_.state, n);
  if (old.IsDeleted()) return n;  // gone already: nothing to change
  QueueDeletion(p, old, n);
  return Save(changed);
}

void LabelFileSession::Guard(const std::function<void()>& change) {
  if (failed_) return;
  if (guarding_) {
    change();  // within a guarded change
    return;
  }
  guarding_ = failed_ = true;  // until the change returns
  change();
  guarding_ = failed_ = false;
}

void LabelFileSession::Merge() { Guard([&] { file_.MergeAll(); }); }

void LabelFileSession::EraseCreated() {
  if (!created_) return;
  GoOnTrap trap;
  const std::string name = file_.state.LabelFileName;
  // What is still held for the file is written (or not) without a report.
  file_.labels.SetTrap(trap);
  file_.indexes.CloseIndex();
  file_.labels.EraseFiles(name, trap, loc::kContactsLabelFileLength,
                          loc::kContactsLabelFileLength, loc::kContactsLabelFileLength);
  created_ = false;
}

void LabelFileSession::EachLiveLabel(
    const std::function<void(int32_t, const LabelRecord&)>& take) {
  constexpr int kBlock = 256;
  std::vector<uint8_t> block(static_cast<size_t>(kBlock) * kLabelRecordLength);
  const int32_t highest = file_.state.HighestRecord;
  LabelRecord label;
  for (int32_t first = kFirstLabelRecord; first <= highest; first += kBlock) {
    const int want = static_cast<int>(std::min<int32_t>(kBlock, highest - first + 1));
    const int got = file_.labels.ReadRecords(first, want, block.data());
    for (int i = 0; i < got; ++i) {
      std::copy_n(block.data() + static_cast<size_t>(i) * kLabelRecordLength, kLabelRecordLength,
                  label.bytes.data());
      if (!label.IsDeleted()) take(first + i, label);
    }
    if (got < want) break;
  }
}

std::vector<int32_t> LabelFileSession::GroupInSortOrder(const SearchGroup& group) {
  // The walks go by the indexes: labels saved in this session are merged
  // into them first (Open healed them before any change).
  Merge();
  std::vector<std::pair<std::string, int32_t>> keyed;
  if (!indexes_in_step_) {
    // Opened to read, with indexes that may not hold exactly the labels:
    // every label is asked whether it belongs, and nothing is written.
    EachLiveLabel([&](int32_t n, const LabelRecord& r) {
      if (InSearchGroup(group, r)) keyed.emplace_back(KeyPart(0, r), n);
    });
  } else if (group.FirstItem() < 0) {
    // All labels: the sort-line index gives them in order, with their keys.
    SortLineWalk walk(fs_, trap_, {loc::kContactsSortLineIndex, loc::kContactsSortLineIndex,
                                   loc::kContactsSortLineIndex});
    walk.Open(file_.state, /*create=*/true);
    std::string_view key;
    while (const std::optional<int32_t> n = walk.Next(&key))
      if (!file_.labels.ReadRecord(*n).IsDeleted()) keyed.emplace_back(std::string(key), *n);
  } else {
    BrowseState& browse = file_.browse;
    browse.group = group;
    // The keyword index holds a label once for each keyword it has.
    std::set<int32_t> seen;
    GroupCursor cursor(file_.indexes, browse);
    for (cursor.First(); !cursor.done(); cursor.Next()) {
      const int32_t n = cursor.record();
      if (seen.insert(n).second) keyed.emplace_back(KeyPart(0, file_.labels.ReadRecord(n)), n);
    }
    file_.indexes.CloseIndex();
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<int32_t> out;
  out.reserve(keyed.size());
  for (const auto& k : keyed) out.push_back(k.second);
  return out;
}

}  // namespace qs
