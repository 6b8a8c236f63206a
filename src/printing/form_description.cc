/*
 * Works out where a form's line stands in the help file and reads it, with blanks for a form that
 * has none.
 */
#include "printing/form_description.h"

#include "printing/form_sets.h"

namespace qs {

std::string ReadFormDescription(HelpFile& help, int form) {
  const std::string blank(kFormDescriptionLength, ' ');
  if (form < kFirstForm || form > kLastForm) return blank;
  const int record = (form - 1) / 5 + kFormTableFirstRecord;
  const int line = (form - 1) % 5 + 1;
  if (help.LastRecord() < record) return blank;
  return help.ReadLine(record, line).substr(0, kFormDescriptionLength);
}

}  // namespace qs
