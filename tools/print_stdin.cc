// Sends its standard input to the printer named by QUILLSTONE_PRINTER (and
// QUILLSTONE_PAPER) as one print run: a way to see what a destination makes
// of given printer text, such as the PDF of a sheet of labels.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/io_error.h"
#include "platform/printer.h"

int main() {
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  try {
    auto printer = qs::MakePrinterFromEnvironment();
    printer->Write(text);
    printer->EndJob();
  } catch (const qs::IoError& e) {
    std::fprintf(stderr, "print_stdin: %s (error %d)\n", e.what(), e.code);
    return 1;
  }
  return 0;
}
