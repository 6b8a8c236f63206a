// Builds the help file LKSHELPF.TTT from its readable source in help/ and
// writes the page layout (HelpFirst, HelpLast, the section table) as a C++
// header, so both programs know it before the first help screen.
//
// Source files (UTF-8, converted to code page 437, glyphs of the control
// range included; at most 80 characters a line):
//   title.txt       25 lines   records 1-5, the title page
//   start_menu.txt  25 lines   records 6-10, the start menu page
//   forms.txt       34 lines   records 11-17, one form description a line;
//                              lines starting with "#" are notes. Every form
//                              is checked against the rules of form_rules.h
//                              and a bad table fails the build.
//   contents.txt    25 lines   HelpFirst: the table of contents page
//   section1.txt .. section7.txt
//                   pages of 25 lines; a line holding only "@page" starts
//                   the next page; short pages are padded with blank lines
// Then the preference record: colour on (1) and blanks.
//
// The pages are checked where the programs write over them: rows 23-25 of
// every help page (the key lines), column 80 of every help page (printing
// stops at column 79), row 1 columns 68-70 of the start menu
// page ("ON "/"OFF") and the cursor cell of both start-up pages.
//
// Each line is 80 characters padded with spaces, then CR LF in bytes 81-82
// so the file reads well in a pager.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "form_rules.h"
#include "platform/cp437.h"

namespace {

constexpr int kLinesPerPage = 25;
constexpr int kTextWidth = 80;

struct Failure {
  std::string what;
};

// The code page 437 byte of each character a source may hold: every byte's
// glyph, so that the arrows (0x18-0x1B) and the other glyphs of the control
// range can be written in the source as they look.
const std::map<char32_t, unsigned char>& GlyphBytes() {
  static const std::map<char32_t, unsigned char> table = [] {
    std::map<char32_t, unsigned char> t;
    for (int b = 1; b < 256; ++b) t.emplace(qs::Cp437ToUnicode(static_cast<uint8_t>(b)), b);
    return t;
  }();
  return table;
}

// One source line in code page 437. A character the code page lacks, a raw
// control character (a tab, say) or broken UTF-8 is refused rather than
// dropped, so the page shows what the source says.
std::string ToCp437(const std::string& line, const std::string& where) {
  std::string out;
  size_t i = 0;
  while (i < line.size()) {
    const size_t start = i;
    const char32_t u = qs::DecodeUtf8(line, &i);
    // U+FFFD written out takes three bytes; a broken sequence gives it in one.
    if (u == qs::kReplacementCharacter && i - start != 3) throw Failure{where + ": broken UTF-8"};
    if (u < 0x20 || u == 0x7F) throw Failure{where + ": control character"};
    const auto it = GlyphBytes().find(u);
    if (it == GlyphBytes().end()) throw Failure{where + ": character not in code page 437"};
    out.push_back(static_cast<char>(it->second));
  }
  return out;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{"cannot read " + path};
  std::vector<std::string> lines;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = path + ":" + std::to_string(number);
    std::string cp = ToCp437(line, where);
    if (static_cast<int>(cp.size()) > kTextWidth) throw Failure{where + ": longer than 80 characters"};
    lines.push_back(cp);
  }
  return lines;
}

std::string Line(const std::string& text) {
  std::string out = text;
  out.resize(kTextWidth, ' ');
  out += "\r\n";
  return out;
}

// Pads or checks a block of lines to whole pages of 25.
std::vector<std::vector<std::string>> Pages(const std::vector<std::string>& lines,
                                            const std::string& path) {
  std::vector<std::vector<std::string>> pages(1);
  for (const auto& l : lines) {
    if (l == "@page") {
      pages.emplace_back();
      continue;
    }
    if (static_cast<int>(pages.back().size()) == kLinesPerPage)
      throw Failure{path + ": a page holds more than 25 lines"};
    pages.back().push_back(l);
  }
  for (auto& p : pages) p.resize(kLinesPerPage);
  return pages;
}

// A page source that must hold exactly one page.
std::vector<std::string> OnePage(const std::string& dir, const std::string& name) {
  auto pages = Pages(ReadLines(dir + "/" + name), name);
  if (pages.size() != 1) throw Failure{name + ": must be a single page"};
  return pages[0];
}

// Characters [col, col + width) (1-based) of row `row` must be blank.
void RequireBlank(const std::vector<std::string>& page, int row, int col, int width,
                  const std::string& where, const std::string& why) {
  const std::string& line = page.at(row - 1);
  for (int c = col; c < col + width && c <= static_cast<int>(line.size()); ++c)
    if (line[c - 1] != ' ')
      throw Failure{where + ": row " + std::to_string(row) + ", column " + std::to_string(c) +
                    " must be blank (" + why + ")"};
}

