/*
 * Turns one label into text for other programs, either a CSV row or a vCard. Both writers fetch
 * each value through FieldText, which takes off the padding and converts to UTF-8, so quoting,
 * escaping and folding work on finished text. In the card each value is escaped by itself, joined
 * with bare separators and folded last. Fields 1 to 14 go out; field 15 appears in neither form.
 */
#include "exchange/label_writers.h"

#include <vector>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace qs {
namespace {

// The order is that of fields 1 to 14, because LabelToCsvRow writes by number; a name moved here
// would sit over the wrong column.
constexpr const char* kCsvHeader[] = {
    "Sort Line", "Address 1", "Address 2", "Address 3", "City",      "State",     "ZIP",
    "Telephone", "Comment",   "Action Date", "Keyword 1", "Keyword 2", "Keyword 3", "Keyword 4"};

std::string CsvField(const std::string& text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string VcardEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ',' || c == ';') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

// Folds a content line at 75 octets, never inside a UTF-8 sequence.
std::string Fold(const std::string& line) {
  std::string out;
  size_t col = 0;
  for (size_t i = 0; i < line.size();) {
    const size_t start = i;
    // The decoder moves i past one sequence, which is all this loop needs; nothing else advances
    // i.
    DecodeUtf8(line, &i);
    const size_t len = i - start;
    if (col + len > 75) {
      out += "\r\n ";
      // The blank that opens a continuation counts toward its 75, so 100 ASCII characters split
      // into 75 and 25.
      col = 1;
    }
    out.append(line, start, len);
    col += len;
  }
  return out + "\r\n";
}

}  // namespace

std::string FieldText(const LabelRecord& label, int field) {
  std::string raw = label.Field(field);
  // The marker is compared with the stored bytes, so this comes before trimming.
  if (field == 10 && raw == kEmptyActionDate) return "";
  while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\0')) raw.pop_back();
  return Cp437ToUtf8(raw);
}

std::string CsvHeaderRow() {
  std::string out;
  for (const char* name : kCsvHeader) {
    if (!out.empty()) out += ',';
    out += name;
  }
  return out + "\r\n";
}

std::string LabelToCsvRow(const LabelRecord& label) {
  std::string out;
  for (int f = 1; f <= 14; ++f) {
    // The test is on f, not on out being empty: an empty first field must still be followed by its
    // comma, or the columns shift.
    if (f > 1) out += ',';
    out += CsvField(FieldText(label, f));
  }
  return out + "\r\n";
}

std::string LabelToVcard(const LabelRecord& label) {
  const std::string sort = FieldText(label, 1);
  std::string family = sort, given;
  if (const size_t comma = sort.find(','); comma != std::string::npos) {
    family = sort.substr(0, comma);
    given = sort.substr(comma + 1);
    while (!given.empty() && given.front() == ' ') given.erase(0, 1);
  }
  std::string fn = FieldText(label, 2);
  // vCard requires FN, so an empty name line falls back on the sort line: SMITH, JOHN gives JOHN
  // SMITH.
  if (fn.empty()) fn = given.empty() ? family : given + " " + family;
  std::string street;
  for (int f = 3; f <= 4; ++f) {
    const std::string line = FieldText(label, f);
    if (line.empty()) continue;
    if (!street.empty()) street += '\n';
    street += line;
  }
  std::string out = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
  out += Fold("FN:" + VcardEscape(fn));
  out += Fold("N:" + VcardEscape(family) + ";" + VcardEscape(given) + ";;;");
  const std::string city = FieldText(label, 5), st = FieldText(label, 6),
                    zip = FieldText(label, 7);
  // Two leading semicolons leave the post office box and extended address empty, the last one the
  // country.
  if (!street.empty() || !city.empty() || !st.empty() || !zip.empty())
    out += Fold("ADR;TYPE=home:;;" + VcardEscape(street) + ";" + VcardEscape(city) + ";" +
                VcardEscape(st) + ";" + VcardEscape(zip) + ";");
  if (const std::string tel = FieldText(label, 8); !tel.empty())
    out += Fold("TEL;VALUE=text:" + VcardEscape(tel));
  if (const std::string note = FieldText(label, 9); !note.empty())
    out += Fold("NOTE:" + VcardEscape(note));
  std::string categories;
  for (int f = 11; f <= 14; ++f) {
    const std::string k = FieldText(label, f);
    if (k.empty()) continue;
    if (!categories.empty()) categories += ',';
    // Escaping each keyword alone keeps a comma inside it apart from the bare commas between
    // keywords.
    categories += VcardEscape(k);
  }
  if (!categories.empty()) out += Fold("CATEGORIES:" + categories);
  if (const std::string date = FieldText(label, 10); !date.empty())
    out += Fold("X-QUILLSTONE-ACTION-DATE:" + VcardEscape(date));
  // FN and ADR say what other programs need; this gives the import the
  // three lines as they stand, an empty one in its place.
  out += Fold("X-QUILLSTONE-ADDRESS-LINES:" + VcardEscape(FieldText(label, 2)) + ";" +
              VcardEscape(FieldText(label, 3)) + ";" + VcardEscape(FieldText(label, 4)));
  return out + "END:VCARD\r\n";
}

}  // namespace qs
