// The print run end to end on the scripted terminal: whole printed outputs
// compared byte for byte with what each form prints, row by row.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "print_run_fixture.h"

namespace qs::testing {
namespace {

// The address block of a row: `lines` lines of the labels `ks` side by
// side (label lines past the fourth are blank), then `fill` blank lines.
std::string AddressRows(int margin, int gap, const std::vector<int>& ks, int lines, int fill) {
  // A row is built line by line across its labels, the way a printer must print them, so the first
  // line of each label in `ks` comes out before the second line of the first label.
  std::string out;
  for (int i = 0; i < lines; ++i) {
    std::string text = Sp(margin);
    for (size_t p = 0; p < ks.size(); ++p) {
      // The gap stands only between labels: a short row such as {7} ends after its one label, with
      // nothing for the empty places beside it.
      if (p > 0) text += Sp(gap);
      // LabelLinesOf is read only for indexes 0 to 3. A fifth or sixth line still takes a padded
      // blank field, so its length matches that of the lines above.
      text += i < 4 ? LabelLinesOf(ks[p])[static_cast<size_t>(i)] : Pad("");
    }
    out += Line(text);
  }
  return out + Blanks(fill);
}

// The line number in each of these texts makes a dropped, doubled or swapped line show up in the
// byte comparison.
std::string ReturnAddressLine(int k) { return Pad("SENDER LINE " + std::to_string(k)); }
std::string MessageLine(int k) { return Pad("MESSAGE LINE " + std::to_string(k), 44); }
std::string ReturnMessageLine(int k) { return Pad("ANSWER LINE " + std::to_string(k)); }

// The texts are filled in for any form, but the Print... switches are left alone. Forms 3 and 9
// are expected to print none of these texts, so the cases also show that filled texts do not leak
// into plain labels.
PrintSettings Settings(int form) {
  PrintSettings s;
  s.FormNumber = static_cast<int16_t>(form);
  for (int k = 0; k < 4; ++k) s.ReturnAddress[k] = ReturnAddressLine(k + 1);
  for (int k = 0; k < 12; ++k) s.MessageText[k] = MessageLine(k + 1);
  for (int k = 0; k < 12; ++k) s.ReturnMessage[k] = ReturnMessageLine(k + 1);
  return s;
}

// As the expected outputs use it: 5 label lines [0], 3 across [3], 6 blanks between labels [4], a
// left margin of 2 [9] and 1 blank line after the row [10]. One row is therefore 5 + 1 = 6 lines.
const std::array<int, 12> kThreeAcross = {5, 3, 0, 3, 6, 0, 0, 0, 0, 2, 1, 0};
// Here [2] gives 3 blank lines at the top of each sheet and [11] gives 10 rows to a sheet, one
// label across.
const std::array<int, 12> kSheetOfTen = {5, 3, 3, 1, 0, 0, 0, 0, 0, 2, 1, 10};

// One run: `labels` numbered labels are stored, `keys` are played to the menu, and both the
// printer's text and its count of jobs are compared. `form` holds the measurements, while the form
// number is in `settings`. `name` also supplies the test's name, up to its first colon.
struct RunCase {
  const char* name;
  PrintSettings settings;
  std::array<int, 12> form;
  int labels;
  std::vector<std::string> keys;
  std::function<std::string()> expected;
  int jobs;
};

// GoogleTest finds this overload by argument lookup and shows the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// The list is made for registering the tests, outside any fixture. The expected texts are
// functions called later in the test body, so what they need from here must be captured by value:
// the locals are gone by then.
std::vector<RunCase> RunCases() {
  std::vector<RunCase> cases;
  // All labels, one repetition. The first Return ends the repetitions entry, the second answers
  // the ready prompt, and the third is a blank entry at the repetitions prompt that follows the
  // run, which leads back to the menu.
  const std::vector<std::string> all_once = {"A", "1", "\r", "\r", "\r"};

  cases.push_back({"three across, seven labels: rows of 3, 3 and 1", Settings(3), kThreeAcross, 7,
                   all_once,
                   [] {
                     return AddressRows(2, 6, {1, 2, 3}, 5, 1) + AddressRows(2, 6, {4, 5, 6}, 5, 1) +
                            AddressRows(2, 6, {7}, 5, 1);
                   },
                   1});

  cases.push_back({"sheet of 10 rows: form feed after the 10th, top lines on the next sheet",
                   Settings(9), kSheetOfTen, 12, all_once,
                   [] {
                     // The first sheet is 3 + 9 * 6 + 5 = 62 lines. The tenth row has no blank
                     // line after it because the form feed ends the sheet there; labels 11 and 12
                     // fill only part of the second sheet, which is still ejected.
                     std::string out = Blanks(3);
                     for (int k = 1; k <= 9; ++k) out += AddressRows(2, 0, {k}, 5, 1);
                     out += AddressRows(2, 0, {10}, 5, 0) + kFormFeed + Blanks(3);
                     out += AddressRows(2, 0, {11}, 5, 1) + AddressRows(2, 0, {12}, 5, 1);
                     return out + kFormFeed;
                   },
                   1});

  PrintSettings doubled = Settings(1);
  doubled.LineSpacing = 2;
  cases.push_back({"double spacing, 5 label lines: 9 lines, then filled to the row distance",
                   doubled, {9, 5, 0, 1, 0, 0, 0, 0, 0, 2, 1, 0}, 2, all_once,
                   [] {
                     std::string out;
                     for (int k = 1; k <= 2; ++k) {
                       for (int i = 0; i < 5; ++i) {
                         out += Line(Sp(2) + (i < 4 ? LabelLinesOf(k)[i] : Pad("")));
                         // Four blank lines between five label lines make the 9 lines of form[0];
                         // the one blank after the loop completes the row distance of 9 + 1 = 10.
                         if (i < 4) out += Blanks(1);
                       }
                       out += Blanks(1);
                     }
                     return out;
                   },
                   1});

  cases.push_back({"screen label, three repetitions, one label a row", Settings(3), kThreeAcross, 3,
                   {"S", "3", "\r", "\r", "\r"},
                   [] {
                     // Label 2 is the one the test body puts on the screen. Repetitions go down
                     // the paper as rows of their own and are not set side by side, although the
                     // form is three across.
                     std::string row = AddressRows(2, 6, {2}, 5, 1);
                     return row + row + row;
                   },
                   1});

  cases.push_back({"screen label on a sheet form: each repetition ends its sheet", Settings(9),
                   kSheetOfTen, 3, {"S", "2", "\r", "\r", "\r"},
                   [] {
                     // The blank line after the label stays, since the form feed comes after row 1
                     // and not after the tenth, where it would take that line's place.
                     std::string rep = Blanks(3) + AddressRows(2, 0, {2}, 5, 1) + kFormFeed;
                     return rep + rep;
                   },
                   1});

  // S means the screen label at the menu but a sample at the repetitions prompt, so here it
  // follows A. Labels 4 to 7 stay unprinted.
  cases.push_back({"sample: the first row only", Settings(3), kThreeAcross, 7,
                   {"A", "S", "\r", "\r", "\r"},
                   [] { return AddressRows(2, 6, {1, 2, 3}, 5, 1); }, 1});

  cases.push_back({"sample on a sheet form ends the sheet", Settings(9), kSheetOfTen, 4,
                   {"A", "s", "\r", "\r", "\r"},
                   [] { return Blanks(3) + AddressRows(2, 0, {1}, 5, 1) + kFormFeed; }, 1});

  // The entry is typed as a blank and then 2, so a leading blank must not spoil the number. The
  // second repetition starts a new row at label 1 and does not fill up the row that label 4 began.
  cases.push_back({"two repetitions of all labels", Settings(3), kThreeAcross, 4,
                   {"A", " ", "2", "\r", "\r", "\r"},
                   [] {
                     std::string rep = AddressRows(2, 6, {1, 2, 3}, 5, 1) + AddressRows(2, 6, {4}, 5, 1);
                     return rep + rep;
                   },
                   1});

  // Forms 26 and 27: the front prints the return address and the address,
  // the back the message only.
  struct TwoSided {
    int form;
    std::array<int, 12> m;
  };
  for (const TwoSided& t : {TwoSided{26, {5, 5, 1, 1, 0, 2, 6, 5, 9, 20, 6, 0}},
                            TwoSided{27, {5, 5, 1, 1, 0, 2, 7, 8, 12, 24, 8, 0}}}) {
    PrintSettings s = Settings(t.form);
    s.PrintReturnAddress = 1;
    // The copy is what the lambda captures. `t` refers to a temporary list that ends with the
    // loop, long before the expected text is asked for.
    const auto m = t.m;
    // After the repetitions, F and B each choose a side and take a Return at the ready prompt. Q
    // leaves the side prompt and the last Return the repetitions prompt. Each side is a print job
    // of its own, hence 2 jobs.
    cases.push_back({t.form == 26 ? "form 26, front then back" : "form 27, front then back", s, m, 1,
                     {"A", "1", "\r", "F", "\r", "B", "\r", "Q", "\r"},
                     [m] {
                       // Front and back must have the same length to fit the same card. Form 26: 1
                       // + 4 + 6 + 5 + 6 = 22 lines in front and 1 + 12 + 9 = 22 behind. Form 27:
                       // 25 and 25.
                       std::string out = Blanks(m[2]);
                       for (int k = 1; k <= 4; ++k) out += Line(Sp(m[5]) + ReturnAddressLine(k));
                       out += Blanks(m[6]) + AddressRows(m[9], 0, {1}, 5, m[0] + m[10] - 5);
                       out += Blanks(1);
                       for (int k = 1; k <= 12; ++k) out += Line(Sp(m[7]) + MessageLine(k));
                       return out + Blanks(m[8]);
                     },
                     2});
  }

  // The five entries are the name, two lines of the old address and two of the new, in the order
  // the card prints them.
  PrintSettings card = Settings(25);
  card.ChangeOfAddress = {Pad("JANE DOE"), Pad("1 OLD ROAD"), Pad("OLDTOWN OH"), Pad("2 NEW ROAD"),
                          Pad("NEWTOWN OH")};
  cases.push_back({"form 25: address on the front, the change-of-address card on the back", card,
                   {5, 5, 11, 1, 0, 0, 0, 2, 8, 25, 9, 0}, 1,
                   {"A", "1", "\r", "F", "\r", "B", "\r", "Q", "\r"},
                   [] {
                     // The front is 11 + 5 + 9 = 25 lines. The back matches it with 1 blank line,
                     // 16 card lines and 8 blank lines at the end.
                     std::string out = Blanks(11) + AddressRows(25, 0, {1}, 5, 9) + Blanks(1);
                     const std::string bar = "|======================================================|";
                     const std::string rule = " ====================================================== ";
                     const char* lines[] = {
                         "As soon as you know your new address, mail this card    ",
                         "to all the people, businesses, and publications who     ",
                         "send you mail.  For publications, tape an old address   ",
                         "label over name and old address sections below.         "};
                     for (const char* l : lines) out += Line(Sp(2) + l);
                     out += Line(Sp(2) + rule);
                     out += Line(Sp(2) + "| Your Name:        " + Pad("JANE DOE") + Sp(5) + "|");
                     out += Line(Sp(2) + bar);
                     out += Line(Sp(2) + "| Old Address:      " + Pad("1 OLD ROAD") + Sp(5) + "|");
                     out += Line(Sp(2) + "|                   " + Pad("OLDTOWN OH") + Sp(5) + "|");
                     out += Line(Sp(2) + bar);
                     out += Line(Sp(2) + "| New Address:      " + Pad("2 NEW ROAD") + Sp(5) + "|");
                     out += Line(Sp(2) + "|                   " + Pad("NEWTOWN OH") + Sp(5) + "|");
                     out += Line(Sp(2) + bar);
                     // The strokes of this line and the next form an X where the card is signed.
                     // The widths add up to 11 + 24 + 10 + 10 + 1 = 56, the same as a field row of
                     // 20 + 30 + 5 + 1.
                     out += Line(Sp(2) + "| Sign   \\/" + Sp(24) + "effective:" + Sp(10) + "|");
                     out += Line(Sp(2) + "| Here:  /\\" + Sp(24) + "     date:" + Sp(10) + "|");
                     out += Line(Sp(2) + rule);
                     return out + Blanks(8);
                   },
                   2});

  PrintSettings mailer = Settings(30);
  mailer.PrintReturnAddress = 1;
  mailer.PrintMessage = 1;
  mailer.PrintReturnMessage = 1;
  mailer.IdSource = 2;
  mailer.IdText = "ID000001";
  cases.push_back({"form 30: return address, message and return message, I.D. area", mailer,
                   {6, 6, 2, 1, 0, 20, 2, 20, 4, 20, 12, 0}, 1, all_once,
                   [] {
                     // The whole form is 2 + 4 + 2 + 12 + 4 + 6 + 12 = 42 lines: top, return
                     // address, space, messages, space, address block and fill.
                     std::string out = Blanks(2);
                     for (int k = 1; k <= 4; ++k) out += Line(Sp(20) + ReturnAddressLine(k));
                     out += Blanks(2);
                     for (int k = 1; k <= 12; ++k)
                       out += Line(Sp(20) + MessageLine(k) + Sp(5) + ReturnMessageLine(k));
                     out += Blanks(4);
                     const auto l = LabelLinesOf(1);
                     // The I.D. stands inside the left margin: 8 blanks, 8 characters and 4 blanks
                     // make the 20 columns that the lines below leave empty, so the return address
                     // stays in line.
                     out += Line(Sp(8) + "ID000001" + Sp(4) + ReturnAddressLine(1) + Sp(8) + l[0]);
                     for (int k = 2; k <= 4; ++k)
                       out += Line(Sp(20) + ReturnAddressLine(k) + Sp(8) + l[k - 1]);
                     out += Line(Sp(20) + Sp(38) + Pad("")) + Line(Sp(20) + Sp(38) + Pad(""));
                     return out + Blanks(12);
                   },
                   1});

  // The listings start each repetition with the header.
  const auto header = [](int labels = 2) {
    // The rule is 67 characters long and the rows between are padded to 67, so their closing
    // bracket stands one column past its end. With the two blank lines the header takes 8 lines.
    // `labels` must be the number stored by the case, as the header prints it.
    const std::string rule = " " + std::string(66, '-');
    return Line(rule) +
           Line(Pad("[ filename: B:TEST.LKF    no. labels: " + std::to_string(labels) + " ", 67) +
                "]") +
           Line(Pad("[" + Sp(28) + "LAST EDIT DATE: 01-25-1987", 67) + "]") +
           Line(Pad("[ this listing ->date printed 01-25-1987", 67) + "]") +
           Line(Pad("[              ->labels printing by SORT LINE   ***", 67) + "]") + Line(rule) +
           Blanks(2);
  };
  cases.push_back({"one-line listing with its header", Settings(33),
                   {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 50}, 2, all_once,
                   [header] {
                     std::string out = header();
                     for (int k = 1; k <= 2; ++k)
                       out += Line(Pad("PERSON 0" + std::to_string(k)) + " OH   " + Pad("45319", 10) +
                                   " " + Sp(15) + " " + "  -  -  ");
                     // The form feed comes although only 2 of the 50 places on the page are used.
                     return out + kFormFeed;
                   },
                   1});
  cases.push_back({"five-line listing with its header", Settings(34),
                   {5, 5, 0, 1, 0, 0, 0, 0, 0, 0, 1, 10}, 2, all_once,
                   [header] {
                     std::string out = header();
                     for (int k = 1; k <= 2; ++k) {
                       const std::string n = "0" + std::to_string(k);
                       out += Line(Pad("PERSON " + n) + "  " + Sp(15));
                       out += Line(Pad(n + " MAIN ST") + "  " + Sp(28));
                       // An action date that was not filled in still prints its dashes. Other
                       // empty fields print as blanks of their full width, which keeps the columns
                       // to their right in place.
                       out += Line(Pad("SUITE " + n) + "  ACTION DATE/  -  -  ");
                       out += Line(Pad("BOX " + n) + "  " + Sp(10) + "  " + Sp(10));
                       out += Line(Pad("TOWN ", 15) + "OH   " + Pad("45319", 10) + "  " + Sp(10) + "  " +
                                   Sp(10) + "  01-02-1987");
                       out += Blanks(1);
                     }
                     return out + kFormFeed;
                   },
                   1});

  // The 50th line ends the page with a form feed; the 51st starts the next
  // page, without the header again.
  cases.push_back({"one-line listing: 50 to a page, the 51st on the next", Settings(33),
                   {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 50}, 51, all_once,
                   [header] {
                     std::string out = header(51);
                     for (int k = 1; k <= 51; ++k) {
                       const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
                       out += Line(Pad("PERSON " + n) + " OH   " + Pad("45319", 10) + " " + Sp(15) +
                                   " " + "  -  -  ");
                       // With 51 labels there are two form feeds, this one and the one that ends
                       // the second page. A header repeated on page two would make the comparison
                       // fail.
                       if (k == 50) out += kFormFeed;
                     }
                     return out + kFormFeed;
                   },
                   1});

  // Double-spaced: a blank line after each of the five lines but the
  // last, then two, 11 lines an entry; half the entries a sheet, and two
  // more (10 / 2 + 2 = 7).
  PrintSettings five_double = Settings(34);
  five_double.LineSpacing = 2;
  cases.push_back({"double-spaced five-line listing: 11 lines an entry, 7 to a sheet", five_double,
                   {5, 5, 0, 1, 0, 0, 0, 0, 0, 0, 1, 10}, 8, all_once,
                   [header] {
                     std::string out = header(8);
                     for (int k = 1; k <= 8; ++k) {
                       // The fixed leading zero holds for one-digit numbers only, which is enough
                       // for 8 labels; the 51-label case above has to choose it by number.
                       const std::string n = "0" + std::to_string(k);
                       out += Line(Pad("PERSON " + n) + "  " + Sp(15)) + Blanks(1);
                       out += Line(Pad(n + " MAIN ST") + "  " + Sp(28)) + Blanks(1);
                       out += Line(Pad("SUITE " + n) + "  ACTION DATE/  -  -  ") + Blanks(1);
                       out += Line(Pad("BOX " + n) + "  " + Sp(10) + "  " + Sp(10)) + Blanks(1);
                       out += Line(Pad("TOWN ", 15) + "OH   " + Pad("45319", 10) + "  " + Sp(10) + "  " +
                                   Sp(10) + "  01-02-1987");
                       out += Blanks(2);
                       if (k == 7) out += kFormFeed;
                     }
                     return out + kFormFeed;
                   },
                   1});

  // The marker queues an Esc that is seen while printing goes on. The plain Esc after it answers
  // the pause prompt and ends the run, so rows 2 and 3 are missing, yet the job that was begun
  // still counts as 1.
  cases.push_back({"Esc at the pause: the first row, then back to the repetitions", Settings(3),
                   kThreeAcross, 7, {"A", "1", "\r", "\r", "<esc-ahead>", "\x1b", "\r"},
                   [] { return AddressRows(2, 6, {1, 2, 3}, 5, 1); }, 1});

  // The run is given up before anything is sent, so no job is counted. The last Return leaves the
  // repetitions prompt.
  cases.push_back({"Esc at the ready prompt prints nothing", Settings(3), kThreeAcross, 7,
                   {"A", "1", "\r", "\x1b", "\r"}, [] { return std::string(); }, 0});
  return cases;
}

class PrintRunOutputs : public PrintRunScenario, public ::testing::WithParamInterface<RunCase> {};

TEST_P(PrintRunOutputs, WholeOutputIsAsTheFormPrintsIt) {
  const RunCase& c = GetParam();
  // A wait for a key during the set-up, when none is queued yet, would throw; the catch turns that
  // into a failure that shows the screen.
  try {
    AddNumberedLabels(c.labels);
  } catch (const ScriptExhausted&) {
    FAIL() << Dump();
  }
  BrowseState& b = ts.sys->browse();
  b.RecordShown = 1;
  // Record numbers of the stored labels start at 10, so 11 is label 2. Only the cases that begin
  // with S print from it.
  b.RecordNumber = 11;  // the label manager showed label 2
  for (const std::string& k : c.keys) {
    // A key typed ahead can be noticed between rows, while an ordinary key waits for the next
    // prompt.
    if (k == "<esc-ahead>")
      term().TypeAhead("\x1b");
    else
      term().Key(k);
  }
  // False means the script ran out while the program still waited for a key, the normal end here;
  // true would mean the menu was left. The key list is empty because the keys are queued already.
  EXPECT_FALSE(Select(c.settings, Description(c.form), {}));
  // A key left over would mean that a prompt the case counts on never came.
  EXPECT_EQ(term().pending(), 0u);
  EXPECT_EQ(Printed(), c.expected());
  EXPECT_EQ(ts.printer.jobs, c.jobs);
  // Back on the print-selection menu.
  EXPECT_EQ(Text(24, 7, 6), "Screen") << Dump();
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique.
// Words are joined with capitals up to the colon and the index is added: "form 26, front then
// back" becomes Form26FrontThenBack_8.
std::string CaseName(const ::testing::TestParamInfo<RunCase>& info) {
  std::string name;
  bool up = true;
  for (const char* p = info.param.name; *p != '\0' && *p != ':'; ++p) {
    const char c = *p;
    // The cast is needed because isalnum and toupper are undefined for negative char values.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      up = false;
    } else {
      up = true;
    }
  }
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Forms, PrintRunOutputs, ::testing::ValuesIn(RunCases()), CaseName);

}  // namespace
}  // namespace qs::testing
