/*
 * Builds the message forms' text apart from the address: the I.D. area, the margin that makes room
 * for it, and the message block. The caller joins the pieces, as none of them ends a line.
 */
#include "printing/mailer_blocks.h"

#include "printing/form_properties.h"
#include "printing/label_items.h"

namespace qs {
namespace {

constexpr int kMessageWidth = 44;
constexpr int kReturnMessageWidth = 30;
constexpr int kIdWidth = 8;

}  // namespace

std::string IdArea(const LabelRecord& r, const PrintSettings& s) {
  // Any IdSource other than 1 or 2 leaves the eight spaces alone.
  std::string area(8, ' ');
  if (s.IdSource == 1) area += KeywordText(r, s.IdKeyword).substr(0, kIdWidth);
  if (s.IdSource == 2) area += FitWidth(s.IdText, kIdWidth);
  return area;
}

std::string AddressLineMargin(const PrintGeometry& g, int line) {
  if (g.FormNumber == kIdMailerForm && line == 1) return Spaces(g.AddressMargin - kIdAreaWidth);
  return Spaces(g.AddressMargin);
}

std::vector<std::string> MessageBlock(const PrintSettings& s, const PrintGeometry& g, int side) {
  const int form = g.FormNumber;
  const bool with_return = form == kIdMailerForm && s.PrintMessage == 1 && s.PrintReturnMessage == 1;
  // The back of form 26 or 27 carries the message even when PrintMessage is 0.
  const bool message = s.PrintMessage == 1 || ((form == 26 || form == 27) && side == 2);
  const std::string margin = Spaces(g.MessageMargin);
  std::vector<std::string> out;
  out.reserve(kMessageLines);
  for (int k = 0; k < kMessageLines; ++k) {
    // Twelve lines come back with or without a message, so what prints below keeps its place.
    std::string line = margin;
    if (message)
      line += FitWidth(s.MessageText[k], kMessageWidth);
    else
      line += std::string(kMessageWidth, ' ');
    if (with_return) line += std::string(5, ' ') + FitWidth(s.ReturnMessage[k], kReturnMessageWidth);
    out.push_back(line);
  }
  return out;
}

}  // namespace qs
