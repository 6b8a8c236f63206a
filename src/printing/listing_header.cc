#include "printing/listing_header.h"

#include <cstdlib>

namespace qs {
namespace {

constexpr size_t kCloseColumn = 68;  // where "]" stands, counting from 1

// Adds spaces until the next character falls in `column`; text already
// past column - 1 is ended as a line and the next one starts with spaces up
// to there.
void PadToColumn(std::vector<std::string>& out, std::string& line, size_t column) {
  if (line.size() > column - 1) {
    out.push_back(line);
    line.clear();
  }
  line.resize(column - 1, ' ');
}

void Closed(std::vector<std::string>& out, std::string line) {
  PadToColumn(out, line, kCloseColumn);
  out.push_back(line + "]");
}

// A number as printed: a space or "-", the digits, one space.
std::string PrintedNumber(long n) {
  return (n < 0 ? "-" : " ") + std::to_string(std::labs(n)) + " ";
}

}  // namespace

std::string SortOrderText(int sort_order) {
  switch (sort_order) {
    case 2: return "ST          ***";
    case 3: return "ZIP         ***";
    case 4: return "TELEPHONE   ***";
    case 5: return "ACTION DATE ***";
    case 6: return "KEYWORD     ***";
    default: return "SORT LINE   ***";
  }
}

std::vector<std::string> PrintListingHeader(const LabelFileState& file, const std::string& today,
                                            const std::string& order_text) {
  const std::string rule = " " + std::string(66, '-');
  std::vector<std::string> out{rule};
  Closed(out, "[ filename: " + file.LabelFileName + "    no. labels:" +
                  PrintedNumber(file.RecordCount));
  std::string edit = "[ ";
  PadToColumn(out, edit, 30);
  Closed(out, edit + "LAST EDIT DATE: " + file.LastEditDate);
  Closed(out, "[ this listing ->date printed " + today);
  Closed(out, "[              ->labels printing by " + order_text);
  out.push_back(rule);
  out.push_back(std::string(10, ' '));
  out.push_back(std::string(10, ' '));
  return out;
}

}  // namespace qs
