#include "manager/transport_run.h"

#include <algorithm>
#include <memory>

#include "console/record_form.h"
#include "console/record_save.h"
#include "exchange/delimited_reader.h"
#include "exchange/delimited_writer.h"
#include "exchange/exchange_fields.h"
#include "exchange/merge_record.h"
#include "exchange/print_file_reader.h"
#include "exchange/utf8_mapped_source.h"
#include "labeldata/file_format.h"
#include "labeldata/group_cursor.h"
#include "labeldata/index_files.h"
#include "labeldata/label_save.h"
#include "labeldata/open_label_file.h"
#include "manager/transport_locations.h"
#include "platform/drives.h"
#include "platform/error_trap.h"
#include "platform/io_error.h"
#include "platform/sequential_file.h"
#include "platform/terminal.h"

namespace qs {
namespace {

// Esc is looked for between labels every this many, so that a large
// import or export does not present the screen for every label.
constexpr int kEscPollLabels = 16;

// Where exported labels go: a new label file with its own header, indexes
// and pending lists, or an export file written front to back.
class Destination {
 public:
  Destination(System& sys, const std::string& target, OpenLabelFile* named)
      : sys_(sys), kind_(sys.browse().FileKind), target_(target),
        dest_(kind_ == 1 ? named : nullptr), out_(sys.fs) {}

  // False when the file could not be opened (the user gave up in the box).
  bool Open() {
    if (kind_ == 1) {
      if (dest_ && !dest_->labels.IsOpen()) dest_ = nullptr;
      if (!dest_) {
        own_ = std::make_unique<OpenLabelFile>(sys_.shared_trap, sys_.work, sys_.fs);
        dest_ = own_.get();
        if (!Guarded(sys_.program_trap, loc::kTransportOpenDestination,
                     [&] { dest_->labels.Open(target_); })) {
          dest_ = nullptr;
          return false;
        }
      }
      dest_->Name(target_);
      dest_->labels.ReadHeader(dest_->state);
      dest_->SizeImportBatch();
      return true;
    }
    return Guarded(sys_.program_trap, loc::kTransportOpenDestination,
                   [&] { out_.Create(ResolveFileName(target_, sys_.fs)); });
  }

  // Writes the label on the form; false when the user went on without it
  // after a failed write, which ends the export there.
  bool Write() {
    switch (kind_) {
      case 1: WriteToLabelFile(); return true;
      case 4: return Put(MergeRecord(sys_.RecordBuffer));
      case 7: return Put(DelimitedLine(sys_.RecordBuffer, 10));
      default: return Put(DelimitedLine(sys_.RecordBuffer, kExchangeFieldCount));
    }
  }

  // The last merge (kind 1) or the last bytes, then closes.
  void Finish() {
    if (FinishLabelFile()) return;
    Guarded(sys_.program_trap, loc::kTransportCloseExport, [&] { out_.Close(); });
  }
  // A new label file's last merge and close; false for an export file.
  bool FinishLabelFile() {
    if (!dest_) return false;
    dest_->indexes.RebuildIndexes();
    dest_->Close();
    return true;
  }

 private:
  // A failed write takes none of `bytes`, and what was buffered before it
  // is kept, so the retry from the error box neither loses nor doubles a
  // line.
  bool Put(const std::string& bytes) {
    return Guarded(sys_.program_trap, loc::kTransportWriteExport, [&] { out_.Write(bytes); });
  }

  // The label as the form gives it back is saved in the destination (a new
  // file, whose free list is empty: behind its highest record); its header
  // counts it and its index entries are queued in its own lists.
  void WriteToLabelFile() {
    ReadRecordForm(sys_);
    LabelFileState& st = dest_->state;
    SaveNewLabel(dest_->labels, st, dest_->pending, sys_.RecordBuffer);
    if (dest_->pending.PendingAdds >= dest_->pending.AddCapacity) dest_->MergeImportBatch();
  }

