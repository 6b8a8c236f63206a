// The fixed properties of the 34 form numbers: which forms take a return
// address or a message, which need a wide-carriage printer, which allow
// only 24 characters a line, which print on both sides, which have the
// laser printer switch and which are listings (no Lines screen). The
// measurements of each form are data of the help file (form_description.h).
#pragma once
#include <array>

namespace qs {

constexpr int kFirstForm = 1;
constexpr int kLastForm = 34;

struct FormProperties {
  bool return_address = false;  // takes a return address (R key, row 19)
  bool message = false;         // takes a message (M key, row 19)
  bool wide = false;            // needs a wide-carriage printer
  bool narrow = false;          // 24 characters per line
  bool two_sided = false;       // printed on both sides
  bool laser_switch = false;    // sheet form with the laser printer switch
  bool listing = false;         // a printed listing: no Lines screen
};

namespace form_sets_detail {
constexpr std::array<FormProperties, kLastForm + 1> MakeTable() {
  std::array<FormProperties, kLastForm + 1> t{};  // index 0 unused
  for (int n : {12, 13, 14, 15, 16, 17, 18, 26, 27, 28, 29, 30, 32}) t[n].return_address = true;
  for (int n : {26, 27, 28, 29, 30}) t[n].message = true;
  for (int n : {3, 4, 13, 14, 30}) t[n].wide = true;
  for (int n : {10, 11}) t[n].narrow = true;
  for (int n : {25, 26, 27}) t[n].two_sided = true;
  for (int n : {9, 10, 11}) t[n].laser_switch = true;
  for (int n : {33, 34}) t[n].listing = true;
  return t;
}
}  // namespace form_sets_detail

inline constexpr std::array<FormProperties, kLastForm + 1> kFormProperties =
    form_sets_detail::MakeTable();

// Properties of form `n`; a number outside 1-34 has none of them.
constexpr const FormProperties& PropertiesOf(int n) {
  return kFormProperties[(n >= kFirstForm && n <= kLastForm) ? n : 0];
}
constexpr bool TakesReturnAddress(int n) { return PropertiesOf(n).return_address; }
constexpr bool TakesMessage(int n) { return PropertiesOf(n).message; }
constexpr bool IsWideForm(int n) { return PropertiesOf(n).wide; }
constexpr bool IsNarrowForm(int n) { return PropertiesOf(n).narrow; }
constexpr bool IsTwoSidedForm(int n) { return PropertiesOf(n).two_sided; }
constexpr bool HasLaserSwitch(int n) { return PropertiesOf(n).laser_switch; }
constexpr bool IsListingForm(int n) { return PropertiesOf(n).listing; }

// The forms with screens of their own after the Lines screen.
constexpr int kChangeOfAddressForm = 25;
constexpr int kIdMailerForm = 30;
constexpr int kCustomForm = 32;

}  // namespace qs
