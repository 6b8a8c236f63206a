// Prints one sheet of example labels through the printing program's own
// label print run: thirty labels, all labels once, on the form numbered by
// the first argument (default 10, 2-5/8 x 1 inch laser labels, sheet of
// 30) from LKSHELPF.TTT in the current directory, to the printer named by
// QUILLSTONE_PRINTER (and QUILLSTONE_PAPER, QUILLSTONE_SHEET); a second
// argument "outlines" switches the sheet's outlines on at the ready prompt
// (PDF output). The label file is made in a
// private directory standing for drive B and removed afterwards. Used by
// scripts/make_pdf_example.sh.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "console/system.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "platform/cp437.h"
#include "platform/drives.h"
#include "platform/io_error.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/scripted_terminal.h"
#include "printing/form_description.h"
#include "printing/label_source.h"
#include "printing/print_run.h"

namespace {

struct Person {
  const char *name, *street, *town, *state, *zip;
};
const Person kPeople[] = {
    {"Ann Able", "12 Elm Street", "Springfield", "IL", "62701"},
    {"Jürgen Müller", "Königstraße 5", "Köln", "NW", "50667"},
    {"Zoë Ñúñez", "Calle Año 3", "Málaga", "AN", "29001"},
    {"Bob Baker", "9 Oak Avenue", "Dover", "DE", "19901"},
    {"François Côté", "8 rue Émile", "Québec", "QC", "G1R4P5"},
    {"Cy Cole", "77 Pine Road", "Salem", "OR", "97301"},
};

}  // namespace

int main(int argc, char** argv) {
  const int form = argc > 1 ? std::atoi(argv[1]) : 10;
  const bool outlines = argc > 2 && std::string(argv[2]) == "outlines";
  char tmpl[] = "/tmp/quillstone-example-XXXXXX";
  const std::string drive = ::mkdtemp(tmpl);
  ::setenv("QUILLSTONE_DRIVE_B", drive.c_str(), 1);
  int status = 0;
  try {
    auto printer = qs::MakePrinterFromEnvironment();
    qs::ScriptedTerminal term;
    qs::System sys(term, *printer, qs::kPrintingWorkBufferBytes, qs::TrapKind::kPrinting);
    sys.help.Open("LKSHELPF.TTT");

    qs::LabelFileState& st = sys.file();
    st.LabelFileName = "B:EXAMPLE.LKF";
    st.DriveSpec = "B:";
    sys.labels.Open(st.LabelFileName);
    sys.labels.Create(st);
    constexpr int kCount = 30;
    std::vector<std::string> entries;
    for (int i = 0; i < kCount; ++i) {
      const Person& p = kPeople[i % std::size(kPeople)];
      qs::LabelRecord r;
      char sort[8];
      std::snprintf(sort, sizeof sort, "%02d", i + 1);
      r.SetField(1, std::string(sort) + " " + qs::Utf8ToCp437(p.name));
      r.SetField(2, qs::Utf8ToCp437(p.name));
      r.SetField(3, qs::Utf8ToCp437(p.street));
      r.SetField(5, qs::Utf8ToCp437(p.town));
      r.SetField(6, p.state);
      r.SetField(7, p.zip);
      r.SetField(10, qs::kEmptyActionDate);
      r.SetField(15, "01-02-1987");
      sys.labels.WriteRecord(qs::kFirstLabelRecord + i, r);
      entries.push_back(qs::BuildIndexEntry(0, r, qs::kFirstLabelRecord + i));
    }
    std::sort(entries.begin(), entries.end());
    std::string bytes;
    for (const std::string& e : entries) bytes += e;
    // Create made all six index files; the first order gets the labels.
    qs::RecordFile index;
    index.Open(qs::ResolveFileName(st.IndexFileNames[0]), qs::kIndexEntryLength[0]);
    index.WriteAt(0, reinterpret_cast<const uint8_t*>(bytes.data()),
                  static_cast<int64_t>(bytes.size()));
    st.RecordCount = kCount;
    st.HighestRecord = qs::kFirstLabelRecord + kCount - 1;
    st.IndexEntryCounts = {kCount, 0, 0, 0, 0, 0};
    sys.labels.WriteHeader(st);
    sys.labels.WriteEntryCounts(st.IndexEntryCounts);

    qs::PrintProgram prog(sys);
    prog.settings.FormNumber = static_cast<int16_t>(form);
    prog.FormDescription = qs::ReadFormDescription(sys.help, form);
    // Once; O on the ready prompt for outlines; Return there and at the
    // pause prompts.
    term.Keys({"1", "\r"});
    if (outlines) term.Key("O");
    term.Keys({"\r", "\r", "\r"});
    qs::PrintLabels(prog, qs::kAllScope);
    sys.CloseAll();
  } catch (const qs::IoError& e) {
    std::fprintf(stderr, "print_example_sheet: %s (error %d)\n", e.what(), e.code);
    status = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "print_example_sheet: %s\n", e.what());
    status = 1;
  }
  std::error_code ec;
  std::filesystem::remove_all(drive, ec);
  return status;
}
