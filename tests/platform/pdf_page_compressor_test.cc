#include "platform/pdf_page_compressor.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace qs {
namespace {

std::string Inflated(const std::string& packed, size_t size) {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  std::string out(size, '\0');
  size_t n = 0;
  const auto r = libdeflate_zlib_decompress(d, packed.data(), packed.size(), out.data(), size, &n);
  libdeflate_free_decompressor(d);
  EXPECT_EQ(r, LIBDEFLATE_SUCCESS);
  out.resize(n);
  return out;
}

std::string PageText(int n) {
  std::string text;
  for (int line = 0; line < 40 + n % 7; ++line) text += "page " + std::to_string(n) + " line\n";
  return text;
}

// Queues `count` pages as the writer does (taking the oldest when every
// place is taken) and checks each comes back whole and in its turn.
void QueueAndCheck(PdfPageCompressor& c, int first, int count) {
  int next_back = first;
  auto take = [&](bool wait) {
    for (const PdfPageCompressor::Page* p; (p = c.Oldest(wait)) != nullptr; wait = false) {
      EXPECT_EQ(p->width, next_back);
      const std::string text = PageText(next_back);
      EXPECT_EQ(Inflated(p->compressed, text.size()), text) << "page " << next_back;
      c.Pop();
      ++next_back;
    }
  };
  std::string content;
  for (int n = first; n < first + count; ++n) {
    if (c.full()) take(true);
    content = PageText(n);
    c.Queue(n, 1, content);
    EXPECT_TRUE(content.empty());
  }
  while (next_back < first + count) take(true);
  EXPECT_EQ(c.Oldest(false), nullptr);
}

TEST(PdfPageCompressorTest, PagesComeBackWholeInTheirOrderDocumentAfterDocument) {
  PdfPageCompressor c;
  QueueAndCheck(c, 0, 1);
  QueueAndCheck(c, 1, 300);
  // A document given up part-way leaves nothing for the next one.
  std::string content = PageText(5000);
  c.Queue(5000, 1, content);
  content = PageText(5001);
  c.Queue(5001, 1, content);
  c.Clear();
  EXPECT_EQ(c.Oldest(true), nullptr);
  QueueAndCheck(c, 301, 40);
}

TEST(PdfPageCompressorTest, AJobAsideRunsBesideThePagesAndGivesBackWhatItThrew) {
  PdfPageCompressor c;
  std::atomic<int> runs{0};
  c.RunAside([&] { ++runs; });
  QueueAndCheck(c, 0, 50);
  c.WaitAside();
  EXPECT_EQ(runs, 1);

  c.RunAside([] { throw std::runtime_error("no font"); });
  EXPECT_THROW(c.WaitAside(), std::runtime_error);
  // Told once; the pages go on.
  EXPECT_NO_THROW(c.WaitAside());
  QueueAndCheck(c, 50, 20);

  // Clear waits for a job still running, so what it uses can go.
  std::atomic<bool> finished{false};
  c.RunAside([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    finished = true;
  });
  c.Clear();
  EXPECT_TRUE(finished);
}

// A drawing that writes the page's lines as they are, one a line, and
// notes their bytes; a page whose first line is "throw" cannot be drawn.
struct PlainDrawing : PdfLinesDrawing {
  void Draw(const LaidOutPage& page, std::string& content, PdfCharacters& drawn) const override {
    if (!page.lines.empty() && page.lines[0] == "throw") throw std::runtime_error("cannot draw");
    for (const auto& line : page.lines) {
      content += line + "\n";
      for (const char c : line) drawn.Add(static_cast<uint8_t>(c));
    }
  }
};

LaidOutPage LinesOf(int n) {
  LaidOutPage page;
  page.width_pt = n;
  page.height_pt = 2;
  for (int line = 0; line < 3 + n % 4; ++line) page.lines.push_back("page " + std::to_string(n));
  return page;
}

TEST(PdfPageCompressorTest, PagesToDrawAreDrawnThereInTurnWithThoseDrawnAlready) {
  PdfPageCompressor c;
  PlainDrawing drawing;
  int next_back = 0;
  auto take = [&](bool wait) {
    for (const PdfPageCompressor::Page* p; (p = c.Oldest(wait)) != nullptr; wait = false) {
      EXPECT_EQ(p->width, next_back);
      if (next_back % 3 == 0) {
        const std::string text = PageText(next_back);
        EXPECT_EQ(Inflated(p->compressed, text.size()), text) << "page " << next_back;
        EXPECT_FALSE(p->drawn.Has('p'));  // noted by whoever drew it, not here
      } else {
        std::string text;
        for (const auto& line : LinesOf(next_back).lines) text += line + "\n";
        EXPECT_EQ(Inflated(p->compressed, text.size()), text) << "page " << next_back;
        EXPECT_TRUE(p->drawn.Has('p'));
        EXPECT_FALSE(p->drawn.Has('x'));
      }
      c.Pop();
      ++next_back;
    }
  };
  std::string content;
  int handed_back = 0;
  for (int n = 0; n < 200; ++n) {
    if (c.full()) take(true);
    if (n % 3 == 0) {
      content = PageText(n);
      c.Queue(n, 1, content);
      continue;
    }
    LaidOutPage page = LinesOf(n);
    c.QueueToDraw(drawing, page);
    // The caller gets the lines an earlier page left in the place, if any.
    EXPECT_TRUE(page.lines.empty() || page.lines[0].rfind("page ", 0) == 0);
    handed_back += !page.lines.empty();
  }
  while (next_back < 200) take(true);
  EXPECT_GT(handed_back, 0);

  // A page that cannot be drawn is the caller's error when it comes back.
  LaidOutPage bad;
  bad.lines = {"throw"};
  c.QueueToDraw(drawing, bad);
  EXPECT_THROW(c.Oldest(true), std::runtime_error);
  c.Clear();
}

}  // namespace
}  // namespace qs
