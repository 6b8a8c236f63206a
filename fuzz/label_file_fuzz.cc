// libFuzzer target: arbitrary bytes as a label file and its six index
// files, then a run of opens, reads, saves, deletes, merges and searches
// chosen by the input. Besides the sanitizers it checks that a save never
// lands on a live label or a reserved record.
//
// Built in a build directory of its own, with the libraries instrumented
// (QUILLSTONE_FUZZ adds the sanitizers and coverage):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DQUILLSTONE_FUZZ=ON
//       -DQUILLSTONE_TESTS=OFF -DQUILLSTONE_BENCH=OFF
//   cmake --build build-fuzz --target label_file_fuzz -j2
//   build-fuzz/label_file_fuzz -max_total_time=240 -max_len=20000 CORPUS_DIR
// CORPUS_DIR may start as a copy of fuzz/corpus/label_file_fuzz, the seeds
// every test build replays.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "labeldata/data_state.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "labeldata/work_buffer.h"
#include "platform/error_trap.h"

namespace {

using namespace qs;

class GoOnTrap : public ErrorTrap {
 public:
  TrapAnswer Failed(int, int) override { return TrapAnswer::kGoOn; }
};

// The private directory of the run; it lives until exit, when it goes.
const std::string& Dir() {
  static const std::string* const dir = [] {
    char tmpl[] = "/tmp/quillstone-fuzz-XXXXXX";
    auto* d = new std::string(::mkdtemp(tmpl));
    ::setenv("QUILLSTONE_DRIVE_F", d->c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Dir(), ec);
    });
    return d;
  }();
  return *dir;
}

void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(Dir() + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

LabelRecord MakeLabel(FuzzedDataProvider& in) {
  LabelRecord r;
  const std::string bytes = in.ConsumeBytesAsString(kLabelRecordLength);
  for (size_t i = 0; i < bytes.size(); ++i) r.bytes[i] = static_cast<uint8_t>(bytes[i]);
  return r;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  WriteFile("FUZZ.LKF", in.ConsumeRandomLengthString(16 * kLabelRecordLength));
  for (const char* ext : kIndexExtensions)
    WriteFile(std::string("FUZZ") + ext, in.ConsumeRandomLengthString(4096));

  GoOnTrap trap;
  LabelFile labels(trap);
  LabelFileState st;
  BrowseState browse;
  PendingLists pending;
  WorkBuffer work = GetWorkBuffer(kManagerWorkBufferBytes);
  IndexFiles indexes(trap, work, labels, st, browse, pending);
  st.LabelFileName = "F:FUZZ.LKF";
  labels.Open(st.LabelFileName);
  labels.ReadHeader(st);

  for (int step = 0; step < 24 && in.remaining_bytes() > 0; ++step) {
    if (pending.PendingAdds >= PendingLists::kMaxAdds ||
        pending.PendingDeletes >= PendingLists::kMaxDeletes)
      indexes.RebuildIndexes();
    switch (in.ConsumeIntegralInRange<int>(0, 6)) {
      case 0:
        labels.ReadRecord(in.ConsumeIntegralInRange<int32_t>(-2, st.HighestRecord + 2));
        break;
      case 1: {
        bool from_free = false;
        const int32_t highest = st.HighestRecord;
        const int32_t n = labels.AllocateRecord(st, &from_free);
        if (from_free) {
          Check(n >= kFirstLabelRecord && n <= highest);
          Check(labels.ReadRecord(n).IsDeleted());
        } else {
          Check(n == highest + 1);
        }
        LabelRecord label = MakeLabel(in);
        label.SetField(15, "01-25-1987");
        labels.StoreLabel(st, n, label, from_free);
        QueueAddition(pending, label, n);
        break;
      }
      case 2: {
        const int32_t n = in.ConsumeIntegralInRange<int32_t>(-2, st.HighestRecord + 2);
        const bool was_live = n >= kFirstLabelRecord && n <= st.HighestRecord &&
                              !labels.ReadRecord(n).IsDeleted();
        const LabelRecord old = labels.DeleteLabel(st, n);
        if (was_live) QueueDeletion(pending, old, n);
        break;
      }
      case 3:
        indexes.RebuildIndexes();
        break;
      case 4:
      case 5: {
        SearchGroup& g = browse.group;
        for (int i = 0; i < 6; ++i) {
          g.SearchItems[i] = in.ConsumeRandomLengthString(12);
          g.PartialFlags[i] = in.ConsumeBool();
        }
        g.ContinueSearch = in.ConsumeBool();
        g.LastHit = in.ConsumeIntegral<int32_t>();
        browse.SeekMode = in.ConsumeIntegralInRange<int16_t>(0, 2);
        browse.SavedEntry = in.ConsumeRandomLengthString(40);
        browse.ResultFlag = 0;
        indexes.SeekIndex();
        Check(browse.IndexCount >= 0);
        break;
      }
      case 6: {
        std::string entry;
        LabelRecord label;
        indexes.ReadEntryLabel(in.ConsumeIntegral<int32_t>(), &entry, &label);
        break;
      }
    }
  }
  indexes.CloseIndex();
  labels.Close();
  return 0;
}
