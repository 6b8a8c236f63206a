/*
 * Builds one contact from each BEGIN:VCARD to END:VCARD stretch. Next takes logical lines, which
 * ReadLogicalLine joins from physical ones, splits them with ParseProperty and lets TakeProperty
 * store them in a CardInProgress. Addresses and telephones are settled only at the end of the
 * card, because a later one may be the better choice. A fault is noted in the card and reading
 * goes on to its END, so the next call starts after it. Values are decoded first, then split at
 * their separators, and unescaped last.
 */
#include "exchange/vcard_reader.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "exchange/telephone_choice.h"
#include "platform/utf8.h"

namespace qs {
namespace {

// Logical lines, unfolded, are bounded too: a card of endless folded
// continuation lines is cut off like one long line.
constexpr size_t kMaxCardProperties = 10000;

std::string Upper(std::string_view s) {
  std::string out(s);
  // toupper is undefined for negative values other than EOF, which bytes beyond ASCII have where
  // char is signed; hence the cast.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool IEquals(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits at `sep` where it is not escaped by a backslash; the pieces keep
// their escapes.
std::vector<std::string> SplitEscaped(std::string_view text, char sep) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      // The backslash and the character after it are copied as a pair, so an escaped separator is
      // never tested: a\;b;c split at ";" gives a\;b and c.
      parts.back() += text[i];
      parts.back() += text[++i];
    } else if (text[i] == sep) {
      parts.emplace_back();
    } else {
      parts.back() += text[i];
    }
  }
  return parts;
}

// Turns \n and \N into a line feed and any other escaped character into itself; a lone backslash
// at the end stays. It must run after SplitEscaped, or escaped separators would look like real
// ones.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += (c == 'n' || c == 'N') ? '\n' : c;
  }
  return out;
}

struct Property {
  std::string name;                 // upper case, group removed
  std::vector<std::string> params;  // upper case, "TYPE=HOME" or bare "HOME"
  std::string value;                // as written (still escaped)
};

// "group.NAME;PARAM=x;PARAM="a:b":value": the value begins at the first
// colon outside a quoted parameter value.
bool ParseProperty(const std::string& line, Property* p) {
  // The first pass finds the colon; the second cuts what stands before it at semicolons outside
  // quotes.
  bool quoted = false;
  size_t colon = std::string::npos;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) {
      colon = i;
      break;
    }
  }
  if (colon == std::string::npos) return false;
  p->value = line.substr(colon + 1);
  std::vector<std::string> head(1);
  quoted = false;
  for (size_t i = 0; i < colon; ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ';' && !quoted)
      head.emplace_back();
    else
      head.back() += line[i];
  }
  std::string name = Upper(TrimView(head[0]));
  const size_t dot = name.rfind('.');
  // A group prefix is dropped: ITEM1.TEL becomes TEL.
  if (dot != std::string::npos) name = name.substr(dot + 1);
  p->name = name;
  p->params.clear();
  for (size_t i = 1; i < head.size(); ++i) {
    std::string param = Upper(TrimView(head[i]));
    // Quotes go only after the cutting they protect against. TYPE="HOME,WORK" thus becomes
    // TYPE=HOME,WORK, which HasParamValue can split at the comma.
    std::erase(param, '"');
    p->params.push_back(param);
  }
  return true;
}

// The value of parameter `key` ("" when absent); in 2.1 a bare value such
// as QUOTED-PRINTABLE or HOME stands for itself.
bool HasParamValue(const Property& p, std::string_view key, std::string_view value) {
  // Key and value must be given in upper case, since ParseProperty has put the parameters in upper
  // case. TYPE=HOME,VOICE matches both HOME and VOICE.
  for (const std::string& param : p.params) {
    const size_t eq = param.find('=');
    if (eq == std::string::npos) {
      if (param == value) return true;
      continue;
    }
    if (param.compare(0, eq, key) != 0) continue;
    for (const std::string& v : SplitEscaped(std::string_view(param).substr(eq + 1), ','))
      if (v == value) return true;
  }
  return false;
}
// Gives the first parameter of that name whole, commas included.
std::string ParamValue(const Property& p, std::string_view key) {
  for (const std::string& param : p.params) {
    const size_t eq = param.find('=');
    if (eq != std::string::npos && param.compare(0, eq, key) == 0) return param.substr(eq + 1);
  }
  return "";
}

