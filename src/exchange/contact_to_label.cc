/*
 * Makes a LabelRecord from one Contact. For each field, ContactToLabel takes a value given
 * directly for that label field, else one derived from the contact's parts, and FieldWriter
 * converts, tidies and cuts it. The sort line goes first, because an empty one ends the conversion
 * with false. Counts gather in a local object and reach the caller's only on success, so a refused
 * contact adds nothing to them, though *label has been overwritten by then.
 */
#include "exchange/contact_to_label.h"

#include <cctype>
#include <vector>

#include "exchange/region_codes.h"
#include "platform/cp437.h"
#include "platform/transliterate.h"

namespace qs {
namespace {

// Bytes up to the space count as blank, so tabs and line ends go too. The cast to unsigned keeps
// UTF-8 bytes above 127 from comparing as negative and being trimmed.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// Blank parts leave no separator behind: "Ann", "" and "Lee" joined with a space give "Ann Lee".
std::string Join(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (const std::string& p : parts) {
    const std::string t = Trim(p);
    if (t.empty()) continue;
    if (!out.empty()) out += sep;
    out += t;
  }
  return out;
}

// Owns neither pointer; the label and the counts must outlive it.
class FieldWriter {
 public:
  FieldWriter(LabelRecord* label, LabelConversionCounts* counts)
      : label_(label), counts_(counts) {}

  // Converts UTF-8 `text` into field `f`: code page 437, runs of white
  // space as one space, a double quote as an apostrophe (a label never
  // holds one: the record form cannot type it and the delimited files
  // would break on it), capitals where the system keeps them, cut.
  void Set(LabelField f, std::string_view text, bool upper) {
    // Capitals come first because Utf8UpperLatin needs UTF-8, which the text no longer is after
    // the conversion.
    const std::string source = upper ? Utf8UpperLatin(text) : std::string(text);
    Cp437Conversion conv = Utf8ToCp437Transliterated(source);
    counts_->transliterated += conv.transliterated;
    counts_->replaced += conv.replaced;
    std::string out;
    for (char ch : Trim(conv.text)) {
      // Runs of spaces shrink before the width is measured, so they do not cost the field its last
      // characters.
      if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
      if (ch == '"') {
        ch = '\'';
        ++counts_->transliterated;
      }
      out += ch;
    }
    const int width = FormWidth(f);
    // In code page 437 a byte is a character, so the size can be compared with the width directly.
    // A cut can fall just after a space, which is then dropped as well.
    if (static_cast<int>(out.size()) > width) {
      out.resize(width);
      while (!out.empty() && out.back() == ' ') out.pop_back();
      ++counts_->cut_fields;
    }
    label_->SetField(RecordField(f), out);
  }

