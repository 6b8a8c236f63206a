// What a destination that draws its own pages (the PDF printer) offers a
// print run beyond plain bytes: labels placed each on its own label of a
// sheet of stock, and the length of its pages, so that a unit of output
// (a label, a card, a mailer) is never split across two of them.
#pragma once
#include <string>
#include <vector>

#include "platform/label_stock.h"

namespace qs {

class LabelSheets {
 public:
  virtual ~LabelSheets() = default;
  // The stock QUILLSTONE_SHEET names ("" when unset), and whether the
  // paper is A4.
  virtual const std::string& sheet_name() const = 0;
  virtual bool a4_paper() const = 0;
  // Starts the run's labels on `stock`, each `columns` x `lines` at most,
  // with the outlines of the sheet's labels drawn or not. Throws IoError
  // 25 when the output cannot be started (nothing is taken then).
  virtual void BeginLabels(const LabelStock& stock, int columns, int lines, bool outlines) = 0;
  // The next position of the sheet gets these lines (blank lines leave it
  // empty); a full sheet is a page.
  virtual void PutLabel(const std::vector<std::string>& lines) = 0;
  // How many lines of plain text a page holds when its widest line is
  // `columns` wide.
  virtual int LinesPerPage(int columns) const = 0;
};

}  // namespace qs