  System& sys_;
  int kind_;
  std::string target_;
  OpenLabelFile* dest_;  // kind 1: the new label file, open and locked
  std::unique_ptr<OpenLabelFile> own_;
  SequentialFile out_;
};

// Where imported labels come from: another label file (its live labels
// from record 10 on) or a text file through its reader.
class Source {
 public:
  Source(System& sys, const std::string& source, OpenLabelFile* named, bool utf8_text)
      : sys_(sys), kind_(sys.browse().FileKind), source_(source),
        other_(kind_ == 2 ? named : nullptr), in_(sys.fs), utf8_(utf8_text) {}

  bool Open(ImportResult* r) {
    if (kind_ == 2) {
      if (other_ && !other_->labels.IsOpen()) other_ = nullptr;
      if (!other_) {
        // Taken for this program alone while it is read, as when named.
        own_ = std::make_unique<OpenLabelFile>(sys_.shared_trap, sys_.work, sys_.fs);
        other_ = own_.get();
        if (!Guarded(sys_.program_trap, loc::kTransportOpenSource,
                     [&] { other_->labels.OpenAlone(source_, /*lock=*/true); })) {
          other_ = nullptr;
          return false;
        }
      }
      const int64_t length = other_->labels.Length();
      size_ = length > 0 ? static_cast<int32_t>(std::min<int64_t>(length / kLabelRecordLength,
                                                                   INT32_MAX))
                         : 0;
      position_ = kFreeListRecord;
      return true;
    }
    // A file that cannot be read ends the import before its first label.
    try {
      in_.OpenForReading(ResolveFileName(source_, sys_.fs));
    } catch (const IoError& e) {
      r->end = ImportEnd::kReadError;
      r->error_code = e.code;
      r->not_opened = true;
      return false;
    }
    bytes_ = std::make_unique<FileByteSource>(in_);
    ByteSource* text = bytes_.get();
    if (utf8_) {
      mapped_ = std::make_unique<Utf8MappedSource>(*bytes_);
      text = mapped_.get();
    }
    if (kind_ == 8) print_ = std::make_unique<PrintFileReader>(*text);
    else delimited_ = std::make_unique<DelimitedReader>(*text);
    return true;
  }



  // The next label into *label; false at the end, with r->end saying why.
  bool Next(LabelRecord* label, ImportResult* r) {
    if (other_) {
      while (position_ < size_) {
        ++position_;
        LabelRecord rec = other_->labels.ReadRecord(position_);
        if (rec.IsDeleted()) continue;
        *label = rec;
        return true;
      }
      r->end = ImportEnd::kEndOfFile;
      return false;
    }
    const ReadResult got = print_ ? print_->Next(label) : delimited_->Next(label);
    if (got == ReadResult::kRecord) return true;
    r->end = print_ ? print_->end() : delimited_->end();
    r->error_code = print_ ? print_->error_code() : delimited_->error_code();
    r->line = print_ ? print_->line_number() : delimited_->line_number();
    return false;
  }

  void Close() {
    if (other_) other_->Close();
    in_.Close();
  }

