// A made-up mailing list with duplicates planted in it, for scoring the
// duplicate search: labels come one at a time (a list of a million never
// needs to be held), and each planted duplicate is noted with the label it
// copies. Households (one family name, other given names, one address),
// apartment houses (one house number, other units) and common names at
// other addresses are there as well, so a search that matches too freely
// loses precision.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "labeldata/label_record.h"

namespace qs::testing {

class PlantedList {
 public:
  explicit PlantedList(uint32_t seed, double duplicate_share = 0.08)
      : rng_(seed), share_(duplicate_share) {}

  // Label number `count()` of the list (0 first).
  LabelRecord Next() {
    const int index = count_++;
    const double roll = Uniform();
    if (roll < share_ && !recent_.empty()) {
      const size_t k = static_cast<size_t>(Below(static_cast<int>(recent_.size())));
      if (note_) planted_.emplace_back(recent_[k].index, index);
      return Variant(recent_[k]);
    }
    Person p;
    // Households and apartment houses grow from a label of their own
    // address, so no two people of one are alike by chance.
    const bool fresh = have_last_ && last_.fresh;
    if (roll < share_ + 0.08 && fresh) {
      p = last_.p;  // one household: another given name
      const std::string old = p.given;
      while (p.given == old) p.given = Pick(kGiven);
      p.middle = "";
    } else if (roll < share_ + 0.14 && fresh) {
      p = NewPerson();  // one apartment house: another unit
      p.zip = last_.p.zip;
      p.house = last_.p.house;
      p.street = last_.p.street;
      p.type = last_.p.type;
      p.direction = last_.p.direction;
      p.unit = std::to_string(1 + Below(40));
      if (p.unit == last_.p.unit) p.unit += "A";
    } else {
      p = NewPerson();
      Remember({p, index, true});
      return Write(p, Style{});
    }
    Remember({p, index, false});
    return Write(p, Style{});
  }

  int count() const { return count_; }
  // Whether to keep the pairs planted (a test does; a benchmark need not).
  void NotePairs(bool note) { note_ = note; }
  // (original, duplicate) label numbers.
  const std::vector<std::pair<int, int>>& planted() const { return planted_; }

 private:
  struct Person {
    std::string family, given, middle;
    std::string house, direction, street, type, unit;
    std::string city, zip;
    bool printed_name = false;
  };
  struct Known {
    Person p;
    int index;
    bool fresh;  // not of another label's household or house
  };
  // How a label writes its person.
  struct Style {
    bool order_swapped = false;
    bool initial = false;
    bool long_words = false;
    bool unit_own_line = false;
    bool drop_unit = false;
    bool zip4 = false;
    bool lower = false;
    bool toggle_printed = false;
  };

