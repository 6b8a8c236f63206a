#include "platform/pdf_page_compressor.h"

#include <algorithm>
#include <utility>

namespace qs {
namespace {

size_t ThreadsToUse() {
  // One core stays with the caller, who draws the pages.
  const unsigned cores = std::thread::hardware_concurrency();
  return cores >= 3 ? 2 : 1;
}

}  // namespace

PdfPageCompressor::PdfPageCompressor() {
  const size_t n = ThreadsToUse();
  // The fastest level: a page of printer text is repetitive enough that it
  // still comes to about a tenth of its size.
  for (size_t i = 0; i < n; ++i) deflaters_.push_back(std::make_unique<Deflater>(1));
  for (size_t i = 0; i < n; ++i) threads_.emplace_back([this, i] { Run(*deflaters_[i]); });
}

PdfPageCompressor::~PdfPageCompressor() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  for (auto& t : threads_) t.join();
}

bool PdfPageCompressor::full() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return end_ - oldest_ == kPlaces;
}

bool PdfPageCompressor::WorthWaking() const {
  return aside_ || end_ - next_ >= kWakeFor || (caller_waits_ && next_ < end_);
}

void PdfPageCompressor::WakeOne() {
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
    p.error = nullptr;
    p.done = false;
    ++end_;
    if (WorthWaking()) WakeOne();
  }
  content.clear();
}

const PdfPageCompressor::Page* PdfPageCompressor::Oldest(bool wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (oldest_ == end_) return nullptr;
  Page& p = pages_[oldest_ % kPlaces];
  if (!p.done) {
    if (!wait) return nullptr;
    // Waited for: a thread is woken even for fewer pages than usual.
    caller_waits_ = true;
    WakeOne();
    done_.wait(lock, [&p] { return p.done; });
    caller_waits_ = false;
  }
  if (p.error) std::rethrow_exception(p.error);
  return &p;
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
    if (!WorthWaking()) {
      ++idle_;
      work_.wait(lock, [this] { return stop_ || wakes_ > 0; });
      if (stop_) return;
      --wakes_;
    }
    // Awake: everything waiting is done before sleeping again.
    for (;;) {
      if (aside_) {
        const std::function<void()> job = std::move(aside_);
        aside_ = nullptr;
        lock.unlock();
        std::exception_ptr error;
        try {
          job();
        } catch (...) {
          error = std::current_exception();
        }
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
      try {
        p.compressed.clear();
        deflater.Compress(p.content, p.compressed);
      } catch (...) {
        p.error = std::current_exception();
      }
      lock.lock();
      p.done = true;
      --compressing_;
      done_.notify_one();
    }
  }
}

}  // namespace qs