 private:
  System& sys_;
  int kind_;
  std::string source_;
  OpenLabelFile* other_;  // kind 2: the label file read, open and locked
  std::unique_ptr<OpenLabelFile> own_;
  int32_t size_ = 0;
  int32_t position_ = 0;
  SequentialFile in_;
  bool utf8_;  // a text file read as UTF-8 mapped to code page 437
  std::unique_ptr<FileByteSource> bytes_;
  std::unique_ptr<Utf8MappedSource> mapped_;
  std::unique_ptr<DelimitedReader> delimited_;
  std::unique_ptr<PrintFileReader> print_;
};

bool EscWaiting(System& sys) {
  std::string key;
  return sys.con.PollKey(&key) && key == keys::kEsc;
}

// Reads label RecordNumber into the label buffer and shows it.
void ShowLabel(System& sys) {
  sys.RecordBuffer = sys.labels.ReadRecord(sys.browse().RecordNumber);
  ShowRecord(sys);
}

}  // namespace

ExportResult ExportLabels(System& sys, const std::string& target, OpenLabelFile* named) {
  ExportResult r;
  BrowseState& b = sys.browse();
  Destination dest(sys, target, named);
  if (!dest.Open()) return r;
  GroupCursor cursor(sys.indexes, b);
  cursor.FirstAtGroupStart();
  int64_t visited = 0;
  try {
    for (; !cursor.done(); cursor.Next()) {
      ShowLabel(sys);
      // Only the very first entry is taken without the group's test; a
      // label deleted since the last merge is never exported.
      if (!sys.RecordBuffer.IsDeleted()) {
        if (!dest.Write()) break;
        ++r.labels;
      }
      if (++visited % kEscPollLabels == 0 && EscWaiting(sys)) {
        r.interrupted = true;
        break;
      }
    }
  } catch (const ProgramEnd&) {
    // An exit signal: a new label file gets the labels sent so far into its
    // indexes before the program ends.
    dest.FinishLabelFile();
    throw;
  }
  // Stopped or not, the destination is complete for the labels sent: a
  // new label file has them all in its six indexes.
  dest.Finish();
  cursor.Stop(/*forget_last_hit=*/true);
  return r;
}

std::string ExportNotice(const ExportResult& r) {
  if (!r.interrupted) return "";
  return ">>> export stopped by Esc: " + std::to_string(r.labels) + " labels sent <<<";
}

ImportResult ImportLabels(System& sys, const std::string& source, OpenLabelFile* named,
                          bool utf8_text) {
  ImportResult r;
  Source src(sys, source, named, utf8_text);
  if (!src.Open(&r)) return r;
  PendingLists& p = sys.pending;
  auto merge = [&] { sys.current.MergeImportBatch(); };
  sys.current.SizeImportBatch();
  try {
    LabelRecord label;
    while (src.Next(&label, &r)) {
      sys.RecordBuffer = label;
      ShowRecord(sys);
      SaveRecord(sys);
      ++r.labels;
      if (p.PendingAdds >= p.AddCapacity) merge();
      if (r.labels % kEscPollLabels == 0 && EscWaiting(sys)) {
        r.interrupted = true;
        break;
      }
    }
  } catch (const ProgramEnd&) {
    // An exit signal: the labels saved so far go into their indexes before
    // the program ends.
    src.Close();
    sys.indexes.RebuildIndexes();
    sys.labels.EndBulkLoad();
    p.SetAddCapacity(PendingLists::kMaxAdds);
    throw;
  }
  src.Close();
  sys.indexes.RebuildIndexes();
  sys.labels.EndBulkLoad();
  p.SetAddCapacity(PendingLists::kMaxAdds);
  return r;
}

bool IsUtf8TextFile(System& sys, const std::string& source) {
  SequentialFile in(sys.fs);
  try {
    in.OpenForReading(ResolveFileName(source, sys.fs));
    FileByteSource bytes(in);
    return HoldsUtf8Text(bytes);
  } catch (const IoError&) {
    return false;  // the import itself says why the file cannot be read
  }
}

std::string ImportNotice(const ImportResult& r) {
  const std::string at = r.line > 0 ? " at line " + std::to_string(r.line) : "";
  if (r.not_opened) {
    if (r.error_code == err::kBadFileName)
      return ">>> nothing imported: not a file (a directory?) <<<";
    if (r.error_code == err::kWriteProtected || r.error_code == err::kPathAccess)
      return ">>> nothing imported: the file may not be read <<<";
    if (r.error_code == err::kFileNotFound) return ">>> nothing imported: no such file <<<";
    return ">>> nothing imported: open error " + std::to_string(r.error_code) + " <<<";
  }
  if (r.interrupted)
    return ">>> import stopped by Esc after " + std::to_string(r.labels) + " labels <<<";
  switch (r.end) {
    case ImportEnd::kNone:
    case ImportEnd::kEndOfFile:
      return "";
    case ImportEnd::kMissingFields:
      return ">>> import ended" + at + ": last label incomplete <<<";
    case ImportEnd::kUnterminatedQuote:
      return ">>> import ended" + at + ": a quote is not closed <<<";
    case ImportEnd::kBadInput:
      return ">>> import ended" + at + ": not a text file <<<";
    case ImportEnd::kReadError:
      return ">>> import ended" + at + ": read error " + std::to_string(r.error_code) + " <<<";
  }
  return "";
}

}  // namespace qs
