/*
 * Builds the card as a table of fixed lines, with the five stored sender lines set into it, and
 * then puts the left margin before each line.
 */
#include "printing/change_of_address_card.h"

#include "printing/label_items.h"

namespace qs {

std::vector<std::string> ChangeOfAddressCard(const PrintSettings& s, const PrintGeometry& g) {
  // 1 + 54 + 1 characters give the card's width of 56; the rim has spaces in place of the bars.
  const std::string divider = "|" + std::string(54, '=') + "|";
  const std::string rim = " " + std::string(54, '=') + " ";
  // A 20-character caption, 30 of text, 5 spaces and the bar make 56, so a changed caption must
  // keep its length.
  auto entry = [&](const char* caption, int k) {
    return std::string(caption) + FitWidth(s.ChangeOfAddress[k], 30) + std::string(5, ' ') + "|";
  };
  // The array size is fixed: a line too many does not compile, but one too few would leave an
  // empty string that prints as margin only.
  const std::string body[kCardLines] = {
      "As soon as you know your new address, mail this card    ",
      "to all the people, businesses, and publications who     ",
      "send you mail.  For publications, tape an old address   ",
      "label over name and old address sections below.         ",
      rim,
      entry("| Your Name:        ", 0),
      divider,
      entry("| Old Address:      ", 1),
      entry("|                   ", 2),
      divider,
      entry("| New Address:      ", 3),
      entry("|                   ", 4),
      divider,
      "| Sign   \\/" + std::string(24, ' ') + "effective:" + std::string(10, ' ') + "|",
      "| Here:  /\\" + std::string(24, ' ') + "     date:" + std::string(10, ' ') + "|",
      rim,
  };
  const std::string margin = Spaces(g.MessageMargin);
  std::vector<std::string> out;
  out.reserve(kCardLines);
  for (const auto& line : body) out.push_back(margin + line);
  return out;
}

}  // namespace qs
