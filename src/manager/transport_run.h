// The two halves of a transport run once the other file is named and the
// user has pressed Return: the export walk over the search group (or every
// label) and the import loop through the record form.
#pragma once
#include <string>

#include "console/system.h"
#include "exchange/exchange_input.h"
#include "labeldata/import_batch.h"
#include "labeldata/open_label_file.h"

namespace qs {

// How an import ended, for the notice the transport menu shows.
struct ImportResult {
  ImportEnd end = ImportEnd::kEndOfFile;
  int64_t labels = 0;      // labels saved
  int64_t line = 0;        // the line a text reader stopped on
  int error_code = 0;      // kReadError: the system's error code
  bool interrupted = false;  // Esc during the import
  bool not_opened = false;   // the file could not be opened (error_code)
};

// How an export ended, for the notice the transport menu shows.
struct ExportResult {
  int64_t labels = 0;        // labels sent
  bool interrupted = false;  // Esc during the export
};

// Exports the current search group, or with none every label in sort-line
// order, to `target` (full name as EnterFilename made it) in the format of
// FileKind (1, 3-7, 9). Kind 1 writes into the new label file through a
// bundle of its own, merging the labels into its own indexes whenever its
// pending additions are full and at the end. Leaves ContinueSearch and
// LastHit 0; the search items, GroupStart and SortOrder are kept. Esc,
// looked for every few labels, stops the export with the destination
// complete for the labels sent (a new label file with them all in its six
// indexes, an export file with every line whole).
// `named`: the new label file as EnterFilename left it open and locked
// (kind 1), written through and closed here; without it (or closed) the
// file is opened by `target`.
ExportResult ExportLabels(System& sys, const std::string& target,
                          OpenLabelFile* named = nullptr);

// The notice for an export stopped early ("" for none), at most 60
// characters.
std::string ExportNotice(const ExportResult& r);

// Imports every label of `source` in the format of FileKind (2, 8, 10,
// 11): each is shown on the form and saved from it by SaveRecord. The
// indexes are merged in batches of ImportBatch (at least 100 labels, as
// many as the file already holds, at most PendingLists::kMaxImportAdds)
// and at the end, also when Esc ends the import early or an exit signal
// ends the program: every label saved is in all six indexes. A text
// file's read error, NUL byte, open quote or missing last fields end the
// import as its end would. With `utf8_text` (IsUtf8TextFile) a text file
// is read as UTF-8 mapped to code page 437 (exchange/utf8_mapped_source.h).
// `named`: the label file to read as EnterFilename left it open and
// locked (kind 2), closed here; without it the file is opened, and locked
// while it is read, by `source`.
ImportResult ImportLabels(System& sys, const std::string& source,
                          OpenLabelFile* named = nullptr, bool utf8_text = false);

// True when the text file `source` (kinds 8, 10, 11) is valid UTF-8 holding
// characters beyond ASCII, so its import maps them to code page 437.
bool IsUtf8TextFile(System& sys, const std::string& source);

// The notice for an import that ended for another reason than the end of
// its file ("" for none), at most 60 characters.
std::string ImportNotice(const ImportResult& r);

}  // namespace qs
