#include "exchange/contact_source.h"

#include <cctype>

namespace qs {
namespace {

std::string_view WithoutBom(std::string_view s) {
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  return s;
}

}  // namespace

ContactFormat DetectContactFormat(std::string_view head) {
  if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF")
    return ContactFormat::kUtf16;
  head = WithoutBom(head);
  size_t i = 0;
  while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
  std::string start;
  for (size_t k = i; k < head.size() && start.size() < 11; ++k)
    start += static_cast<char>(std::toupper(static_cast<unsigned char>(head[k])));
  if (start == "BEGIN:VCARD") return ContactFormat::kVcard;
  int controls = 0;
  for (unsigned char c : head) {
    if (c == 0) return ContactFormat::kBinary;
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') ++controls;
  }
  if (controls * 20 > static_cast<int>(head.size())) return ContactFormat::kBinary;
  return ContactFormat::kCsv;
}

ContactSource::ContactSource(std::istream& in, std::string_view head,
                             std::vector<FieldMapping> maps)
    : in_(in), format_(DetectContactFormat(head)), maps_(std::move(maps)),
      delimiter_(GuessCsvDelimiter(WithoutBom(head))) {}

bool ContactSource::Start(std::string* problem) {
  switch (format_) {
    case ContactFormat::kBinary:
      *problem = "it is neither a vCard nor a CSV file (it holds binary data)";
      return false;
    case ContactFormat::kUtf16:
      *problem = "it is written in UTF-16; save it as UTF-8";
      return false;
    case ContactFormat::kVcard:
      vcard_ = std::make_unique<VcardReader>(in_);
      return true;
    case ContactFormat::kCsv:
      break;
  }
  // Pass over a byte order mark before the header.
  if (in_.peek() == 0xEF) {
    char bom[3];
    in_.read(bom, 3);
    if (in_.gcount() != 3 || std::string_view(bom, 3) != "\xEF\xBB\xBF") {
      in_.clear();
      in_.seekg(0);
    }
  }
  csv_ = std::make_unique<CsvReader>(in_, delimiter_);
  std::vector<std::string> header;
  std::string why;
  const ReadResult r = csv_->Next(&header, &why);
  if (r == ReadResult::kEnd) {
    *problem = "it holds nothing (no header row)";
    return false;
  }
  if (r == ReadResult::kSkipped) {
    *problem = "its header row cannot be read: " + why;
    return false;
  }
  return columns_.Build(header, maps_, problem);
}

ReadResult ContactSource::Next(Contact* contact, std::string* problem) {
  if (vcard_) return vcard_->Next(contact, problem);
  if (!csv_) return ReadResult::kEnd;
  const ReadResult r = csv_->Next(&row_, problem);
  if (r != ReadResult::kContact) return r;
  if (row_.size() != columns_.width()) {
    *problem = "the row beginning at line " + std::to_string(csv_->row_line()) + " has " +
               std::to_string(row_.size()) + " fields where the header has " +
               std::to_string(columns_.width());
    return ReadResult::kSkipped;
  }
  columns_.Fill(row_, contact);
  return ReadResult::kContact;
}

}  // namespace qs
