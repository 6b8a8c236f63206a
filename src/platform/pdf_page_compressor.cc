#include "platform/pdf_page_compressor.h"

#include <algorithm>
#include <utility>

#include "platform/exit_signals.h"
#include "platform/look_out.h"

namespace qs {
namespace {

// Pages are drawn on the threads, and laid out on another than the print
// run's, from this many cores: with fewer, moving a page's lines from core
// to core costs more than drawing them where they were laid out.
constexpr unsigned kCoresToDrawAside = 4;

size_t ThreadsToUse(unsigned cores) {
  // With pages drawn aside, one core stays with the print run and one with
  // the caller, who lays out the pages: a page is drawn and compressed in
  // about the time the print run takes to make three pages of labels. With
  // fewer cores, the threads only compress, beside the caller, who lays out
  // and draws the pages.
  if (cores >= kCoresToDrawAside) return std::min(cores - 2, 4u);
  return cores >= 3 ? 2 : 1;
}

}  // namespace

PdfPageCompressor::PdfPageCompressor(unsigned cores)
    : draws_(cores >= kCoresToDrawAside), caller_deflater_(kLevel), aside_deflater_(6) {
  const size_t n = ThreadsToUse(cores);
  for (size_t i = 0; i < n; ++i) deflaters_.push_back(std::make_unique<Deflater>(kLevel));
  // Exit signals go to the program's own thread, whose key wait they end.
  const ExitSignalsHeldBack held;
  for (size_t i = 0; i < n; ++i) threads_.emplace_back([this, i] { Run(*deflaters_[i]); });
}

PdfPageCompressor::~PdfPageCompressor() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    poked_.store(true, std::memory_order_release);
  }
  work_.notify_all();
  for (auto& t : threads_) t.join();
}

bool PdfPageCompressor::full() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return end_ - oldest_ == kPlaces;
}

bool PdfPageCompressor::WorthWaking() const { return aside_ || end_ - next_ >= kWakeFor; }

void PdfPageCompressor::WakeOne() {
  poked_.store(true, std::memory_order_release);
  if (idle_ == 0) return;
  --idle_;
  ++wakes_;
  work_.notify_one();
}

void PdfPageCompressor::Queue(double width, double height, std::string& content) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The place is free: no thread looks at it until it is counted.
    Page& p = pages_[end_ % kPlaces];
    p.width = width;
    p.height = height;
    p.content.swap(content);
    p.drawing = nullptr;
    p.drawn.Clear();
    Queued();
  }
  content.clear();
}

void PdfPageCompressor::QueueToDraw(const PdfLinesDrawing& drawing, LaidOutPage& page) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // As in Queue; the caller gets the lines the place held.
  Page& p = pages_[end_ % kPlaces];
  std::swap(p.laid, page);
  p.width = p.laid.width_pt;
  p.height = p.laid.height_pt;
  p.drawing = &drawing;
  Queued();
}

void PdfPageCompressor::Queued() {
  pages_[end_ % kPlaces].error = nullptr;
  pages_[end_ % kPlaces].done = false;
  ++end_;
  queued_.store(end_, std::memory_order_release);
  if (WorthWaking()) WakeOne();
}

const PdfPageCompressor::Page* PdfPageCompressor::Oldest(bool wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (oldest_ == end_) return nullptr;
  Page& p = pages_[oldest_ % kPlaces];
  if (!p.done) {
    if (!wait) return nullptr;
    if (next_ == oldest_) {
      // No thread has it: compressing it here is sooner than waking one.
      ++next_;
      lock.unlock();
      Compress(caller_deflater_, p);
      lock.lock();
      p.done = true;
    } else {
      done_.wait(lock, [&p] { return p.done; });
    }
  }
  if (p.error) std::rethrow_exception(p.error);
  return &p;
}

void PdfPageCompressor::Compress(Deflater& deflater, Page& p) {
  try {
    if (p.drawing != nullptr) {
      p.content.clear();
      p.drawn.Clear();
      p.drawing->Draw(p.laid, p.content, p.drawn);
    }
    p.compressed.clear();
    deflater.Compress(p.content, p.compressed);
  } catch (...) {
    p.error = std::current_exception();
  }
}

void PdfPageCompressor::Hurry() {
  const std::lock_guard<std::mutex> lock(mutex_);
  for (uint64_t waiting = end_ - next_; waiting > 1 && idle_ > 0; waiting -= 2) WakeOne();
}

void PdfPageCompressor::Pop() {
  const std::lock_guard<std::mutex> lock(mutex_);
  ++oldest_;
}

void PdfPageCompressor::RunAside(std::function<void()> job) {
  const std::lock_guard<std::mutex> lock(mutex_);
  aside_ = std::move(job);
  aside_running_ = true;
  aside_error_ = nullptr;
  WakeOne();
}

void PdfPageCompressor::WaitAside() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return !aside_running_; });
  if (aside_error_) std::rethrow_exception(std::exchange(aside_error_, nullptr));
}

void PdfPageCompressor::Clear() {
  std::unique_lock<std::mutex> lock(mutex_);
  next_ = end_;  // nothing more is taken
  done_.wait(lock, [this] { return compressing_ == 0 && !aside_running_; });
  oldest_ = end_;
  aside_error_ = nullptr;
}

void PdfPageCompressor::Run(Deflater& deflater) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (!WorthWaking() && next_ == end_ && !stop_) {
      // The caller's next pages are usually a few microseconds away, and
      // waking a thread that sleeps costs the caller more than that: the
      // thread looks out for them a while before it sleeps.
      const uint64_t seen = end_;
      lock.unlock();
      LookOut([this, seen] {
        return queued_.load(std::memory_order_acquire) != seen ||
               poked_.load(std::memory_order_acquire);
      });
      lock.lock();
    }
    if (!WorthWaking() && next_ == end_) {
      ++idle_;
      work_.wait(lock, [this] { return stop_ || wakes_ > 0; });
      if (stop_) return;
      --wakes_;
    }
    if (stop_) return;
    poked_.store(false, std::memory_order_relaxed);
    // Awake: everything waiting is done before sleeping again.
    for (;;) {
      if (aside_) {
        const std::function<void()> job = std::move(aside_);
        aside_ = nullptr;
        lock.unlock();
        const std::exception_ptr error = RunKeepingFailure(job);
        lock.lock();
        aside_error_ = error;
        aside_running_ = false;
        done_.notify_one();
        continue;
      }
      if (next_ == end_) break;
      // A page taken and not yet done is its thread's alone.
      Page& p = pages_[next_++ % kPlaces];
      ++compressing_;
      // Enough still waiting for another thread to be worth waking.
      if (WorthWaking()) WakeOne();
      lock.unlock();
      Compress(deflater, p);
      lock.lock();
      p.done = true;
      --compressing_;
      done_.notify_one();
    }
  }
}

}  // namespace qs
