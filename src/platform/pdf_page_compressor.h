// Draws and compresses a PDF's pages on threads of their own while the
// caller lays out the next ones: drawing a page's text and compressing it
// are most of a page's cost, and a print run need not wait for them. A
// page comes either drawn, or as laid-out lines with the drawing that
// draws them. Pages wait their turn in a few places and come back in the
// order they were queued. A thread is woken for many at a time (waking a
// sleeping thread costs the caller about what compressing a page does); a
// page the caller needs that no thread has taken (every place taken, or
// the end of the document) it draws and compresses itself rather than
// wake one. One job of another kind (the document's font) can be run
// aside, ahead of the pages queued after it.
//
// The threads and their compression tables are made once and serve one
// document after another: a printer keeps its compressor for as long as it
// is a printer, so a run pays neither for starting threads nor for ending
// them.
#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/pdf_content_stream.h"
#include "platform/pdf_deflate.h"
#include "platform/pdf_page_layout.h"
#include "platform/usable_cores.h"

namespace qs {

// Draws a page of laid-out lines into its content stream, noting the
// characters drawn; called on the thread that compresses the page, so it
// reads only what does not change while pages are queued.
class PdfLinesDrawing {
 public:
  virtual ~PdfLinesDrawing() = default;
  virtual void Draw(const LaidOutPage& page, std::string& content, PdfCharacters& drawn) const = 0;
};

class PdfPageCompressor {
 public:
  struct Page {
    double width = 0, height = 0;  // in points
    std::string content;           // as drawn
    // When set, `content` is drawn from `laid` before it is compressed,
    // with the characters drawn noted in `drawn`.
    const PdfLinesDrawing* drawing = nullptr;
    LaidOutPage laid;
    PdfCharacters drawn;
    std::string compressed;    // once done
    std::exception_ptr error;  // what compressing it threw
    bool done = false;
  };

  // Threads for a machine of `cores` cores (those this process may use):
  // up to four, as it has cores to spare for them; one at least.
  explicit PdfPageCompressor(unsigned cores = UsableCores());
  ~PdfPageCompressor();
  PdfPageCompressor(const PdfPageCompressor&) = delete;
  PdfPageCompressor& operator=(const PdfPageCompressor&) = delete;

  // Whether pages are best given to draw (QueueToDraw) or drawn (Queue):
  // with four cores or more, drawing them here leaves the caller free for
  // the next; with fewer, the caller draws them sooner than a page's lines
  // go from one core to another.
  bool draws() const { return draws_; }

  bool full() const;
  // Queues a page; `content` is taken and given an emptied buffer to fill
  // again. Call only when not full().
  void Queue(double width, double height, std::string& content);
  // Queues a page for `drawing` to draw before it is compressed; `page`'s
  // lines are taken, and `page` is given those of a page drawn before.
  // Call only when not full().
  void QueueToDraw(const PdfLinesDrawing& drawing, LaidOutPage& page);
  // The oldest page queued once it is compressed, waiting for it when
  // `wait`; nullptr when nothing is queued or (not waiting) it is not done.
  // Throws what compressing it threw (IoError 25).
  const Page* Oldest(bool wait);
  // Lets go of the oldest page, once its bytes are written.
  void Pop();
  // Wakes the threads for the pages not yet taken, when the caller is about
  // to wait for every page queued (the end of a document).
  void Hurry();

  // Runs `job` on one of the threads, before any page queued later.
  // One job at a time.
  void RunAside(std::function<void()> job);
  // Waits for the job run aside to end; throws what it threw.
  void WaitAside();

  // Compresses at a middle level (streams written once a document, as
  // small as at the highest level here): for the job aside, and for the
  // caller once it has ended.
  Deflater& aside_deflater() { return aside_deflater_; }

  // Drops every page queued and waits for the job aside, so the next
  // document starts with none (the end of a document that failed).
  void Clear();

 private:
  static constexpr size_t kPlaces = 32;
  static constexpr size_t kWakeFor = 8;  // pages waiting before a thread is woken
  // The fastest level: a page of printer text is repetitive enough that it
  // still comes to about a tenth of its size.
  static constexpr int kLevel = 1;
  void Run(Deflater& deflater);
  // Draws (when it is to be drawn) and compresses a page taken; what that
  // throws is kept with it.
  static void Compress(Deflater& deflater, Page& p);
  // Counts a page put in the place after the newest; the lock is held.
  void Queued();
  // A job aside, or pages enough to keep a thread awake for; the lock is
  // held.
  bool WorthWaking() const;
  // Wakes an idle thread, if there is one; the lock is held.
  void WakeOne();

  const bool draws_;
  mutable std::mutex mutex_;
  std::condition_variable work_;  // the threads wait here for work
  std::condition_variable done_;  // the caller waits here for a page or the job
  std::array<Page, kPlaces> pages_;
  // Pages by their number in the order queued; a page's place is its number
  // modulo kPlaces.
  uint64_t oldest_ = 0;              // the oldest page queued
  uint64_t next_ = 0;                // the first not yet taken by a thread
  uint64_t end_ = 0;                 // one past the newest
  std::atomic<uint64_t> queued_{0};  // end_, for a thread looking out without the lock
  std::atomic<bool> poked_{false};   // work other than pages, or the end: stop looking out
  size_t compressing_ = 0;           // pages taken but not yet done
  std::function<void()> aside_;      // the job waiting to be run
  bool aside_running_ = false;       // waiting or running
  std::exception_ptr aside_error_;
  size_t idle_ = 0;   // threads waiting for work and not yet woken
  size_t wakes_ = 0;  // wake-ups given and not yet taken
  bool stop_ = false;
  Deflater caller_deflater_;  // for a page the caller would otherwise wait for
  Deflater aside_deflater_;
  std::vector<std::unique_ptr<Deflater>> deflaters_;  // one a thread
  std::vector<std::thread> threads_;  // last: started once everything they use is made
};

}  // namespace qs