  static constexpr const char* kFamily[] = {
      "SMITH",    "JOHNSON",   "WILLIAMS",   "BROWN",     "JONES",    "GARCIA",   "MILLER",
      "DAVIS",    "RODRIGUEZ", "MARTINEZ",   "HERNANDEZ", "LOPEZ",    "GONZALEZ", "WILSON",
      "ANDERSON", "THOMAS",    "TAYLOR",     "MOORE",     "JACKSON",  "MARTIN",   "LEE",
      "PEREZ",    "THOMPSON",  "WHITE",      "HARRIS",    "SANCHEZ",  "CLARK",    "RAMIREZ",
      "LEWIS",    "ROBINSON",  "WALKER",     "YOUNG",     "ALLEN",    "KING",     "WRIGHT",
      "SCOTT",    "TORRES",    "NGUYEN",     "HILL",      "FLORES",   "GREEN",    "ADAMS",
      "NELSON",   "BAKER",     "HALL",       "RIVERA",    "CAMPBELL", "MITCHELL", "CARTER",
      "ROBERTS",  "GOMEZ",     "PHILLIPS",   "EVANS",     "TURNER",   "DIAZ",     "PARKER",
      "CRUZ",     "EDWARDS",   "COLLINS",    "REYES",     "STEWART",  "MORRIS",   "MORALES",
      "MURPHY",   "COOK",      "ROGERS",     "GUTIERREZ", "ORTIZ",    "MORGAN",   "COOPER",
      "PETERSON", "BAILEY",    "REED",       "KELLY",     "HOWARD",   "RAMOS",    "KIM",
      "COX",      "WARD",      "RICHARDSON", "WATSON",    "BROOKS",   "CHAVEZ",   "WOOD",
      "JAMES",    "BENNETT",   "GRAY",       "MENDOZA",   "RUIZ",     "HUGHES",   "PRICE",
      "ALVAREZ",  "CASTILLO",  "SANDERS",    "PATEL",     "MYERS",    "LONG",     "ROSS",
      "FOSTER",   "JIMENEZ",   "O'BRIEN",    "VAN DYKE",  "MUELLER",  "SCHMIDT",  "KOWALSKI",
      "NOVAK",    "DUBOIS",    "ROSSI"};
  // With the near pairs two members of a household can have.
  static constexpr const char* kGiven[] = {
      "JOHN",        "JOAN",      "MARY",      "MARK",     "DANIEL",   "DANIELA", "FRANCIS",
      "FRANCES",     "LOUIS",     "LOUISE",    "JAMES",    "ROBERT",   "ROBERTA", "MICHAEL",
      "WILLIAM",     "DAVID",     "RICHARD",   "JOSEPH",   "THOMAS",   "CHARLES", "PATRICIA",
      "JENNIFER",    "LINDA",     "ELIZABETH", "BARBARA",  "SUSAN",    "JESSICA", "SARAH",
      "KAREN",       "NANCY",     "LISA",      "BETTY",    "MARGARET", "SANDRA",  "ASHLEY",
      "KIMBERLY",    "EMILY",     "DONNA",     "MICHELLE", "CAROL",    "AMANDA",  "MELISSA",
      "DEBORAH",     "STEPHANIE", "REBECCA",   "LAURA",    "SHARON",   "CYNTHIA", "KATHLEEN",
      "AMY",         "ANGELA",    "ANNA",      "BRENDA",   "PAMELA",   "NICOLE",  "SAMUEL",
      "CHRISTOPHER", "MATTHEW",   "ANTHONY",   "DONALD",   "STEVEN",   "PAUL",    "PAULA",
      "ANDREW",      "JOSHUA",    "KENNETH",   "KEVIN",    "BRIAN",    "GEORGE",  "EDWARD",
      "RONALD",      "TIMOTHY",   "JASON",     "JEFFREY",  "RYAN",     "JACOB",   "GARY",
      "NICHOLAS",    "ERIC",      "ERICA",     "JONATHAN", "STEPHEN",  "LARRY",   "JUSTIN",
      "SCOTT",       "BRANDON",   "BENJAMIN",  "MARIO",    "MARIA",    "JEAN",    "JUAN",
      "CARL",        "KARL"};
  static constexpr const char* kStreet[] = {
      "ELM",       "OAK",      "MAPLE",        "PINE",        "CEDAR",      "WALNUT",
      "CHESTNUT",  "WILLOW",   "LAUREL",       "HICKORY",     "WASHINGTON", "LINCOLN",
      "JEFFERSON", "MADISON",  "FRANKLIN",     "JACKSON",     "HIGHLAND",   "LAKEVIEW",
      "HILLCREST", "SUNSET",   "RIVERSIDE",    "MEADOWBROOK", "FAIRVIEW",   "PLEASANT",
      "CHURCH",    "MILL",     "SPRING",       "SCHOOL",      "MAIN",       "BROADWAY",
      "CENTER",    "UNION",    "PROSPECT",     "CLINTON",     "GRANT",      "SHERMAN",
      "VALLEY",    "FOREST",   "ORCHARD",      "WOODLAND",    "PARK",       "FIFTH",
      "THIRD",     "ST JAMES", "MOUNT VERNON", "KINGS",       "QUEENS",     "HARBOR",
      "CANAL",     "BRIDGE"};
  struct Word {
    const char* full;
    const char* shorter;
  };
  static constexpr Word kTypes[] = {{"STREET", "ST"},      {"AVENUE", "AVE"},   {"ROAD", "RD"},
                                    {"DRIVE", "DR"},       {"LANE", "LN"},      {"COURT", "CT"},
                                    {"BOULEVARD", "BLVD"}, {"PLACE", "PL"},     {"CIRCLE", "CIR"},
                                    {"TERRACE", "TER"},    {"PARKWAY", "PKWY"}, {"WAY", "WAY"}};
  static constexpr Word kDirections[] = {{"", ""},      {"", ""},       {"", ""},
                                         {"", ""},      {"NORTH", "N"}, {"SOUTH", "S"},
                                         {"EAST", "E"}, {"WEST", "W"}};
  static constexpr const char* kCities[] = {"COLUMBUS", "DAYTON", "ATHENS", "TOLEDO", "AKRON",
                                            "CANTON",   "XENIA",  "LIMA",   "MARION", "ZANESVILLE"};

  template <size_t N>
  std::string Pick(const char* const (&list)[N]) {
    return list[Below(static_cast<int>(N))];
  }
  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  double Uniform() { return (rng_() & 0xFFFFFF) / double(0x1000000); }

  Person NewPerson() {
    Person p;
    p.family = Pick(kFamily);
    p.given = Pick(kGiven);
    if (Below(5) == 0) p.middle = std::string(1, static_cast<char>('A' + Below(26)));
    p.house = std::to_string(1 + Below(9999));
    p.direction = std::to_string(Below(8));
    p.street = Pick(kStreet);
    p.type = std::to_string(Below(12));
    if (Below(4) == 0) p.unit = std::to_string(1 + Below(30));
    const int zip = Below(3000);
    p.zip = std::to_string(43000 + zip);
    p.city = kCities[zip % 10];
    if (Below(10) == 0) p.zip.clear();  // some labels are typed without a ZIP
    p.printed_name = Below(2) == 0;
    return p;
  }

