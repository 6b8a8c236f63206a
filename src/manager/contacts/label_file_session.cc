/*
 * Works on a label file without the screens: it checks a typed name, opens or creates the file,
 * stores new labels and lists a search group's record numbers in sort order. Open has to succeed
 * first, since it fills the file state that Save and GroupInSortOrder read. Save queues each
 * label's index entries in the pending lists it shares with the index object, and a list at its
 * limit sets off an index rebuild.
 */
#include "manager/contacts/label_file_session.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "console/error_box.h"
#include "labeldata/label_record.h"
#include "manager/contacts/contacts_locations.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/record_file.h"

namespace qs {

std::string CommandFileError::Message() const {
  return std::string(ErrorMessage(code)) + " (error " + std::to_string(code) + " at " +
         std::to_string(location) + ")";
}

// Gives the upper-cased full name, or an empty string for a malformed argument: "a:smith.lkf" is
// cut to "smith", passes the length check and comes back as "A:SMITH.LKF".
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

LabelFileSession::LabelFileSession()
    : work_(GetWorkBuffer(kManagerWorkBufferBytes)), labels_(trap_),
      indexes_(trap_, work_, labels_, file_, browse_, pending_) {}

bool LabelFileSession::Open(const std::string& dos_name, bool create, bool* created,
                            std::string* problem) {
  *created = false;
  const std::string name = LabelFileNameFor(dos_name);
  if (name.empty()) {
    *problem = "\"" + dos_name + "\" is not a label file name (D:NAME, 1 to 8 characters)";
    return false;
  }
  // Starting from a fresh state keeps values of a previously opened file out of this one.
  file_ = LabelFileState();
  file_.LabelFileName = name;
  file_.DriveSpec = name.substr(0, 2);
  for (int i = 0; i < 6; ++i) file_.IndexFileNames[i] = CompanionName(name, kIndexExtensions[i]);
  int64_t length = 0;
  Guarded(trap_, loc::kContactsLabelFileLength,
          [&] { length = HostFileLength(ResolveFileName(name)); });
  // An empty file counts as missing, so it is either refused or created anew.
  if (length <= 0) {
    if (!create) {
      *problem = name + " does not exist";
      return false;
    }
    // A new label file starts with empty indexes, even where old index
    // files of its name were left behind.
    for (int i = 0; i < 6; ++i) {
      const std::string host = ResolveFileName(file_.IndexFileNames[i]);
      if (HostFileLength(host) > 0) DeleteHostFile(host);
    }
    labels_.Open(name);
    labels_.Create(file_);
    *created = true;
    return true;
  }
  // The length must be a whole number of records, and at least kFreeListRecord of them.
  if (length % kLabelRecordLength != 0 || length < kFreeListRecord * kLabelRecordLength) {
    *problem = name + " is not a label file";
    return false;
  }
  labels_.Open(name);
  labels_.ReadHeader(file_);
  return true;
}

int32_t LabelFileSession::Save(const LabelRecord& label) {
  // A list already at its limit is worked off before another addition is queued.
  if (pending_.PendingAdds >= PendingLists::kMaxAdds) indexes_.RebuildIndexes();
  bool from_free_list = false;
  const int32_t n = labels_.AllocateRecord(file_, &from_free_list);
  LabelRecord stored = label;
  stored.SetField(15, TodayDate());
  QueueAddition(pending_, stored, n);
  labels_.StoreLabel(file_, n, stored, from_free_list);
  if (pending_.PendingAdds >= PendingLists::kMaxAdds) indexes_.RebuildIndexes();
  return n;
}

std::vector<int32_t> LabelFileSession::GroupInSortOrder(const SearchGroup& group) {
  std::vector<std::pair<std::string, int32_t>> keyed;
  bool any_item = false;
  for (int i = 0; i < 6; ++i)
    any_item = any_item || !group.SearchItems[i].empty() || group.PartialFlags[i] != 0;
  // With no item set the group is the whole file, read record by record past the deleted ones.
  if (!any_item) {
    for (int32_t n = kFirstLabelRecord; n <= file_.HighestRecord; ++n) {
      const LabelRecord r = labels_.ReadRecord(n);
      if (!r.IsDeleted()) keyed.emplace_back(r.Field(1) + r.Field(2).substr(0, 2), n);
    }
  } else {
    browse_.group = group;
    browse_.group.ContinueSearch = 0;
    browse_.group.LastHit = 0;
    std::set<int32_t> seen;
    for (;;) {
      browse_.SeekMode = 0;
      browse_.ResultFlag = 0;
      indexes_.SeekIndex();
      if (browse_.ResultFlag != 0) break;
      // Set before the duplicate test, so that skipping a repeated record still continues the
      // search instead of starting it over.
      browse_.group.ContinueSearch = 1;
      const int32_t n = browse_.RecordNumber;
      if (!seen.insert(n).second) continue;
      const LabelRecord r = labels_.ReadRecord(n);
      keyed.emplace_back(r.Field(1) + r.Field(2).substr(0, 2), n);
    }
    indexes_.CloseIndex();
  }
  // Pairs compare by key, then by record number, so labels with equal keys come out in record
  // order.
  std::sort(keyed.begin(), keyed.end());
  std::vector<int32_t> out;
  out.reserve(keyed.size());
  for (const auto& k : keyed) out.push_back(k.second);
  return out;
}

void LabelFileSession::Close() {
  indexes_.CloseIndex();
  labels_.Close();
}

}  // namespace qs
