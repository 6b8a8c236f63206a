// Which column of a CSV file fills what: the header names that address
// books and spreadsheets write (matched without regard to case, spaces,
// hyphens, underscores, dots and slashes), and the --map choices, which
// win. Columns of one address (Home ..., Business ..., Address 1 - ...)
// are kept together, so a home street never meets a business city.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/contact.h"

namespace qs {

// FIELD=HEADER from the command line.
using FieldMapping = std::pair<LabelField, std::string>;

class CsvColumns {
 public:
  // Builds the column roles for `header`. False, with *problem, when a
  // --map names a header that is not there, or when no column fills any
  // label field.
  bool Build(const std::vector<std::string>& header, const std::vector<FieldMapping>& maps,
             std::string* problem);
  // Fills *c from one row (a row shorter than the header is filled as
  // far as it goes).
  void Fill(const std::vector<std::string>& row, Contact* c) const;
  // The header names that fill nothing (for the report); empty names at
  // the end of the header (a trailing delimiter) are not among them.
  const std::vector<std::string>& unused() const { return unused_; }
  size_t width() const { return width_; }

  enum class Role {
    kNone, kDirect, kFullName, kGiven, kMiddle, kFamily, kPrefix, kSuffix, kOrganisation,
    kStreet1, kStreet2, kStreet3, kPoBox, kCity, kRegion, kPostal, kTelephone, kNote,
    kCategories, kTelephoneType,
  };
  // The role of a header name and, for address parts, the address it
  // belongs to ("home", "work", "address 1", "" ...); for kDirect *field.
  // A telephone and its type column ("Phone 1 - Value", "Phone 1 - Type")
  // share the set "phone 1".
  static Role RoleOf(const std::string& header, std::string* address_set, LabelField* field);

 private:
  struct Column {
    Role role = Role::kNone;
    LabelField field = LabelField::kSort;
    std::string address_set;
    std::string name;  // the header name, normalised
  };
  std::vector<Column> columns_;
  std::vector<std::string> unused_;
  size_t width_ = 0;
};

}  // namespace qs
