/*
 * Maps the columns of a CSV header to parts of a contact, then fills contacts from rows by that
 * map. Build must run before Fill: it gives each column a role through RoleOf, lets the --map
 * choices replace roles, and lists the header names left over. Fill does not change the map; it
 * picks one address set for the row, copies the cells in two passes, and settles the street lines
 * and the telephone last. Names are compared in the form Normalise gives, so the tables must be
 * written in that form.
 */
#include "exchange/csv_columns.h"

#include <cctype>
#include <string_view>

#include "exchange/telephone_choice.h"

namespace qs {
namespace {

using Role = CsvColumns::Role;

// Lower case, with runs of space, '-', '_', '.', '/' as one space, trimmed.
std::string Normalise(std::string_view s) {
  std::string out;
  bool space = false;
  for (unsigned char c : s) {
    if (c == ' ' || c == '-' || c == '_' || c == '.' || c == '/' || c == '\t') {
      // A separator is only remembered here and is written before the next ordinary character, so
      // those at either end vanish: "Address 1 - Street" becomes "address 1 street".
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += static_cast<char>(std::tolower(c));
  }
  return out;
}

// One entry of a lookup table; the name must be in Normalise's form or it will never match.
struct Name {
  const char* name;
  Role role;
};
// Names of the label fields themselves (what the CSV export writes).
struct DirectName {
  const char* name;
  LabelField field;
};
// Searched before the other tables, so a bare "address 2" means the label's own line, while "home
// address 2" reaches the entry in kAddressParts.
constexpr DirectName kDirectNames[] = {
    {"sort line", LabelField::kSort},      {"sort", LabelField::kSort},
    {"address 1", LabelField::kAddress1},  {"address 2", LabelField::kAddress2},
    {"address 3", LabelField::kAddress3},  {"action date", LabelField::kDate},
    {"keyword 1", LabelField::kKeyword1},  {"keyword 2", LabelField::kKeyword2},
    {"keyword 3", LabelField::kKeyword3},  {"keyword 4", LabelField::kKeyword4},
    {"keyword1", LabelField::kKeyword1},   {"keyword2", LabelField::kKeyword2},
    {"keyword3", LabelField::kKeyword3},   {"keyword4", LabelField::kKeyword4},
    {"st", LabelField::kSt},
};
// Compared with the whole header name only: "first name" matches, "home first name" does not.
constexpr Name kPersonNames[] = {
    {"name", Role::kFullName},          {"full name", Role::kFullName},
    {"display name", Role::kFullName},  {"formatted name", Role::kFullName},
    {"contact name", Role::kFullName},  {"first name", Role::kGiven},
    {"given name", Role::kGiven},       {"first", Role::kGiven},
    {"given", Role::kGiven},            {"forename", Role::kGiven},
    {"middle name", Role::kMiddle},     {"additional name", Role::kMiddle},
    {"middle", Role::kMiddle},          {"last name", Role::kFamily},
    {"family name", Role::kFamily},     {"surname", Role::kFamily},
    {"last", Role::kFamily},            {"title", Role::kPrefix},
    {"name prefix", Role::kPrefix},     {"prefix", Role::kPrefix},
    {"suffix", Role::kSuffix},          {"name suffix", Role::kSuffix},
    {"company", Role::kOrganisation},   {"company name", Role::kOrganisation},
    {"organization", Role::kOrganisation}, {"organisation", Role::kOrganisation},
    {"organization name", Role::kOrganisation}, {"organization 1 name", Role::kOrganisation},
    {"org", Role::kOrganisation},       {"notes", Role::kNote},
    {"note", Role::kNote},              {"comment", Role::kNote},
    {"comments", Role::kNote},          {"remarks", Role::kNote},
    {"categories", Role::kCategories},  {"category", Role::kCategories},
    {"groups", Role::kCategories},      {"group", Role::kCategories},
    {"group membership", Role::kCategories}, {"labels", Role::kCategories},
    {"keywords", Role::kCategories},    {"tags", Role::kCategories},
};
// Parts of an address, after the address's own prefix word(s).
constexpr Name kAddressParts[] = {
    {"street", Role::kStreet1},         {"street address", Role::kStreet1},
    {"address", Role::kStreet1},        {"address line 1", Role::kStreet1},
    {"street 1", Role::kStreet1},       {"street line 1", Role::kStreet1},
    {"street 2", Role::kStreet2},       {"address line 2", Role::kStreet2},
    {"street line 2", Role::kStreet2},  {"extended address", Role::kStreet2},
    {"address 2", Role::kStreet2},      {"street 3", Role::kStreet3},
    {"address line 3", Role::kStreet3}, {"street line 3", Role::kStreet3},
    {"address 3", Role::kStreet3},      {"po box", Role::kPoBox},
    {"pobox", Role::kPoBox},            {"p o box", Role::kPoBox},
    {"city", Role::kCity},              {"town", Role::kCity},
    {"locality", Role::kCity},          {"state", Role::kRegion},
    {"region", Role::kRegion},          {"province", Role::kRegion},
    {"county", Role::kRegion},          {"state province", Role::kRegion},
    {"zip", Role::kPostal},             {"zip code", Role::kPostal},
    {"zipcode", Role::kPostal},         {"postal code", Role::kPostal},
    {"postcode", Role::kPostal},        {"post code", Role::kPostal},
    {"zip postal code", Role::kPostal}, {"postal", Role::kPostal},
};
// Words that begin the header names of one address.
constexpr const char* kAddressSets[] = {
    "home", "business", "work", "other", "mailing", "primary", "personal",
    "address 1", "address 2", "address 3", "address",
};

// Columns ending in "type" or "label" describe a number instead of holding one. "cell" counts only
// at the start and "tel" only as the whole name, because words such as "cancelled" and "hotel"
// contain them.
bool IsTelephone(const std::string& n) {
  if (n.find("fax") != std::string::npos || n.find("pager") != std::string::npos) return false;
  if (n.ends_with(" type") || n.ends_with(" label")) return false;
  // "Mobile Number" and "Cell" as well as "Home Phone" and "Tel".
  return n.find("phone") != std::string::npos || n.find("mobile") != std::string::npos ||
         n.starts_with("cell") || n == "tel";
}

// Relies on the order of Role: the address roles must stay together from kStreet1 to kPostal, with
// no other role among them.
bool IsAddressSet(Role r) {
  return r >= Role::kStreet1 && r <= Role::kPostal;
}

// Trims spaces and tabs at both ends.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
    --e;
  return s.substr(b, e - b);
}

// Cuts at commas, semicolons and ":::" and drops blank items: "Friends ::: Work, ,Club" gives
// Friends, Work and Club.
void SplitCategories(const std::string& value, std::vector<std::string>* out) {
  std::string item;
  auto flush = [&] {
    std::string t = Trim(item);
    if (!t.empty() && t != ":::") out->push_back(t);
    item.clear();
  };
  for (size_t i = 0; i < value.size(); ++i) {
    const char ch = value[i];
    if (ch == ',' || ch == ';') {
      flush();
    } else if (value.compare(i, 3, ":::") == 0) {
      flush();
      // Passes two characters of ":::"; the loop's own step passes the third.
      i += 2;
    } else {
      item += ch;
    }
  }
  // The last item has no separator after it to flush it.
  flush();
}

}  // namespace

// The first match wins, from exact names to looser tests: label fields, person and firm names,
// telephones, bare address parts, then a set word followed by an address part. *field is written
// only for kDirect. *address_set stays empty except for telephones, their type columns and
// prefixed address parts.
CsvColumns::Role CsvColumns::RoleOf(const std::string& header, std::string* address_set,
                                    LabelField* field) {
  const std::string n = Normalise(header);
  address_set->clear();
  for (const DirectName& d : kDirectNames)
    if (n == d.name) {
      *field = d.field;
      return Role::kDirect;
    }
  for (const Name& p : kPersonNames)
    if (n == p.name) return p.role;
  // Cutting the five characters of " type" leaves "phone 1" from "phone 1 type". Cutting " value"
  // below leaves the same from "phone 1 value", and by this shared name Fill pairs the two
  // columns.
  if (n.find("phone") != std::string::npos && n.ends_with(" type")) {
    *address_set = n.substr(0, n.size() - 5);
    return Role::kTelephoneType;
  }
  if (IsTelephone(n)) {
    *address_set = n.ends_with(" value") ? n.substr(0, n.size() - 6) : n;
    return Role::kTelephone;
  }
  for (const Name& p : kAddressParts)
    if (n == p.name) return p.role;
  for (const char* set : kAddressSets) {
    // The added space makes the set a whole word. "Home City" gives the set "home" and the role of
    // "city"; when the rest is no address part, the search goes on with the next set.
    const std::string prefix = std::string(set) + " ";
    if (!n.starts_with(prefix)) continue;
    const std::string rest = n.substr(prefix.size());
    for (const Name& p : kAddressParts)
      if (rest == p.name) {
        *address_set = set;
        return p.role;
      }
  }
  return Role::kNone;
}

// Each call starts afresh, so a second header replaces the first.
bool CsvColumns::Build(const std::vector<std::string>& header,
                       const std::vector<FieldMapping>& maps, std::string* problem) {
  width_ = header.size();
  columns_.assign(header.size(), Column());
  unused_.clear();
  for (size_t i = 0; i < header.size(); ++i) {
    columns_[i].role = RoleOf(Trim(header[i]), &columns_[i].address_set, &columns_[i].field);
    columns_[i].name = Normalise(Trim(header[i]));
  }
  // Maps are applied in order, so of two that name the same header the later one takes the column.
  // A map marks each column of that name, and a mapped column no longer takes part in the choice
  // of an address.
  for (const auto& [field, name] : maps) {
    bool found = false;
    for (size_t i = 0; i < header.size(); ++i) {
      if (Normalise(Trim(header[i])) != Normalise(Trim(name))) continue;
      columns_[i] = Column{Role::kDirect, field, "", columns_[i].name};
      found = true;
    }
    if (!found) {
      *problem = "--map: the header has no column \"" + name + "\"";
      return false;
    }
  }
  bool any = false;
  // For the header "Name,Zodiac,," this comes to 2, so only Zodiac is listed as unused. An empty
  // name between filled ones is still listed.
  size_t named = header.size();
  while (named > 0 && Trim(header[named - 1]).empty()) --named;
  for (size_t i = 0; i < header.size(); ++i) {
    // A type column only describes a telephone: alone it fills nothing, yet it is not unused.
    if (columns_[i].role == Role::kTelephoneType) continue;
    if (columns_[i].role != Role::kNone)
      any = true;
    else if (i < named)
      unused_.push_back(header[i]);
  }
  if (!any) {
    *problem =
        "no column of the header row fills a label field (is the first line a header?); "
        "name the columns with --map FIELD=HEADER";
    return false;
  }
  return true;
}

// Where several columns share a role, the leftmost filled one wins within a pass. Categories are
// gathered from all their columns, and each filled telephone is offered to TelephoneChoice.
void CsvColumns::Fill(const std::vector<std::string>& row, Contact* c) const {
  *c = Contact();
  // Cells beyond the header have no role and are ignored.
  const size_t n = std::min(row.size(), columns_.size());
  // The address taken: the first set with any part filled, home first.
  std::string chosen;
  // A flag of its own is needed because the set of plain columns has the empty string as its name.
  // Pass 0 accepts only "home"; pass 1 takes the set of the leftmost filled address column.
  bool have_chosen = false;
  for (int pass = 0; pass < 2 && !have_chosen; ++pass)
    for (size_t i = 0; i < n; ++i) {
      const Column& col = columns_[i];
      if (!IsAddressSet(col.role) || Trim(row[i]).empty()) continue;
      if (pass == 0 && col.address_set != "home") continue;
      chosen = col.address_set;
      have_chosen = true;
      break;
    }
  auto first = [](std::string& slot, const std::string& value) {
    if (slot.empty()) slot = value;
  };
  std::string street[3], pobox;
  TelephoneChoice telephones;
  // The type a telephone's type column gives it, else its header's words.
  auto telephone_type = [&](const Column& phone) {
    // A type cell of "Mobile" beside "Phone 1 - Value" decides the type; if that cell is blank,
    // the header's own words do.
    for (size_t k = 0; k < n; ++k)
      if (columns_[k].role == Role::kTelephoneType &&
          columns_[k].address_set == phone.address_set && !Trim(row[k]).empty())
        return TypeWords(row[k]);
    return TypeWords(phone.name);
  };
  // Plain address columns ("City", "ZIP") fill what the chosen address
  // leaves empty, after it.
  for (int pass = 0; pass < 2; ++pass)
  for (size_t i = 0; i < n; ++i) {
    const Column& col = columns_[i];
    const std::string v = Trim(row[i]);
    if (v.empty()) continue;
    const bool address = IsAddressSet(col.role);
    if (pass == 0 && address && col.address_set != chosen) continue;
    // Pass 1 only adds plain address columns to a named set. With "home" chosen and its ZIP blank,
    // a plain "ZIP" column fills the gap, but a business ZIP is never used. Other roles are passed
    // over here, or categories and telephones would be taken twice.
    if (pass == 1 && (!address || chosen.empty() || !col.address_set.empty())) continue;
    switch (col.role) {
      case Role::kNone: break;
      case Role::kDirect: {
        auto& d = c->Direct(col.field);
        if (!d) d = v;
        break;
      }
      case Role::kFullName: first(c->full_name, v); break;
      case Role::kGiven: first(c->given, v); break;
      case Role::kMiddle: first(c->middle, v); break;
      case Role::kFamily: first(c->family, v); break;
      case Role::kPrefix: first(c->prefix, v); break;
      case Role::kSuffix: first(c->suffix, v); break;
      case Role::kOrganisation: first(c->organisation, v); break;
      case Role::kStreet1: first(street[0], v); break;
      case Role::kStreet2: first(street[1], v); break;
      case Role::kStreet3: first(street[2], v); break;
      case Role::kPoBox: first(pobox, v); break;
      case Role::kCity: first(c->city, v); break;
      case Role::kRegion: first(c->region, v); break;
      case Role::kPostal: first(c->postal_code, v); break;
      case Role::kTelephone: telephones.Offer(v, telephone_type(col)); break;
      case Role::kTelephoneType: break;
      case Role::kNote: first(c->note, v); break;
      case Role::kCategories: SplitCategories(v, &c->categories); break;
    }
  }
  // A street cell may itself hold several lines.
  for (const std::string& s : street) {
    // "12 Elm St" and "Apt 4" on two lines of one cell become two street lines. An empty line
    // between others is pushed as an empty string, which ContactToLabel skips.
    size_t start = 0;
    while (start < s.size()) {
      size_t end = s.find('\n', start);
      if (end == std::string::npos) end = s.size();
      c->street_lines.push_back(Trim(s.substr(start, end - start)));
      start = end + 1;
    }
  }
  // Comes last, so the box follows the street on the label.
  if (!pobox.empty()) c->street_lines.push_back(pobox);
  c->telephone = telephones.number();
}

}  // namespace qs
