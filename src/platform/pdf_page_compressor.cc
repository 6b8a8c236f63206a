#include "platform/pdf_page_compressor.h"

namespace qs {

// The fastest level: a page of printer text is repetitive enough that it
// still comes to about a tenth of its size.
PdfPageCompressor::PdfPageCompressor() : deflater_(1), worker_([this] { Run(); }) {}

PdfPageCompressor::~PdfPageCompressor() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_one();
  worker_.join();
}

bool PdfPageCompressor::full() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return queued_ == kPlaces;
}

void PdfPageCompressor::Queue(double width, double height, std::string& content) {
  bool wake = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The place is free: neither thread looks at it until it is counted.
    Page& p = pages_[(oldest_ + queued_) % kPlaces];
    p.width = width;
    p.height = height;
    p.content.swap(content);
    p.error = nullptr;
    ++queued_;
    wake = !asked_ && queued_ - finished_ >= kWakeFor;
    if (wake) asked_ = true;
  }
  content.clear();
  if (wake) work_.notify_one();
}

const PdfPageCompressor::Page* PdfPageCompressor::Oldest(bool wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (queued_ == 0 || (!wait && finished_ == 0)) return nullptr;
  if (finished_ == 0) {
    // Waited for: the thread is woken even for fewer pages than usual.
    if (!asked_) {
      asked_ = true;
      work_.notify_one();
    }
    done_.wait(lock, [this] { return finished_ > 0; });
  }
  const Page& p = pages_[oldest_];
  if (p.error) std::rethrow_exception(p.error);
  return &p;
}

void PdfPageCompressor::Pop() {
  const std::lock_guard<std::mutex> lock(mutex_);
  oldest_ = (oldest_ + 1) % kPlaces;
  --queued_;
  --finished_;
}

void PdfPageCompressor::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stop_ || asked_; });
    if (stop_) return;
    while (finished_ < queued_) {
      // A queued page not yet done is the thread's alone.
      Page& p = pages_[(oldest_ + finished_) % kPlaces];
      lock.unlock();
      try {
        p.compressed.clear();
        deflater_.Compress(p.content, p.compressed);
      } catch (...) {
        p.error = std::current_exception();
      }
      lock.lock();
      ++finished_;
      done_.notify_one();
    }
    asked_ = false;  // all done: the next pages ask again
  }
}

}  // namespace qs
