// Makes a label of a contact, as a user of this system writes one: the
// sort line family name first in capitals ("SMITH, JOHN"); address line 1
// the name as it is printed, then the extended address and the street;
// city, ST (a state or province written out as its postal code,
// exchange/region_codes.h) and ZIP; the telephone; the comment from the
// organisation or the note; keywords from the first four categories that
// are not groups an address book keeps for itself, in capitals. Text is
// brought into code page 437 (platform/transliterate.h) and cut to the
// widths of the record form.
#pragma once
#include <map>
#include <string>

#include "exchange/contact.h"
#include "labeldata/label_record.h"

namespace qs {

struct LabelConversionCounts {
  int cut_fields = 0;       // fields longer than their label field
  int transliterated = 0;   // characters written in a close plain form
  int replaced = 0;         // characters written as "?"
  int bad_dates = 0;        // action dates not given as YY-MM-DD
  // States written neither as a code nor as a name of one, each once:
  // as written -> as stored ("Bavaria" -> "BAVA").
  std::map<std::string, std::string> kept_states;
  LabelConversionCounts& operator+=(const LabelConversionCounts& o) {
    cut_fields += o.cut_fields;
    transliterated += o.transliterated;
    replaced += o.replaced;
    bad_dates += o.bad_dates;
    kept_states.insert(o.kept_states.begin(), o.kept_states.end());
    return *this;
  }
};

// False, with *why, when the contact gives nothing for the sort line (no
// name, no organisation): a label without one cannot be saved. `edit_date`
// (MM-DD-YYYY) goes into field 15.
bool ContactToLabel(const Contact& c, const std::string& edit_date, LabelRecord* label,
                    LabelConversionCounts* counts, std::string* why);

// The widths of the record form, to which each field is cut.
int FormWidth(LabelField f);

}  // namespace qs
