#include "printing/return_address_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/layout_fixture.h"

namespace qs {
namespace {

using testing::Pad;
using Lines = std::vector<std::string>;

TEST(ReturnAddressBlock, OneCopyForEachLabelOfTheRow) {
  PrintSettings s;
  s.ReturnAddress = {Pad("Quillstone Books"), Pad("PO Box 12"), Pad("Dover DE 19901"), Pad("")};
  PrintGeometry g;
  g.Across = 2;
  g.ReturnMargin = 2;
  g.GapWidth = 3;
  s.PrintReturnAddress = 1;
  const std::string m(2, ' '), gap(3, ' ');
  EXPECT_EQ(ReturnAddressBlock(s, g, 2),
            (Lines{m + Pad("Quillstone Books") + gap + Pad("Quillstone Books") + gap,
                   m + Pad("PO Box 12") + gap + Pad("PO Box 12") + gap,
                   m + Pad("Dover DE 19901") + gap + Pad("Dover DE 19901") + gap,
                   m + Pad("") + gap + Pad("") + gap}));
  // A last row of one label; more labels than Across are not printed.
  EXPECT_EQ(ReturnAddressBlock(s, g, 1)[0], m + Pad("Quillstone Books") + gap);
  EXPECT_EQ(ReturnAddressBlock(s, g, 9)[1], m + Pad("PO Box 12") + gap + Pad("PO Box 12") + gap);
  // Switched off, the block keeps its place as spaces.
  s.PrintReturnAddress = 0;
  EXPECT_EQ(ReturnAddressBlock(s, g, 2)[0], m + std::string(30, ' ') + gap + std::string(30, ' ') + gap);
}

}  // namespace
}  // namespace qs
