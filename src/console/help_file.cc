#include "console/help_file.h"

#include <cstring>

#include "console/help_locations.h"
#include "labeldata/coding.h"
#include "platform/io_error.h"

namespace qs {
namespace {

// Reading a record the file does not hold (record 0 of an empty help file,
// or one past its end) is not in the traps' table of recoverable codes, so
// the user is told the program cannot go on rather than shown blank text.
constexpr int kInputPastEnd = 62;

}  // namespace

void HelpFile::Open(const std::string& host_path) {
  Guarded(*trap_, loc::kHelpOpen, [&] {
    try {
      file_.Open(host_path, kHelpRecordLength, /*create=*/false);
    } catch (const IoError& e) {
      // Creating it would leave an empty help file behind that fails the
      // same way at every later start; and a missing help file is no
      // filename error the file menu could mend.
      if (e.code == err::kFileNotFound) throw IoError(err::kUnrecoverable, e.what());
      throw;
    }
  });
}

int HelpFile::LastRecord() {
  int64_t length = 0;
  Guarded(*trap_, loc::kHelpLength, [&] { length = file_.Length(); });
  return static_cast<int>(length / kHelpRecordLength);
}

std::string HelpFile::ReadRecord(int n) {
  std::string rec(kHelpRecordLength, ' ');
  Guarded(*trap_, loc::kHelpRead, [&] {
    if (n < 1 || n > file_.RecordCount())
      throw IoError(kInputPastEnd, "help record " + std::to_string(n) + " past end");
    file_.Read(n, reinterpret_cast<uint8_t*>(rec.data()));
  });
  return rec;
}

void HelpFile::WriteRecord(int n, const std::string& bytes) {
  std::string rec = bytes;
  rec.resize(kHelpRecordLength, ' ');
  Guarded(*trap_, loc::kHelpWrite, [&] {
    if (n < 1) throw IoError(kInputPastEnd, "help record 0");
    file_.Write(n, reinterpret_cast<const uint8_t*>(rec.data()));
  });
}

std::string HelpFile::ReadLine(int n, int k) {
  return ReadRecord(n).substr(static_cast<size_t>(k - 1) * kHelpLineLength,
                              kHelpLineLength);
}

int16_t HelpFile::ReadColourFlag() {
  const std::string rec = ReadRecord(LastRecord());
  return DecodeInt16(reinterpret_cast<const uint8_t*>(rec.data()));
}

void HelpFile::WriteColourFlag(int16_t flag) {
  const int last = LastRecord();
  std::string rec = ReadRecord(last);
  EncodeInt16(reinterpret_cast<uint8_t*>(rec.data()), flag);
  std::memset(rec.data() + kHelpFlagBytes, ' ', kHelpFlagPadding);
  WriteRecord(last, rec);
}

void ShowTextPage(Console& con, HelpFile& help) {
  ConsoleState& st = con.st();
  if (st.HelpPage == 0) {
    const int s = st.HelpSection;
    // A section outside 1-7 has no page; the first section is the sound
    // choice rather than reading outside the table.
    st.HelpPage = static_cast<int16_t>(kSectionTable[(s >= 1 && s <= 7) ? s - 1 : 0]);
  }
  con.ClearScreen();
  st.CurrentFg = st.NormalFg;
  st.TextCol = 1;
  for (int k = 1; k <= 5; ++k) {
    const std::string rec = help.ReadRecord(st.HelpPage);
    for (int line = 1; line <= 5; ++line) {
      const int row = 5 * k - 5 + line;
      const int width = row >= 24 ? 79 : 80;
      st.ScreenText = rec.substr(static_cast<size_t>(line - 1) * kHelpLineLength, width);
      st.TextRow = static_cast<int16_t>(row);
      st.TextCol = 1;
      con.PutText();
    }
    ++st.HelpPage;
  }
  st.HelpPage = static_cast<int16_t>(st.HelpPage - 5);
}

}  // namespace qs