bool IsQuotedPrintable(const Property& p) {
  return HasParamValue(p, "ENCODING", "QUOTED-PRINTABLE");
}
bool IsBinary(const Property& p) {
  return HasParamValue(p, "ENCODING", "B") || HasParamValue(p, "ENCODING", "BASE64");
}

// The value as UTF-8 text, still escaped: quoted-printable decoded and its
// character set converted.
std::string DecodedValue(const Property& p) {
  // Quoted-printable comes first, because it hides the very bytes that the character set
  // conversion has to see.
  std::string v = IsQuotedPrintable(p) ? DecodeQuotedPrintable(p.value) : p.value;
  return DecodeCharset(v, ParamValue(p, "CHARSET"));
}

// The words of the TYPE parameters (and of 2.1's bare ones: TEL;CELL;VOICE).
std::vector<std::string> TypeWordsOf(const Property& p) {
  std::vector<std::string> words;
  for (const std::string& param : p.params) {
    const size_t eq = param.find('=');
    // Other named parameters are passed over, so CHARSET=UTF-8 adds no type words.
    if (eq != std::string::npos && param.compare(0, eq, "TYPE") != 0) continue;
    for (std::string& w : TypeWords(eq == std::string::npos ? param : param.substr(eq + 1)))
      words.push_back(std::move(w));
  }
  return words;
}

struct CardAddress {
  // Still escaped, because TakeAddress has to split the street at its unescaped commas;
  // TakeProperty makes them exactly seven.
  std::vector<std::string> components;
  bool preferred = false;
};

// Everything gathered for one card until END:VCARD.
struct CardInProgress {
  Contact contact;
  std::vector<CardAddress> addresses;
  int64_t first_line = 0;
  std::string fault;  // why the card is skipped; "" while it is sound
  size_t properties = 0;
  TelephoneChoice telephones;
};

// For FN, N, ORG and NOTE the first filled value stands and later ones are ignored. CATEGORIES add
// up, while a later X- property replaces an earlier one.
void TakeProperty(const Property& p, CardInProgress& card) {
  if (IsBinary(p)) return;  // photos, keys, sounds
  Contact& c = card.contact;
  const std::string v = DecodedValue(p);
  if (p.name == "FN") {
    if (c.full_name.empty()) c.full_name = Unescape(v);
  } else if (p.name == "N") {
    std::vector<std::string> parts = SplitEscaped(v, ';');
    // Pads a short name with blanks so that the five indexes below exist, and drops surplus parts.
    parts.resize(5);
    if (c.family.empty() && c.given.empty()) {
      c.family = Unescape(parts[0]);
      c.given = Unescape(parts[1]);
      c.middle = Unescape(parts[2]);
      c.prefix = Unescape(parts[3]);
      c.suffix = Unescape(parts[4]);
    }
  } else if (p.name == "ORG") {
    if (c.organisation.empty())
      for (const std::string& part : SplitEscaped(v, ';'))
        if (!TrimView(part).empty()) {
          c.organisation = Unescape(part);
          break;
        }
  } else if (p.name == "ADR") {
    CardAddress a;
    for (const std::string& part : SplitEscaped(v, ';')) a.components.push_back(part);
    // TakeAddress indexes the components without checking, so a short address is padded here.
    a.components.resize(7);
    // Version 4.0 has PREF as a parameter of its own (PREF=1), earlier versions as a type; both
    // count.
    a.preferred = HasParamValue(p, "TYPE", "HOME") || HasParamValue(p, "TYPE", "PREF") ||
                  !ParamValue(p, "PREF").empty();
    card.addresses.push_back(std::move(a));
  } else if (p.name == "TEL") {
    std::string tel = Unescape(TrimView(v));
    // A 4.0 card may give the number as a tel: URI. Taking four characters of a shorter text is
    // allowed and simply gives what is there.
    if (IEquals(std::string_view(tel).substr(0, 4), "tel:")) tel = tel.substr(4);
    card.telephones.Offer(tel, TypeWordsOf(p));
  } else if (p.name == "NOTE") {
    if (c.note.empty()) c.note = Unescape(v);
  } else if (p.name == "CATEGORIES") {
    for (const std::string& cat : SplitEscaped(v, ','))
      if (!TrimView(cat).empty()) c.categories.push_back(Unescape(TrimView(cat)));
  } else if (p.name == "X-QUILLSTONE-ACTION-DATE") {
    c.Direct(LabelField::kDate) = Unescape(TrimView(v));
  } else if (p.name == "X-QUILLSTONE-ADDRESS-LINES") {
    // The label's own three address lines, empty ones in their places.
    std::vector<std::string> lines = SplitEscaped(v, ';');
    lines.resize(3);
    c.Direct(LabelField::kAddress1) = Unescape(lines[0]);
    c.Direct(LabelField::kAddress2) = Unescape(lines[1]);
    c.Direct(LabelField::kAddress3) = Unescape(lines[2]);
  }
}

