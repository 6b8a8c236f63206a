/*
 * Turns a byte stream of unknown kind into a series of contacts. The constructor reads the head of
 * the stream and judges format, delimiter and byte order mark from it; Start then decodes UTF-16
 * if need be, passes over the mark and sets up either a vCard or a CSV reader. Next draws on
 * whichever reader exists, so Start must have succeeded first. All later reading goes through in_,
 * which points at the prefixed source or, after decoding, at the converted text in memory.
 */
#include "exchange/contact_source.h"

#include <cctype>
#include <iterator>

#include "platform/io_error.h"
#include "platform/utf8.h"

namespace qs {
namespace {

std::string_view WithoutBom(std::string_view s) {
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  return s;
}

}  // namespace

ContactFormat DetectContactFormat(std::string_view head) {
  // Must come before the search for zero bytes, because plain Latin text in UTF-16 is full of them
  // and would be taken for binary.
  if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF")
    return ContactFormat::kUtf16;
  head = WithoutBom(head);
  size_t i = 0;
  while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
  std::string start;
  // Eleven characters are the length of BEGIN:VCARD; upper-casing them lets a card begin in any
  // case.
  for (size_t k = i; k < head.size() && start.size() < 11; ++k)
    start += static_cast<char>(std::toupper(static_cast<unsigned char>(head[k])));
  if (start == "BEGIN:VCARD") return ContactFormat::kVcard;
  int controls = 0;
  for (unsigned char c : head) {
    if (c == 0) return ContactFormat::kBinary;
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') ++controls;
  }
  // Binary when more than one byte in twenty is a control character: in a head of 4096 bytes, 204
  // still pass as text (4080) and 205 do not (4100).
  if (controls * 20 > static_cast<int>(head.size())) return ContactFormat::kBinary;
  return ContactFormat::kCsv;
}

namespace {

constexpr size_t kHeadBytes = 4096;

// Up to kHeadBytes of `in`, fewer only at its end or at a failed read
// (*error).
std::string ReadHead(ByteSource& in, int* error) {
  std::string head(kHeadBytes, '\0');
  size_t got = 0;
  try {
    // One Read may give fewer bytes than asked for, so the loop goes on until the head is full or
    // a read gives 0.
    while (got < head.size()) {
      const size_t n = in.Read(reinterpret_cast<uint8_t*>(head.data()) + got, head.size() - got);
      if (n == 0) break;
      got += n;
    }
  } catch (const IoError& e) {
    *error = e.code != 0 ? e.code : err::kDeviceIo;
  }
  // Cuts off the unfilled zeros, which would otherwise make a short file look binary. What arrived
  // before a failed read is kept.
  head.resize(got);
  return head;
}

// All that is left of `in`.
std::string ReadRest(ByteSource& in) {
  std::string out;
  uint8_t buf[16 * 1024];
  for (size_t n; (n = in.Read(buf, sizeof buf)) > 0;) out.append(reinterpret_cast<char*>(buf), n);
  return out;
}

}  // namespace

ContactSource::ContactSource(ByteSource& in, std::vector<FieldMapping> maps)
    : prefixed_(ReadHead(in, &head_error_), in), in_(&prefixed_), maps_(std::move(maps)) {
  const std::string_view head = prefixed_.head();
  format_ = text_format_ = DetectContactFormat(head);
  delimiter_ = GuessCsvDelimiter(WithoutBom(head));
  has_bom_ = WithoutBom(head).size() != head.size();
}

// A failure noted in head_error_ comes before anything the readers report.
int ContactSource::read_error() const {
  if (head_error_ != 0) return head_error_;
  if (vcard_) return vcard_->read_error();
  if (csv_) return csv_->read_error();
  return 0;
}

bool ContactSource::Start(std::string* problem) {
  if (format_ == ContactFormat::kUtf16) {
    // Address books write their UTF-16 exports small enough to convert
    // whole; iconv takes the byte order from the mark.
    std::string raw;
    try {
      raw = ReadRest(*in_);
    } catch (const IoError& e) {
      head_error_ = e.code != 0 ? e.code : err::kDeviceIo;
    }
    std::string utf8;
    ConvertToUtf8(raw, "UTF-16", &utf8);
    // Judged anew on the decoded text, since the first look could only tell that it was UTF-16.
    // format_ keeps that first answer, and text_format_ selects the reader.
    text_format_ = DetectContactFormat(utf8.substr(0, 4096));
    const std::string_view decoded_head = std::string_view(utf8).substr(0, 4096);
    delimiter_ = GuessCsvDelimiter(WithoutBom(decoded_head));
    has_bom_ = WithoutBom(decoded_head).size() != decoded_head.size();
    // Pass over a byte order mark before the first card or the header.
    if (has_bom_) utf8.erase(0, 3);
    // decoded_head is a view into utf8, so delimiter and mark have to be worked out before the
    // text is erased from and moved away here.
    decoded_ = std::make_unique<MemoryByteSource>(std::move(utf8));
    in_ = decoded_.get();
  } else if (has_bom_) {
    prefixed_.SkipHead(3);
  }
  switch (text_format_) {
    case ContactFormat::kBinary:
    case ContactFormat::kUtf16:  // not after decoding: UTF-8 has no byte FE or FF
      *problem = "it is neither a vCard nor a CSV file (it holds binary data)";
      return false;
    case ContactFormat::kVcard:
      vcard_ = std::make_unique<VcardReader>(*in_);
      return true;
    case ContactFormat::kCsv:
      break;
  }
  csv_ = std::make_unique<CsvReader>(*in_, delimiter_);
  std::vector<std::string> header;
  std::string why;
  // Taking the header here leaves the first data row for the first call of Next.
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
  // Neither reader exists until Start has made one.
  if (!csv_) return ReadResult::kEnd;
  const ReadResult r = csv_->Next(&row_, problem);
  if (r != ReadResult::kRecord) return r;
  // Some programs end every row with a delimiter the header lacks.
  while (row_.size() > columns_.width() &&
         row_.back().find_first_not_of(" \t") == std::string::npos)
    row_.pop_back();
  // Surplus blank fields are gone by now: under a header of three, "a,b,c," has been cut to three
  // and passes, while "a,b,c,d" keeps four and is skipped, as is a row that is too short. Fill
  // therefore gets as many fields as there are columns.
  if (row_.size() != columns_.width()) {
    *problem = "the row beginning at line " + std::to_string(csv_->row_line()) + " has " +
               std::to_string(row_.size()) + " fields where the header has " +
               std::to_string(columns_.width());
    return ReadResult::kSkipped;
  }
  columns_.Fill(row_, contact);
  return ReadResult::kRecord;
}

}  // namespace qs
