// Compresses a PDF's pages on a thread of its own while the caller lays out
// and draws the next ones: compression is the larger part of a page's cost,
// and a print run need not wait for it. Pages wait their turn in a few
// places; the thread is woken for several at a time (waking a thread costs
// about what compressing a page does), and the caller waits only when every
// place is taken.
#pragma once
#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "platform/pdf_deflate.h"

namespace qs {

class PdfPageCompressor {
 public:
  struct Page {
    double width = 0, height = 0;  // in points
    std::string content;           // as drawn
    std::string compressed;        // once done
    std::exception_ptr error;      // what compressing it threw
  };

  PdfPageCompressor();
  ~PdfPageCompressor();
  PdfPageCompressor(const PdfPageCompressor&) = delete;
  PdfPageCompressor& operator=(const PdfPageCompressor&) = delete;

  bool full() const;
  // Queues a page; `content` is taken and given an emptied buffer to fill
  // again. Call only when not full().
  void Queue(double width, double height, std::string& content);
  // The oldest page queued once it is compressed, waiting for it when
  // `wait`; nullptr when nothing is queued or (not waiting) it is not done.
  // Throws what compressing it threw (IoError 25).
  const Page* Oldest(bool wait);
  // Lets go of the oldest page, once its bytes are written.
  void Pop();

 private:
  static constexpr size_t kPlaces = 16;
  static constexpr size_t kWakeFor = 4;  // pages waiting before the thread is woken
  void Run();

  Deflater deflater_;
  mutable std::mutex mutex_;
  std::condition_variable work_;  // the thread waits here for pages
  std::condition_variable done_;  // the caller waits here for a page
  std::array<Page, kPlaces> pages_;
  size_t oldest_ = 0;    // the place of the oldest page queued
  size_t queued_ = 0;    // pages queued, from the oldest on
  size_t finished_ = 0;  // of those, the first that are compressed
  bool asked_ = false;   // the thread is to compress what is queued
  bool stop_ = false;
  std::thread worker_;  // last: started once everything it uses is made
};

}  // namespace qs
