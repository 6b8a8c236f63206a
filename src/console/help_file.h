// The help file LKSHELPF.TTT: 410-byte records of five 82-byte lines (80
// characters of text, then 2 bytes never shown). Records 1-5 the title page,
// 6-10 the start menu page, 11-17 the form table, HelpFirst..HelpLast the
// table of contents and help sections 1-7, the last whole record the
// preference record (line 1 starts with ColourOn, 16-bit LE).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "labeldata/file_format.h"
#include "help_layout.h"  // generated: kHelpFirst, kHelpLast, kSectionTable
#include "platform/error_trap.h"
#include "platform/record_file.h"

namespace qs {

class HelpFile {
 public:
  explicit HelpFile(ErrorTrap& trap, FileSystem& fs = RealFileSystem())
      : trap_(&trap), file_(fs) {}
  void SetTrap(ErrorTrap& trap) { trap_ = &trap; }

  // Opens the help file for reading and writing. A missing one is never
  // created (PrepareHelpFile puts it in place before the screens start):
  // it fails under the trap as an error the program cannot recover from.
  void Open(const std::string& host_path);
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }

  // Number of the last whole record (file size div 410); 0 when empty.
  int LastRecord();
  // Record n (1-based), 410 bytes, read under the trap.
  std::string ReadRecord(int n);
  void WriteRecord(int n, const std::string& bytes);
  // Line k (1-5) of record n, 82 bytes.
  std::string ReadLine(int n, int k);

  // The preference record's colour flag (1 = colour).
  int16_t ReadColourFlag();
  // Replaces line 1 of the preference record by the flag and 80 spaces.
  void WriteColourFlag(int16_t flag);

 private:
  ErrorTrap* trap_;
  RecordFile file_;
};

// Clears the screen and shows the five records from HelpPage (or, when
// HelpPage is 0, from the section table entry of HelpSection) on rows 1-25;
// rows 24 and 25 show 79 characters. Leaves HelpPage on the first record.
void ShowTextPage(Console& con, HelpFile& help);

}  // namespace qs