// The address of the card: the first home or preferred one, else the
// first. Components: PO box; extended; street; locality; region; code;
// country. A street of several values or lines gives several lines.
void TakeAddress(CardInProgress& card) {
  if (card.addresses.empty()) return;
  const CardAddress* chosen = &card.addresses.front();
  for (const CardAddress& a : card.addresses)
    if (a.preferred) {
      chosen = &a;
      break;
    }
  Contact& c = card.contact;
  const auto& parts = chosen->components;
  c.extended = Unescape(parts[1]);
  // Commas separate street values, and line feeds inside a value separate lines: "1 Elm St\nApt
  // 4,Rear" gives three lines.
  for (const std::string& line : SplitEscaped(parts[2], ',')) {
    const std::string text = Unescape(line);
    size_t start = 0;
    // The test is <= so that an empty text still gives one empty line, and a text ending in a line
    // feed gives an empty last one.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string part = text.substr(start, end - start);
      if (!part.empty() && part.back() == '\r') part.pop_back();
      c.street_lines.push_back(part);
      start = end + 1;
    }
  }
  // The PO box goes after the street lines, and only when it is not blank.
  if (!TrimView(parts[0]).empty()) c.street_lines.push_back(Unescape(parts[0]));
  c.city = Unescape(parts[3]);
  c.region = Unescape(parts[4]);
  c.postal_code = Unescape(parts[5]);
}

// Looks only before the first colon, so a value that mentions the words does not count. It works
// on the raw text because ReadLogicalLine needs the answer before the line is complete.
bool PropertyPartIsQuotedPrintable(const std::string& text) {
  const size_t colon = text.find(':');
  return Upper(std::string_view(text).substr(0, colon)).find("QUOTED-PRINTABLE") !=
         std::string::npos;
}

}  // namespace