  void Remember(Known k) {
    last_ = k;
    have_last_ = true;
    if (recent_.size() < 64) {
      recent_.push_back(std::move(k));
    } else {
      recent_[static_cast<size_t>(Below(64))] = std::move(k);
    }
  }

  // One typing slip in a word (the last of a street name of two): a swap,
  // a letter left out, put in or replaced, never the first letter.
  std::string Slip(std::string text, bool given) {
    const size_t space = text.rfind(' ');
    const std::string head = space == std::string::npos ? "" : text.substr(0, space + 1);
    std::string w = text.substr(head.size());
    if (w.size() < 4) return w;
    const size_t at = 1 + static_cast<size_t>(Below(static_cast<int>(w.size()) - 2));
    const int kind = given ? Below(2) : Below(4);
    const char letter = static_cast<char>('A' + Below(26));
    if (kind == 0) std::swap(w[at], w[at + 1]);
    if (kind == 1) w.erase(at, 1);
    if (kind == 2) w.insert(at, 1, letter);
    if (kind == 3) w[at] = letter == w[at] ? (letter == 'Z' ? 'Y' : letter + 1) : letter;
    return head + w;
  }

  LabelRecord Variant(const Known& k) {
    Person p = k.p;
    Style s;
    // One or two of the ways a label is typed twice, at most one slip in
    // the name.
    const int first = Below(11);
    int second = Below(2) == 0 ? -1 : Below(11);
    if (second == first || (first <= 1 && second <= 1)) second = -1;
    for (int change : {first, second}) {
      switch (change) {
        case -1: break;
        case 0: p.family = Slip(p.family, false); break;
        case 1: p.given = Slip(p.given, true); break;
        case 2: p.street = Slip(p.street, false); break;
        case 3: s.order_swapped = true; break;
        case 4: s.initial = true; break;
        case 5: s.drop_unit = true; break;
        case 6: s.unit_own_line = true; break;
        case 7: s.zip4 = true; break;
        case 8: s.lower = true; break;
        case 9: s.toggle_printed = true; break;
        default: s.long_words = true; break;
      }
    }
    return Write(p, s);
  }

  LabelRecord Write(const Person& p, const Style& s) {
    const auto lower = [&](std::string t) {
      if (s.lower)
        for (char& c : t)
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return t;
    };
    std::string given = s.initial ? p.given.substr(0, 1) + "." : p.given;
    if (!p.middle.empty() && !s.initial) given += " " + p.middle;
    const std::string sort = s.order_swapped ? given + " " + p.family : p.family + ", " + given;
    const Word& type = kTypes[std::stoi(p.type)];
    const Word& dir = kDirections[std::stoi(p.direction)];
    std::string street = p.house;
    if (*dir.full) street += std::string(" ") + (s.long_words ? dir.full : dir.shorter);
    street += " " + p.street + " " + (s.long_words ? type.full : type.shorter);
    // As a user types it into 30 characters: the short words, or the unit
    // on a line of its own, where the long ones do not fit.
    if (street.size() > 30)
      return Write(p, Style{s.order_swapped, s.initial, false, s.unit_own_line, s.drop_unit, s.zip4,
                            s.lower, s.toggle_printed});
    std::string unit_line;
    if (!p.unit.empty() && !s.drop_unit) {
      const std::string unit = (s.long_words ? "APARTMENT " : "APT ") + p.unit;
      if (s.unit_own_line || street.size() + 1 + unit.size() > 30)
        unit_line = unit;
      else
        street += " " + unit;
    }
    LabelRecord r;
    std::vector<std::string> lines;
    if (p.printed_name != s.toggle_printed)
      lines.push_back("Mr. " + p.given + " " + p.family);
    else
      lines.push_back("");
    lines.push_back(street);
    lines.push_back(unit_line);
    r.SetField(1, sort.substr(0, 30));
    for (int i = 0; i < 3; ++i)
      r.SetField(2 + i, lower(lines[static_cast<size_t>(i)]).substr(0, 30));
    r.SetField(5, lower(p.city));
    r.SetField(6, "OH");
    r.SetField(7, p.zip.empty()
                      ? ""
                      : (s.zip4 ? p.zip + "-" + std::to_string(1000 + Below(9000)) : p.zip));
    r.SetField(10, kEmptyActionDate);
    r.SetField(15, "01-02-1987");
    return r;
  }

  std::mt19937 rng_;
  double share_;
  int count_ = 0;
  bool note_ = true;
  std::vector<Known> recent_;
  Known last_;
  bool have_last_ = false;
  std::vector<std::pair<int, int>> planted_;
};

}  // namespace qs::testing
