// The I.D. mailer entry (form 30): what the I.D. NUMBER HERE area prints,
// the first 8 characters of one of the label's keywords (IdSource 1) or a
// fixed text (IdSource 2). Goes on to the return-message screen.
#include <string>

#include "platform/terminal.h"
#include "printing/screen_helpers.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {

constexpr int kAnswerCol = 24;
// The keyword's digit stands just past the caption's "#" (columns 26-77).
constexpr int kKeywordRow = 22, kKeywordCol = 78;
// The width is that of columns 72 to 79, so the three constants must change together.
constexpr int kTextRow = 23, kTextFirstCol = 72, kTextLastCol = 79, kTextWidth = 8;

// Both answers are drawn from the one IdSource, so they cannot both be Y; a value other than 1 or
// 2 shows N twice.
void DrawAnswers(PrintProgram& prog) {
  const int fg = prog.cs().NormalFg;
  prog.con().PutReverse(kKeywordRow, kAnswerCol, prog.settings.IdSource == 1 ? "Y" : "N", fg);
  prog.con().PutReverse(kTextRow, kAnswerCol, prog.settings.IdSource == 2 ? "Y" : "N", fg);
}

bool IsNo(const ConsoleState& cs) { return cs.KeyText == " " || cs.KeyCode == 'N'; }

// The steps of the question cycle.
enum class Ask { kSource, kKeyword, kText, kEditText, kDone };

}  // namespace

// Return leads from one question to the next and round again, and Esc leaves from whichever is
// being asked. Answers go into the settings as they are given, so Esc keeps them.
void IdMailerEntry(PrintProgram& prog) {
  Console& con = prog.con();
  ConsoleState& cs = prog.cs();
  PrintSettings& s = prog.settings;
  BlankRows(con, 20, 22);
  con.Put(20, 1, "Indicate which one of the two items is to be printed", cs.KeyLineFg);
  con.Put(21, 1, "  in the I.D. NUMBER HERE area of the mailer", cs.KeyLineFg);
  DrawEscWhenFinished(con);
  con.Put(kKeywordRow, 26, "Y (yes) or N (no) -- first 8 characters of KEYWORD #",
          cs.HighlightFg);
  // A negative number stands for no keyword and shows as a blank.
  con.PutReverse(kKeywordRow, kKeywordCol,
                 s.IdKeyword < 0 ? std::string(" ") : std::string(1, char('0' + s.IdKeyword % 10)),
                 cs.NormalFg);
  con.Put(kTextRow, 26, "Y (yes) or N (no) -- the following characters", cs.HighlightFg);
  con.PutReverse(kTextRow, kTextFirstCol, s.IdText, cs.NormalFg);
  DrawAnswers(prog);

  Ask step = Ask::kSource;
  while (step != Ask::kDone) {
    switch (step) {
      case Ask::kSource:
        GetKeyAt(con, kKeywordRow, kAnswerCol);
        if (IsNo(cs) || cs.KeyCode == 'Y') {
          con.PutReverse(kKeywordRow, kAnswerCol, cs.KeyText, cs.NormalFg);
          // N here chooses the fixed text, so redrawing turns the other answer to Y at the same
          // time.
          s.IdSource = cs.KeyCode == 'Y' ? 1 : 2;
          DrawAnswers(prog);
        } else if (cs.KeyText == keys::kReturn) {
          step = Ask::kKeyword;
        } else if (cs.KeyText == keys::kEsc) {
          step = Ask::kDone;
        }
        break;
      case Ask::kKeyword:
        // The keyword number is asked for only while the keyword is the chosen source; otherwise
        // the cycle passes straight to the text question.
        if (s.IdSource != 1) {
          DrawAnswers(prog);
          step = Ask::kText;
          break;
        }
        GetKeyAt(con, kKeywordRow, kKeywordCol);
        if (cs.KeyText == " " || (cs.KeyText.size() == 1 && cs.KeyText[0] >= '1' &&
                                  cs.KeyText[0] <= '4')) {
          con.PutReverse(kKeywordRow, kKeywordCol, cs.KeyText, cs.NormalFg);
          // The key "3" is 51 and gives 3; a space is 32 and gives -16, which the drawing above
          // shows as a blank again.
          s.IdKeyword = static_cast<int16_t>(cs.KeyText[0] - 48);
        } else if (cs.KeyText == keys::kReturn) {
          step = Ask::kText;
        } else if (cs.KeyText == keys::kEsc) {
          step = Ask::kDone;
        }
        break;
      case Ask::kText:
        GetKeyAt(con, kTextRow, kAnswerCol);
        if (IsNo(cs) || cs.KeyCode == 'Y') {
          // The reverse of the first question: Y chooses source 2 and N goes back to the keyword.
          s.IdSource = cs.KeyCode == 'Y' ? 2 : 1;
          DrawAnswers(prog);
        } else if (cs.KeyText == keys::kReturn) {
          step = Ask::kEditText;
        } else if (cs.KeyText == keys::kEsc) {
          step = Ask::kDone;
        }
        break;
      case Ask::kEditText:
        // Set before the edit so that a finished or skipped text returns to the first question;
        // only Esc changes it below.
        step = Ask::kSource;
        if (s.IdSource == 2) {
          EditSingleField(con, kTextRow, kTextFirstCol, kTextLastCol);
          // The text is taken from the screen before Esc is looked at, so an edit ended with Esc
          // is kept too.
          s.IdText = con.Read(kTextRow, kTextFirstCol, kTextWidth);
          if (cs.EscapePressed == 1) step = Ask::kDone;
        }
        break;
      case Ask::kDone:
        break;
    }
  }
  // Reached however the questions end, Esc included.
  ReturnMessageScreen(prog);
}

}  // namespace qs