void RequireKeyLinesFree(const std::vector<std::string>& page, const std::string& where) {
  for (int row = 23; row <= 25; ++row)
    RequireBlank(page, row, 1, kTextWidth, where, "the key line covers rows 23-25");
}

// A help page is printed 79 characters a line: nothing may stand in the
// last column, or the printed page loses it ("page 1 of 3" would lose its 3).
void RequirePrintableWidth(const std::vector<std::string>& page, const std::string& where) {
  for (int row = 1; row <= kLinesPerPage; ++row)
    RequireBlank(page, row, kTextWidth, 1, where, "printed help stops at column 79");
}

// The form lines of forms.txt, each checked; all problems are reported.
std::vector<std::string> FormTable(const std::string& dir) {
  std::vector<std::string> forms;
  for (const auto& l : ReadLines(dir + "/forms.txt"))
    if (l.empty() || l[0] != '#') forms.push_back(l);
  if (forms.size() != qs::forms::kFormCount)
    throw Failure{"forms.txt must hold exactly 34 form lines, not " +
                  std::to_string(forms.size())};
  std::string problems;
  for (int n = 1; n <= qs::forms::kFormCount; ++n) {
    qs::forms::FormFields f;
    std::string bad = qs::forms::ParseFormLine(forms[n - 1], &f);
    std::vector<std::string> all;
    if (!bad.empty()) all.push_back(bad);
    else all = qs::forms::FormProblems(n, f);
    for (const auto& p : all) problems += "\n  forms.txt: form " + std::to_string(n) + ": " + p;
  }
  if (!problems.empty()) throw Failure{"the form table is not printable:" + problems};
  return forms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_helpfile HELP_SOURCE_DIR OUTPUT.TTT LAYOUT.h\n";
    return 2;
  }
  const std::string dir = argv[1];
  try {
    std::string file;
    int record = 0;  // records written so far
    auto add_page = [&](const std::vector<std::string>& page) {
      for (const auto& l : page) file += Line(l);
      record += kLinesPerPage / 5;
    };

    const auto title = OnePage(dir, "title.txt");
    RequireBlank(title, 19, 51, 1, "title.txt", "the cursor waits there");
    add_page(title);
    const auto start_menu = OnePage(dir, "start_menu.txt");
    RequireBlank(start_menu, 1, 68, 3, "start_menu.txt", "the colour setting is written there");
    RequireBlank(start_menu, 14, 42, 1, "start_menu.txt", "the cursor waits there");
    add_page(start_menu);

    auto forms = FormTable(dir);
    forms.resize(35);
    for (const auto& l : forms) file += Line(l);
    record += 7;

    const int help_first = record + 1;
    const auto contents = OnePage(dir, "contents.txt");
    RequireKeyLinesFree(contents, "contents.txt");
    RequirePrintableWidth(contents, "contents.txt");
    add_page(contents);
    int sections[7];
    for (int s = 1; s <= 7; ++s) {
      std::string name = "section" + std::to_string(s) + ".txt";
      sections[s - 1] = record + 1;
      int number = 0;
      for (const auto& page : Pages(ReadLines(dir + "/" + name), name)) {
        const std::string where = name + " page " + std::to_string(++number);
        RequireKeyLinesFree(page, where);
        RequirePrintableWidth(page, where);
        add_page(page);
      }
    }
    const int help_last = record;

    // Preference record: ColourOn 1 (16-bit little-endian) and 80 spaces on
    // line 1, blank lines 2-5.
    std::string pref("\x01\x00", 2);
    pref += std::string(80, ' ');
    for (int k = 2; k <= 5; ++k) pref += Line("");
    file += pref;
    record += 1;

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << file;
    if (!out) throw Failure{std::string("cannot write ") + argv[2]};

    std::ostringstream h;
    h << "// Generated by make_helpfile from help/: the page layout of LKSHELPF.TTT.\n"
      << "#pragma once\n\nnamespace qs {\n\n"
      << "constexpr int kHelpFirst = " << help_first << ";\n"
      << "constexpr int kHelpLast = " << help_last << ";\n"
      << "constexpr int kHelpRecords = " << record << ";\n"
      << "constexpr int kSectionTable[7] = {";
    for (int s = 0; s < 7; ++s) h << (s ? ", " : "") << sections[s];
    h << "};\n\n}  // namespace qs\n";
    std::ofstream hout(argv[3], std::ios::binary | std::ios::trunc);
    hout << h.str();
    if (!hout) throw Failure{std::string("cannot write ") + argv[3]};
  } catch (const Failure& f) {
    std::cerr << "make_helpfile: " << f.what << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "make_helpfile: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
