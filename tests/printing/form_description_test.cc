#include "printing/form_description.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../tools/form_rules.h"
#include "labeldata/fake_trap.h"
#include "printing/form_properties.h"
#include "printing/layout_fixture.h"
#include "printing/print_geometry.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

TEST(ParseFormDescription, TwoCharacterDecimalFields) {
  const std::string d = testing::Description("Labels", {5, 3, 0, 1, 12, 0, 0, 0, 0, 2, 1, 99});
  EXPECT_EQ(ParseFormDescription(d), (FormMeasurements{5, 3, 0, 1, 12, 0, 0, 0, 0, 2, 1, 99}));
  EXPECT_EQ(FormName(d), testing::Pad("Labels", 56));
  // No digits give 0, digits stop at the first other character, a short
  // line has no more fields.
  std::string odd(56, 'x');
  odd += "  7 -3x91   5";
  EXPECT_EQ(ParseFormDescription(odd), (FormMeasurements{0, 7, 0, 0, 1, 0, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ParseFormDescription(""), FormMeasurements{});
}

// The build refuses a laser sheet form whose text would not clear its
// Letter stock's die-cuts: a first line on the label's top edge, a label
// starting in the gap, more rows than the sheet has.
TEST(FormRules, ALaserSheetFormMustClearItsDieCuts) {
  struct Case {
    int form;
    forms::FormFields f;
    bool clears;
  } cases[] = {
      // SL DL TL AC GW RM RG MM MG AM LG RS
      {10, {"", 5, 3, 4, 3, 3, 0, 0, 0, 0, 4, 1, 10}, true},
      {10, {"", 5, 3, 3, 3, 3, 0, 0, 0, 0, 2, 1, 10}, false},  // the top edge, the gap
      {10, {"", 5, 3, 4, 3, 3, 0, 0, 0, 0, 3, 1, 10}, false},  // label 3 at 5.7 inch
      {10, {"", 5, 3, 4, 3, 3, 0, 0, 0, 0, 4, 1, 11}, false},  // 11 rows
      {11, {"", 8, 8, 4, 3, 3, 0, 0, 0, 0, 3, 10, 3}, true},
      {11, {"", 8, 8, 3, 3, 4, 0, 0, 0, 0, 0, 10, 3}, false},  // the paper's edge
      {9, {"", 5, 3, 4, 2, 12, 0, 0, 0, 0, 4, 1, 10}, true},
      {9, {"", 5, 3, 4, 2, 12, 0, 0, 0, 0, 4, 2, 10}, false},  // a pitch of 7 lines
  };
  for (const Case& c : cases)
    EXPECT_EQ(forms::DieCutProblems(c.form, c.f).empty(), c.clears)
        << "form " << c.form << " AM " << c.f.AddressMargin << " TL " << c.f.TopLines;
}

class BuiltForms : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(QUILLSTONE_HELPFILE, dir_.path() + "/LKSHELPF.TTT");
    help_.Open(dir_.path() + "/LKSHELPF.TTT");
  }
  qs::testing::TempDir dir_;
  qs::testing::FakeTrap trap_;
  HelpFile help_{trap_};
};

// The strict reader of the help file's build agrees with the print run's
// reader on every form, and the build's form properties are these.
TEST_F(BuiltForms, EveryFormReadsAsTheTableWasBuilt) {
  for (int n = 1; n <= kFormCount; ++n) {
    const std::string d = ReadFormDescription(help_, n);
    ASSERT_EQ(d.size(), 80u);
    forms::FormFields f;
    ASSERT_EQ(forms::ParseFormLine(d, &f), "") << n;
    const FormMeasurements m = ParseFormDescription(d);
    EXPECT_EQ(m, (FormMeasurements{f.SingleLines, f.DoubleLines, f.TopLines, f.Across, f.GapWidth,
                                   f.ReturnMargin, f.ReturnGap, f.MessageMargin, f.MessageGap,
                                   f.AddressMargin, f.LabelGap, f.RowsPerSheet}))
        << n;
    EXPECT_EQ(TakesReturnAddress(n), forms::TakesReturnAddress(n)) << n;
    EXPECT_EQ(TakesMessage(n), forms::TakesMessage(n)) << n;
    EXPECT_EQ(NeedsWidePrinter(n), forms::IsWide(n)) << n;
    EXPECT_EQ(IsNarrowCut(n), forms::IsNarrowCut(n)) << n;
    EXPECT_EQ(IsListing(n), forms::IsListing(n)) << n;
    // A run on any built form fits the row buffer without clamping.
    for (int spacing : {1, 2}) {
      PrintSettings s;
      s.FormNumber = static_cast<int16_t>(n);
      s.LineSpacing = static_cast<int16_t>(spacing);
      const PrintGeometry g = ComputePrintGeometry(d, s);
      if (n != kCustomForm) {
        EXPECT_EQ(g.LabelLines, spacing == 1 ? m.SingleLines : m.DoubleLines) << n;
      }
      EXPECT_EQ(g.Across, m.Across) << n;
    }
  }
  EXPECT_EQ(FormName(ReadFormDescription(help_, 1)),
            testing::Pad("3-1/2 x 15/16 continuous labels, 1 across", 56));
  EXPECT_TRUE(trap_.calls.empty());
}

TEST_F(BuiltForms, FormNumbersOutsideTheTableAreBlank) {
  for (int n : {0, -1, 35, 99})
    EXPECT_EQ(ReadFormDescription(help_, n), std::string(80, ' ')) << n;
  EXPECT_TRUE(trap_.calls.empty());
}

TEST(ReadFormDescription, AnEmptyHelpFileGivesBlankDescriptions) {
  qs::testing::TempDir dir;
  qs::testing::FakeTrap trap;
  HelpFile help(trap);
  std::ofstream(dir.path() + "/LKSHELPF.TTT").flush();
  help.Open(dir.path() + "/LKSHELPF.TTT");
  EXPECT_EQ(ReadFormDescription(help, 1), std::string(80, ' '));
  EXPECT_EQ(ReadFormDescription(help, 34), std::string(80, ' '));
  EXPECT_TRUE(trap.calls.empty());
}

}  // namespace
}  // namespace qs