std::string DecodeQuotedPrintable(std::string_view text) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only "=" with two hex digits after it is decoded: "=41" gives 4 * 16 + 1 = 65, the letter A.
    // Anything else is copied as it stands.
    if (text[i] == '=' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
        hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string DecodeCharset(std::string_view text, std::string_view charset) {
  std::string name = Upper(TrimView(charset));
  if (name.empty() || name == "UTF-8" || name == "UTF8") return std::string(text);
  // Programs that say Latin-1 write Windows-1252, which has letters where
  // Latin-1 has control codes (0x80-0x9F) and is the same elsewhere.
  if (name == "ISO-8859-1" || name == "LATIN1" || name == "ISO8859-1") name = "WINDOWS-1252";
  std::string out;
  if (ConvertToUtf8(text, name.c_str(), &out)) return out;
  // A set iconv does not know: kept when it reads as UTF-8.
  if (IsUtf8(text)) return std::string(text);
  ConvertToUtf8(text, "WINDOWS-1252", &out);
  return out;
}

// Only a call that finds nothing left sets end. A last line without a line end is returned as an
// ordinary line, and the call after it reports the end.
VcardReader::Line VcardReader::ReadPhysicalLine() {
  Line line;
  line.number = in_.line_number();
  int c = in_.Get();
  if (c == -1) {
    line.end = true;
    return line;
  }
  for (; c != -1 && c != '\n'; c = in_.Get()) {
    // The excess is read but not stored: memory stays bounded, and the next call begins at the
    // next line.
    if (line.text.size() < kMaxLineBytes)
      line.text += static_cast<char>(c);
    else
      line.too_long = true;
  }
  return line;
}

VcardReader::Line VcardReader::ReadLogicalLine() {
  Line line;
  // Next put this line back, already unfolded, so it is handed out before anything more is read.
  if (have_pending_) {
    have_pending_ = false;
    return std::move(pending_);
  }
  do {
    line = ReadPhysicalLine();
  } while (!line.end && !line.too_long && line.text.empty());
  if (line.end) return line;
  for (;;) {
    const int next = in_.PeekText();
    const bool folded = next == ' ' || next == '\t';
    // In a quoted-printable property a closing "=" says that the value goes on in the next line,
    // whatever that line begins with.
    const bool soft_break = !line.text.empty() && line.text.back() == '=' &&
                            PropertyPartIsQuotedPrintable(line.text);
    if (!folded && !soft_break) break;
    if (next == -1) break;
    Line more = ReadPhysicalLine();
    if (more.end) break;
    line.too_long = line.too_long || more.too_long;
    // A soft break loses its "=" and keeps the next line whole, even a leading blank; a fold loses
    // just the one blank that marks it, so "NOTE:ab" and " cd" make "NOTE:abcd".
    if (soft_break)
      line.text.pop_back();
    else
      more.text.erase(0, 1);
    // The piece that does not fit is dropped, but folded lines after it are still consumed, so
    // they are not taken for properties.
    if (line.text.size() + more.text.size() > kMaxLineBytes)
      line.too_long = true;
    else
      line.text += more.text;
  }
  return line;
}

ReadResult VcardReader::Next(Contact* contact, std::string* problem) {
  bool in_card = false;
  CardInProgress card;
  for (;;) {
    Line line = ReadLogicalLine();
    if (line.end) {
      // Running out between cards is the normal end; inside a card it costs that card.
      if (!in_card) return ReadResult::kEnd;
      *problem = "the card beginning at line " + std::to_string(card.first_line) +
                 " has no END:VCARD (the file ends inside it)";
      return ReadResult::kSkipped;
    }
    if (line.too_long) {
      // The first fault is the one reported. Outside a card an over-long line is passed over
      // silently.
      if (in_card && card.fault.empty())
        card.fault = "line " + std::to_string(line.number) + " is longer than " +
                     std::to_string(kMaxLineBytes / 1024) + " KB";
      continue;
    }
    Property p;
    // A line without a colon does not spoil the card.
    if (!ParseProperty(line.text, &p)) continue;
    if (p.name == "BEGIN" && IEquals(TrimView(p.value), "VCARD")) {
      if (in_card) {
        // This BEGIN opens the following card, so it is kept for the next call; otherwise that
        // card would be lost with the unfinished one.
        pending_ = std::move(line);
        have_pending_ = true;
        *problem = "the card beginning at line " + std::to_string(card.first_line) +
                   " has no END:VCARD before the next BEGIN:VCARD";
        return ReadResult::kSkipped;
      }
      in_card = true;
      card = CardInProgress();
      card.first_line = line.number;
      continue;
    }
    if (!in_card) continue;
    if (p.name == "END" && IEquals(TrimView(p.value), "VCARD")) {
      // Faults are reported only here, when the whole card has been read past.
      if (!card.fault.empty()) {
        *problem = "the card beginning at line " + std::to_string(card.first_line) + ": " +
                   card.fault;
        return ReadResult::kSkipped;
      }
      // Must come before the contact is moved out, since it fills in the address from the gathered
      // candidates.
      TakeAddress(card);
      card.contact.telephone = card.telephones.number();
      *contact = std::move(card.contact);
      return ReadResult::kRecord;
    }
    // Counted before the test: the 10000th property is still taken and the 10001st marks the card
    // as faulty. From there on nothing more is stored, which bounds the memory one card can use.
    if (++card.properties > kMaxCardProperties) {
      // The number in the message is written out and has to be changed together with
      // kMaxCardProperties.
      if (card.fault.empty()) card.fault = "more than 10000 lines in one card";
      continue;
    }
    TakeProperty(p, card);
  }
}

}  // namespace qs