 private:
  LabelRecord* label_;
  LabelConversionCounts* counts_;
};

size_t CharacterCount(std::string_view utf8) {
  size_t n = 0, pos = 0;
  for (; pos < utf8.size(); ++n) DecodeUtf8(utf8, &pos);
  return n;
}

// An empty string does not count as digits. The cast is needed because isdigit is undefined for
// negative values.
bool IsDigits(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

// YY-MM-DD from "YY-MM-DD" or "YYYY-MM-DD"; "" when it is neither.
std::string ActionDate(const std::string& text) {
  const std::string t = Trim(text);
  std::string_view v(t);
  // Drops the century: "2024-03-15" becomes "24-03-15".
  if (v.size() == 10 && v[4] == '-' && IsDigits(v.substr(0, 4))) v.remove_prefix(2);
  // The length is tested first, so the indexing after it stays inside the text.
  if (v.size() != 8 || v[2] != '-' || v[5] != '-' || !IsDigits(v.substr(0, 2)) ||
      !IsDigits(v.substr(3, 2)) || !IsDigits(v.substr(6, 2)))
    return "";
  const int month = (v[3] - '0') * 10 + (v[4] - '0');
  const int day = (v[6] - '0') * 10 + (v[7] - '0');
  if (month < 1 || month > 12 || day < 1 || day > 31) return "";
  return std::string(v);
}

// The name as printed on the label: the full name, else the parts of N.
std::string PrintedName(const Contact& c) {
  if (!Trim(c.full_name).empty()) return Trim(c.full_name);
  return Join({c.prefix, c.given, c.middle, c.family, c.suffix}, " ");
}

// "FAMILY, GIVEN" (before capitals), from the name parts, else from the
// full name (last word as family name), else the organisation.
std::string SortName(const Contact& c) {
  const std::string family = Trim(c.family), given = Trim(c.given);
  if (!family.empty() && !given.empty()) return family + ", " + given;
  if (!family.empty()) return family;
  std::string full = Trim(c.full_name);
  // A card of a firm names it as its full name too.
  if (!full.empty() && full == Trim(c.organisation)) return full;
  if (full.empty()) full = given;
  if (!full.empty()) {
    // Splits at the last space: "John Q Smith" gives "Smith, John Q", and a single word is
    // returned whole. A given name without a family name comes through here too.
    const size_t space = full.rfind(' ');
    if (space == std::string::npos) return full;
    return Trim(full.substr(space + 1)) + ", " + Trim(full.substr(0, space));
  }
  return Trim(c.organisation);
}

}  // namespace

int FormWidth(LabelField f) { return kFields[RecordField(f)].typed; }

bool ContactToLabel(const Contact& c, const std::string& edit_date, LabelRecord* label,
                    LabelConversionCounts* counts, std::string* why) {
  *label = LabelRecord();
  LabelConversionCounts here;
  FieldWriter w(label, &here);
  auto direct = [&](LabelField f) -> const std::optional<std::string>& { return c.Direct(f); };

  w.Set(LabelField::kSort, direct(LabelField::kSort).value_or(SortName(c)), true);
  // Set trims its text, so a filled sort line never begins with a space; one here means the field
  // is empty.
  if (label->Field(1)[0] == ' ') {
    *why = "it has no name or organisation for the sort line";
    return false;
  }

  const std::string name = PrintedName(c);
  const bool name_is_org = name.empty();
  // One direct address line is enough to switch off the derived address. The direct lines not
  // given then stay blank, so the two sources are not mixed.
  const bool any_direct_address = direct(LabelField::kAddress1) ||
                                  direct(LabelField::kAddress2) ||
                                  direct(LabelField::kAddress3);
  if (any_direct_address) {
    w.Set(LabelField::kAddress1, direct(LabelField::kAddress1).value_or(""), false);
    w.Set(LabelField::kAddress2, direct(LabelField::kAddress2).value_or(""), false);
    w.Set(LabelField::kAddress3, direct(LabelField::kAddress3).value_or(""), false);
  } else {
    std::vector<std::string> lines;
    const std::string first = name_is_org ? Trim(c.organisation) : name;
    if (!first.empty()) lines.push_back(first);
    if (!Trim(c.extended).empty()) lines.push_back(Trim(c.extended));
    for (const std::string& s : c.street_lines)
      if (!Trim(s).empty()) lines.push_back(Trim(s));
    // More lines than the label has: the last ones share line 3.
    if (lines.size() > 3) {
      // Five lines A, B, C, D, E become "A", "B" and "C, D, E".
      std::vector<std::string> rest(lines.begin() + 2, lines.end());
      lines.resize(2);
      lines.push_back(Join(rest, ", "));
    }
    // Adds empty strings for a shorter address, so that lines[0] to lines[2] exist.
    lines.resize(3);
    w.Set(LabelField::kAddress1, lines[0], false);
    w.Set(LabelField::kAddress2, lines[1], false);
    w.Set(LabelField::kAddress3, lines[2], false);
  }
  w.Set(LabelField::kCity, direct(LabelField::kCity).value_or(c.city), false);
  const std::string region = Trim(direct(LabelField::kSt).value_or(c.region));
  if (const std::optional<std::string> code = RegionCodeOf(region)) {
    w.Set(LabelField::kSt, *code, true);
  } else {
    w.Set(LabelField::kSt, region, true);
    // An unrecognised region that fits is stored without being listed. Characters are counted, not
    // bytes, so a two-byte accented letter does not make a short region look too long.
    if (CharacterCount(region) > static_cast<size_t>(FormWidth(LabelField::kSt)))
      here.kept_states[region] = Cp437ToUtf8(Trim(label->Field(RecordField(LabelField::kSt))));
  }
  w.Set(LabelField::kZip, direct(LabelField::kZip).value_or(c.postal_code), true);
  w.Set(LabelField::kTelephone, direct(LabelField::kTelephone).value_or(c.telephone), true);
  std::string comment = Trim(c.note);
  // Beside a name, the organisation displaces the note. Without a name it has stood in for the
  // name, and the note stays.
  if (!name_is_org && !Trim(c.organisation).empty()) comment = Trim(c.organisation);
  w.Set(LabelField::kComment, direct(LabelField::kComment).value_or(comment), false);

  // Written first, so that a missing, blank or unreadable date leaves this value in place; only
  // the unreadable one is counted.
  label->SetField(10, kEmptyActionDate);
  if (const auto& d = direct(LabelField::kDate); d && !Trim(*d).empty()) {
    const std::string date = ActionDate(*d);
    if (date.empty())
      ++here.bad_dates;
    else
      label->SetField(10, date);
  }

  const bool any_direct_keyword =
      direct(LabelField::kKeyword1) || direct(LabelField::kKeyword2) ||
      direct(LabelField::kKeyword3) || direct(LabelField::kKeyword4);
  // Address-book groups are dropped before the four places are dealt out, so they use up no
  // keyword.
  std::vector<std::string> categories;
  for (const std::string& cat : c.categories)
    if (!IsAddressBookOwnGroup(cat)) categories.push_back(cat);
  for (int k = 0; k < 4; ++k) {
    // Adding k works only while the four keyword values of LabelField are consecutive.
    const auto f = static_cast<LabelField>(static_cast<int>(LabelField::kKeyword1) + k);
    std::string value;
    if (any_direct_keyword)
      value = direct(f).value_or("");
    else if (k < static_cast<int>(categories.size()))
      value = categories[k];
    w.Set(f, value, true);
  }
  label->SetField(15, edit_date);
  *counts += here;
  return true;
}

}  // namespace qs
