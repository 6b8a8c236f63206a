/*
 * Checks the text blocks printed on cards and mailers: the change-of-address card, the ID area
 * with the address margin that gives way to it, and the message with its return message. The
 * functions take print settings, a form geometry or a label and return strings, compared space for
 * space. The form number decides which parts appear, and the geometry's margins become leading
 * spaces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/change_of_address_card.h"
#include "printing/layout_fixture.h"
#include "printing/mailer_blocks.h"

namespace qs {
namespace {

using testing::FullFields;
using testing::Label;
using testing::Pad;
using Lines = std::vector<std::string>;

// Only the fields these blocks are tested on are set; the address margin matters to the ID area
// tests alone.
PrintGeometry Form(int form, int message_margin, int address_margin = 20) {
  PrintGeometry g;
  g.FormNumber = form;
  g.MessageMargin = message_margin;
  g.AddressMargin = address_margin;
  return g;
}

TEST(ChangeOfAddressCard, SixteenLinesOf56Characters) {
  PrintSettings s;
  // The five entries are, in order, the name, two lines of old address and two of new address.
  s.ChangeOfAddress = {Pad("Mary Jones"), Pad("4 Oak Lane"), Pad("Dover DE 19901"),
                       Pad("88 Pine Road"), Pad("Salem OR 97301")};
  // The message margin of 2 stands before every line and is not part of the card's 56 columns.
  const std::string m = "  ";
  EXPECT_EQ(ChangeOfAddressCard(s, Form(25, 2)),
            (Lines{
                m + "As soon as you know your new address, mail this card    ",
                m + "to all the people, businesses, and publications who     ",
                m + "send you mail.  For publications, tape an old address   ",
                m + "label over name and old address sections below.         ",
                m + " ====================================================== ",
                m + "| Your Name:        Mary Jones                         |",
                m + "|======================================================|",
                m + "| Old Address:      4 Oak Lane                         |",
                m + "|                   Dover DE 19901                     |",
                m + "|======================================================|",
                m + "| New Address:      88 Pine Road                       |",
                m + "|                   Salem OR 97301                     |",
                m + "|======================================================|",
                m + "| Sign   \\/                        effective:          |",
                m + "| Here:  /\\                             date:          |",
                m + " ====================================================== ",
            }));
}

// Lines of the wrong width in the settings still give a card of 56 columns.
TEST(ChangeOfAddressCard, KeepsItsWidthWhateverTheSettingsHold) {
  PrintSettings s;
  // Covers too long, empty, too short, exact and one character over; each must become 30 columns,
  // or the right border would move.
  s.ChangeOfAddress = {std::string(45, 'X'), "", "short", Pad("a"), std::string(31, 'Y')};
  const Lines card = ChangeOfAddressCard(s, Form(25, 0));
  ASSERT_EQ(card.size(), 16u);
  for (const auto& line : card) EXPECT_EQ(line.size(), 56u) << line;
  // 20 columns of border and caption, 30 of text, 5 spaces and the closing bar make 56, so 15 of
  // the 45 X's are dropped.
  EXPECT_EQ(card[5], "| Your Name:        " + std::string(30, 'X') + "     |");
}

// The area is 8 spaces followed by 8 characters of text, 16 in all. Source 1 takes the text from a
// keyword and 2 from IdText. With no source, or a keyword number outside 1 to 4 such as -16 or 5,
// only the 8 leading spaces remain.
TEST(IdArea, KeywordOrFixedText) {
  struct Case {
    const char* what;
    int16_t source, keyword;
    std::string text, want;
  };
  const Case cases[] = {
      {"keyword 2", 1, 2, "FIXEDTXT", "        FAIR    "},
      {"keyword cut to 8", 1, 1, "FIXEDTXT", "        CUSTOMER"},
      {"keyword set to blank", 1, -16, "FIXEDTXT", "        "},
      {"keyword number 5", 1, 5, "FIXEDTXT", "        "},
      {"fixed text", 2, 2, "FIXEDTXT", "        FIXEDTXT"},
      {"fixed text padded", 2, 2, "AB", "        AB      "},
      {"no source", 0, 1, "FIXEDTXT", "        "},
  };
  testing::Fields f = FullFields();
  // Ten characters, so that the cut to 8 shows.
  f.keywords[0] = "CUSTOMERS1";
  for (const auto& c : cases) {
    PrintSettings s;
    s.IdSource = c.source;
    s.IdKeyword = c.keyword;
    s.IdText = c.text;
    EXPECT_EQ(IdArea(Label(f), s), c.want) << c.what;
  }
}

TEST(IdArea, FirstAddressLineMakesRoomForIt) {
  EXPECT_EQ(AddressLineMargin(Form(30, 0, 20), 1), std::string(4, ' '));
  EXPECT_EQ(AddressLineMargin(Form(30, 0, 20), 2), std::string(20, ' '));
  EXPECT_EQ(AddressLineMargin(Form(30, 0, 10), 1), "");
  EXPECT_EQ(AddressLineMargin(Form(29, 0, 20), 1), std::string(20, ' '));
}

// A block is twelve lines of margin and 44 columns of message. Only form 30 adds 5 spaces and the
// 30-column reply, and only when both switches are on.
TEST(MessageBlock, MessageWithReturnMessage) {
  PrintSettings s;
  for (int k = 0; k < 12; ++k) {
    // Numbered texts show which line was taken, and that message and reply lines are paired.
    s.MessageText[k] = Pad("Message line " + std::to_string(k + 1), 44);
    s.ReturnMessage[k] = Pad("Reply " + std::to_string(k + 1));
  }
  struct Case {
    const char* what;
    int form, side;
    int16_t message, return_message;
    std::string line1;
  };
  const std::string margin(4, ' ');
  const std::string msg = Pad("Message line 1", 44);
  // On side 2 of forms 26 and 27 the message prints even with its switch at 0. Where no message
  // prints, the 44 columns are filled with blanks, so the line keeps its width.
  const Case cases[] = {
      {"mailer with both", 30, 1, 1, 1, margin + msg + "     " + Pad("Reply 1")},
      {"mailer without return message", 30, 1, 1, 0, margin + msg},
      {"mailer without message", 30, 1, 0, 1, margin + std::string(44, ' ')},
      {"card with message", 28, 1, 1, 1, margin + msg},
      {"card without message", 29, 1, 0, 1, margin + std::string(44, ' ')},
      {"back of a two-sided card", 26, 2, 0, 0, margin + msg},
      {"back of form 27", 27, 2, 0, 0, margin + msg},
      {"front of a two-sided card", 27, 1, 0, 0, margin + std::string(44, ' ')},
  };
  for (const auto& c : cases) {
    // The settings are shared by all cases, so both switches must be set anew each time.
    s.PrintMessage = c.message;
    s.PrintReturnMessage = c.return_message;
    const Lines block = MessageBlock(s, Form(c.form, 4), c.side);
    ASSERT_EQ(block.size(), 12u) << c.what;
    EXPECT_EQ(block[0], c.line1) << c.what;
  }
  // The last case left both switches at 0; without turning them on again the twelfth line would be
  // blank and have no reply.
  s.PrintMessage = 1;
  s.PrintReturnMessage = 1;
  EXPECT_EQ(MessageBlock(s, Form(30, 4), 1)[11],
            margin + Pad("Message line 12", 44) + "     " + Pad("Reply 12"));
}

}  // namespace
}  // namespace qs
