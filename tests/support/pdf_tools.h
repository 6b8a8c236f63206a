// Looking at PDF files from the outside, as a viewer sees them, through
// poppler-utils and qpdf: the text pdftotext extracts, where each word
// stands on its page, and the structural check. Tests that use these skip
// with a message when the tools are missing (HaveTool).
#pragma once
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace qs::testing {

struct Command {
  int status;
  std::string out;
};

// Runs `cmd` through the shell; its standard output and exit status
// (errors are dropped).
inline Command Shell(const std::string& cmd) {
  Command r{-1, ""};
  FILE* p = ::popen((cmd + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  r.status = ::pclose(p);
  return r;
}

inline bool HaveTool(const std::string& name) {
  return Shell("command -v " + name).status == 0;
}

// qpdf's structural check passes.
inline bool PdfValid(const std::string& path) {
  return Shell("qpdf --check '" + path + "'").status == 0;
}

// Text as pdftotext -layout gives it for pages of monospaced printer text:
// line ends LF, spaces at line ends and blank lines at the top and bottom
// of each page dropped, and each page closed by a form feed.
inline std::string AsExtracted(const std::string& printed) {
  std::string out;
  size_t start = 0;
  while (start <= printed.size()) {
    size_t ff = printed.find('\f', start);
    if (ff == std::string::npos) ff = printed.size();
    std::vector<std::string> lines;
    std::string page = printed.substr(start, ff - start), line;
    for (size_t i = 0; i <= page.size(); ++i) {
      if (i == page.size() || page[i] == '\n') {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(Cp437ToUtf8(line));
        line.clear();
      } else {
        line += page[i];
      }
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    for (size_t i = first; i < lines.size(); ++i) out += lines[i] + "\n";
    if (ff < printed.size() || !page.empty()) out += "\f";
    start = ff + 1;
  }
  return out;
}

// One word of pdftotext -bbox: its box in points from the top-left corner.
struct Word {
  double x_min, y_min;
  std::string text;
  double x_max = 0, y_max = 0;
};

struct PageBox {
  double width, height;
  std::vector<Word> words;
};

inline std::vector<PageBox> Boxes(const std::string& path) {
  const std::string html = Shell("pdftotext -bbox '" + path + "' -").out;
  std::vector<PageBox> pages;
  static const std::regex page_re(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex word_re(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::istringstream in(html);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_search(line, m, page_re)) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (std::regex_search(line, m, word_re) && !pages.empty()) {
      std::string text = m[5];
      for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                      {"&apos;", "'"}, {"&amp;", "&"}})
        for (size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at)
          text.replace(at, std::string(entity).size(), c);
      pages.back().words.push_back(
          {std::stod(m[1]), std::stod(m[2]), text, std::stod(m[3]), std::stod(m[4])});
    }
  }
  return pages;
}

// The text of pages of printer text as the printer's grid holds it: each
// word (pdftotext -bbox) put back at its column (0.1 inch) and line (1/6
// inch) counted from `margin` points in from the top-left corner; as
// AsExtracted gives it (spaces at line ends and blank lines at the top and
// bottom of a page dropped, each page closed by a form feed).
inline std::string PdfText(const std::string& path, double margin = 18) {
  std::string out;
  for (const PageBox& page : Boxes(path)) {
    // Each line a row of cells, each cell one character's UTF-8 bytes.
    std::vector<std::vector<std::string>> lines;
    for (const Word& w : page.words) {
      const long line = std::lround((w.y_min - margin) / 12.0);
      const long column = std::lround((w.x_min - margin) / 7.2);
      if (line < 0 || column < 0) continue;
      if (lines.size() <= static_cast<size_t>(line)) lines.resize(line + 1);
      std::vector<std::string>& cells = lines[line];
      size_t at = static_cast<size_t>(column);
      for (size_t i = 0; i < w.text.size(); ++at) {
        size_t n = 1;
        while (i + n < w.text.size() && (static_cast<unsigned char>(w.text[i + n]) & 0xC0) == 0x80)
          ++n;
        if (cells.size() <= at) cells.resize(at + 1, " ");
        cells[at] = w.text.substr(i, n);
        i += n;
      }
    }
    size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    for (size_t i = first; i < lines.size(); ++i) {
      for (const std::string& c : lines[i]) out += c;
      out += "\n";
    }
    out += "\f";
  }
  return out;
}

}  // namespace qs::testing
